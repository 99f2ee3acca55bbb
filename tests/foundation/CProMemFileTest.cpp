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

TEST(CProMemFile, SectionsReadAsTheirFirstHeaderLineLeadsToThem)
{
    CProMemFile file;
    ASSERT_TRUE(file.SetText("[A]\r\nK=1\r\n[A]\r\nK=2\r\n[B] note\r\nK=3\r\n[C]\n[D]\nK=4\n"
                             "[E]F]\r\nK=5\r\n[open\r\nK=6\r\n[LAST]"));
    const struct {
        const char* section;
        bool found;
        const char* text;
    } cases[] = {
        {"A", true, "\r\nK=1\r"},                                  // the first of two headers
        {"B", true, " note\r\nK=3\r"},                             // text behind the header belongs to the section
        {"C", true, "\n[D]\nK=4"},                                 // the next section starts after the first character
        {"D", true, "\nK=4"},          {"E", true, "F]\r\nK=5\r"}, // a header's first "]" ends the name
        {"E]F", true, "\r\nK=5\r"},    {"open", false, ""},        // a line that opens a section ends the one before
        {"LAST", true, "\r\n"},        {"F", false, ""},
    };
    for (const auto& c : cases) {
        CString text;
        EXPECT_EQ(file.FindSection(text, c.section), c.found) << c.section;
        EXPECT_EQ(text, CString(c.text)) << c.section;
    }

    // A new text replaces the sections of the old one.
    ASSERT_TRUE(file.SetText("[B]\r\nK=7"));
    CString value;
    EXPECT_EQ(file.GetString(value, "dflt", "A", "K"), 4);
    EXPECT_EQ(file.GetString(value, "dflt", "B", "K"), 1);
    EXPECT_EQ(value, CString("7"));
}

} // namespace
