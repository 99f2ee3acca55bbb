/*
 * Checks in-place edits of the string class and the read index of the string array against fixed
 * expected results. Each test builds its own objects, so none depends on another's state or on the
 * order of the tests.
 */
#include "ostrel/CZUMO_CString.h"
#include "ostrel/CZUMOStringArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZumoCStringTest, ReplaceAllDoesNotSearchInsertedText)
{
    struct Case {
        const char* text;
        const char* find;
        const char* replacement;
        bool replaced;
        const char* result;
    };
    // The scan goes on behind a match: in "aaa" the first "aa" becomes "b" and the "a" left over
    // stays, giving "ba". An empty search text matches nothing.
    const Case cases[] = {
        {"a-b-c", "-", "\\", true, "a\\b\\c"}, {"aaa", "a", "aa", true, "aaaaaa"}, {"aaa", "aa", "b", true, "ba"},
        {"abc", "x", "y", false, "abc"},       {"", "a", "b", false, ""},          {"abc", "", "x", false, "abc"},
    };
    for (const Case& c : cases) {
        CZUMO_CString text(c.text);
        EXPECT_EQ(text.ReplaceAll(c.find, c.replacement), c.replaced) << c.text << " " << c.find;
        EXPECT_EQ(CString(text), c.result) << c.text << " " << c.find;
    }
}

TEST(ZumoCStringTest, FromBytesReadsAnsiOrUtf16ByTheFirstByte)
{
    struct Case {
        std::vector<unsigned char> bytes;
        std::u16string text;
    };
    // A first byte of 0xFF selects UTF-16, low byte first: the mark stays as U+FEFF, a zero unit
    // ends the text and an odd last byte is dropped. Read as ANSI, a zero byte is kept, hence the
    // explicit length 3.
    const Case cases[] = {
        {{0xFF, 0xFE, 0x41, 0x00}, u"\uFEFFA"},         {{0xFF, 0xFE, 0x41, 0x00, 0x00, 0x00, 0x42, 0x00}, u"\uFEFFA"},
        {{0xFF, 0xFE, 0x41, 0x00, 0x42}, u"\uFEFFA"},   {{'G', 'r', 0xFC, 0xDF, 0x80}, u"Gr\u00FC\u00DF\u20AC"},
        {{'a', 0x00, 'b'}, std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        CZUMO_CString text("old");
        const int length = text.FromBytes(c.bytes.data(), static_cast<int>(c.bytes.size()));
        EXPECT_EQ(text.toU16String(), c.text);
        EXPECT_EQ(length, static_cast<int>(c.text.size()));
    }

    CZUMO_CString text("old");
    const unsigned char byte = 'x';
    EXPECT_EQ(text.FromBytes(&byte, 0), 0);
    EXPECT_EQ(text.FromBytes(nullptr, 4), 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST(ZumoCStringTest, RollingXorStartsAgainAfterTheEndValue)
{
    // Both end values serve as keys, hence the + 1. The second pass restores the text only because
    // it begins at ROLLING_START again.
    const int steps = CZUMO_CString::ROLLING_END - CZUMO_CString::ROLLING_START + 1;
    const CString plain(WCHAR(u'@'), steps + 2);
    CZUMO_CString text(plain);
    text.RollingXor();
    EXPECT_EQ(text[0], u'@' ^ CZUMO_CString::ROLLING_START);
    EXPECT_EQ(text[steps - 1], u'@' ^ CZUMO_CString::ROLLING_END);
    EXPECT_EQ(text[steps], u'@' ^ CZUMO_CString::ROLLING_START);
    EXPECT_EQ(text[steps + 1], u'@' ^ (CZUMO_CString::ROLLING_START + 1));
    text.RollingXor();
    EXPECT_EQ(CString(text), plain);
}

TEST(ZumoCStringTest, ToHexBytesGivesTwoDigitsOfEachLowByte)
{
    // U+0141 is cut to its low byte 41, the same digits as "A".
    CZUMO_CString text(u"A\n\u0141\u00FF");
    text.ToHexBytes();
    EXPECT_EQ(CString(text), "410A41FF");
    CZUMO_CString empty;
    empty.ToHexBytes();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(ZumoStringArrayTest, RemoveAllEmptiesAndResetsTheReadIndex)
{
    CZUMOStringArray array;
    array.Add("a");
    array.Add("b");
    // A nonzero index is needed here, since a fresh array could pass the last check too.
    array.SetReadIndex(2);
    EXPECT_EQ(array.GetAt(1), "b");
    EXPECT_EQ(array.GetAt(2), "");
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetReadIndex(), 0);
}

} // namespace
