/*
 * Checks the folder listing that takes a path ending in a wildcard mask and fills a vector of
 * names. A shared set of files, folders and links is listed with different masks and kinds, and
 * whole vectors are compared, so order and brackets count as much as the names.
 */
#include "platform/core/DirList.h"
#include "platform/core/FaultInjector.h"
#include "support/TempFolderFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Names = std::vector<CString>;

class DirListTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        for (const char* name : {"b.txt", "A.TXT", "readme", ".hidden", "x.zumoar"})
            Touch(name);
        QDir().mkpath(Q("Sub"));
        QDir().mkpath(Q("old.zumoar"));
        QDir().mkpath(Q("outside"));
        QFile::link(Q("outside"), Q("link"));
        // This link leads to a file, so it is listed like one, without brackets.
        QFile::link(Q("b.txt"), Q("c.txt"));
    }
    Names List(const QString& mask, UINT kinds = DDL_DIRECTORY,
               zumo::fs::LinkedFolders linked = zumo::fs::LinkedFolders::List) const
    {
        Names entries;
        // Success is expected for every mask, also for one such as nothing.* that matches no
        // entry.
        EXPECT_TRUE(zumo::fs::ListDirectory(P("") + mask, kinds, entries, linked)) << mask.toStdString();
        return entries;
    }
};

TEST_F(DirListTest, MasksAreWindowsWildcardsWithoutRegardToCase)
{
    // Folders stand in brackets but sort by the bare name, so [link] comes between c.txt and
    // [old.zumoar]. The mask *.* also takes names without a dot, such as readme, while *. takes
    // only those.
    const struct {
        const char* mask;
        Names expected;
    } cases[] = {
        {"*.*", {"A.TXT", "b.txt", "c.txt", "[link]", "[old.zumoar]", "[outside]", "readme", "[Sub]", "x.zumoar"}},
        {"*.txt", {"A.TXT", "b.txt", "c.txt"}},
        {"*.ZUMOAR", {"[old.zumoar]", "x.zumoar"}},
        {"*.", {"[link]", "[outside]", "readme", "[Sub]"}},
        {"?.txt", {"A.TXT", "b.txt", "c.txt"}},
        {"SUB", {"[Sub]"}},
        {"a.txt", {"A.TXT"}},
        {"nothing.*", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(List(c.mask), c.expected) << c.mask;
}

TEST_F(DirListTest, KindsAndLinkedFolders)
{
    EXPECT_EQ(List("*.*", DDL_READWRITE), (Names{"A.TXT", "b.txt", "c.txt", "readme", "x.zumoar"}));
    // The hidden kind adds .hidden to the ordinary files instead of listing it alone.
    EXPECT_EQ(List("*", DDL_HIDDEN), (Names{".hidden", "A.TXT", "b.txt", "c.txt", "readme", "x.zumoar"}));
    EXPECT_EQ(List("*.", DDL_DIRECTORY, zumo::fs::LinkedFolders::Skip), (Names{"[outside]", "readme", "[Sub]"}))
        << "a linked folder is left out, a linked file stays";
    EXPECT_EQ(List("c.*", DDL_DIRECTORY, zumo::fs::LinkedFolders::Skip), (Names{"c.txt"}));
}

TEST_F(DirListTest, MissingOrUnreadableFolderListsNothing)
{
    // The old entry shows that a failed call empties the vector.
    Names entries{"stale"};
    EXPECT_FALSE(zumo::fs::ListDirectory(P("missing/*.*"), DDL_DIRECTORY, entries));
    EXPECT_TRUE(entries.empty());
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenRead, P("Sub"));
    EXPECT_FALSE(zumo::fs::ListDirectory(P("sub\\*.*"), DDL_DIRECTORY, entries));
}

} // namespace
