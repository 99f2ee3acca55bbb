// Where the copy worker puts a found item.
#include "companions/jostal/JostalPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(JostalPaths, TheRelativePartComesFromNormalisedFolders)
{
    const struct {
        const char* item;
        const char* source;
        const char* destination;
        const char* target;
    } cases[] = {
        {"/s/Bilder/Urlaub", "/s", "/d", "\\d\\Bilder\\Urlaub"},
        {"/s/Bilder", "/s/", "/d", "\\d\\Bilder"},   // trailing separator on the source
        {"/s/Bilder", "/s//", "/d/", "\\d\\Bilder"}, // doubled separator, trailing on the destination
        {"/s//Bilder", "/s", "/d", "\\d\\Bilder"},   // doubled inside the item
        {"/S/Bilder", "/s", "/d", "\\d\\Bilder"},    // letter case of the source as written
        {"\\s\\Bilder", "/s", "/d", "\\d\\Bilder"},  // either separator
        {"/s", "/s", "/d", "\\d"},                   // the source itself
        {"/s", "/s", "/", "\\"},
    };
    for (const auto& c : cases) {
        CString target;
        ASSERT_TRUE(jostal::TargetFolderFor(CString(c.item), CString(c.source), CString(c.destination), target))
            << c.item << " from " << c.source;
        EXPECT_EQ(target, c.target) << c.item << " from " << c.source;
    }
}

TEST(JostalPaths, NothingOutsideTheSourceOrAboveTheDestinationHasATarget)
{
    for (const char* item : {"/s2/a", "/other", "/s/../etc", "/s/a/../../x"}) {
        CString target(u"unchanged");
        EXPECT_FALSE(jostal::TargetFolderFor(CString(item), CString("/s"), CString("/d"), target)) << item;
        EXPECT_EQ(target, "unchanged");
    }
}

TEST(JostalPaths, NormalisingKeepsRootsAndServers)
{
    EXPECT_EQ(jostal::NormaliseFolderPath(CString("/")), "\\");
    EXPECT_EQ(jostal::NormaliseFolderPath(CString("C:\\")), "C:\\");
    EXPECT_EQ(jostal::NormaliseFolderPath(CString("\\\\server\\\\share\\")), "\\\\server\\share");
}

} // namespace
