#include "foundation/CProMemFile.h"

#include <gtest/gtest.h>

namespace {

TEST(CProMemFile, SectionsAndKeysAreFoundByTheirLines)
{
    CProMemFile file;
    EXPECT_FALSE(file.SetText(""));
    EXPECT_FALSE(file.IsLoaded());
    ASSERT_TRUE(file.SetText("[A]\r\nK=1\r\nNUM= 42x\r\n[EMPTY]\r\n[B]\nK=lf only\nL=next\r\nXK=tail"));
    EXPECT_TRUE(file.IsLoaded());

    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "K", "1"},    {"B", "K", "lf only"}, // a value ends at its own line end
        {"B", "L", "next"}, {"B", "XK", "tail"},   // the last line needs no line end
        {"B", "X", "dflt"}, {"EMPTY", "K", "dflt"}, {"a", "K", "dflt"}, {"A", "k", "dflt"},
    };
    for (const auto& c : cases) {
        CString value;
        EXPECT_EQ(file.GetString(value, "dflt", c.section, c.key), CString(c.value).GetLength());
        EXPECT_EQ(value, CString(c.value)) << c.section << "/" << c.key;
    }
    EXPECT_EQ(file.GetInt("A", "NUM", 7), 42);
    EXPECT_EQ(file.GetInt("A", "NONE", 7), 7);

    CString section;
    EXPECT_TRUE(file.FindSection(section, "A"));
    EXPECT_EQ(section, CString("\r\nK=1\r\nNUM= 42x\r"));
    CString value;
    EXPECT_TRUE(file.FindKey(section, "NUM", value));
    EXPECT_EQ(value, CString(" 42x"));
    EXPECT_TRUE(file.FindSection(section, "EMPTY")); // "\r" before the next section
    EXPECT_FALSE(file.FindSection(section, "NONE"));
}

} // namespace
