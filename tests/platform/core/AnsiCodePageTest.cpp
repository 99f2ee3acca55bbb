/*
 * Checks the conversion between single bytes and UTF-16 units for code page 1252, first by chosen
 * pairs, then by all 256 bytes, then for characters the page lacks. The last test sets it against
 * CString::FromLatin1(), which keeps the byte value as the character.
 */
#include "platform/core/AnsiCodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsiCodePage, HighControlRangeFollowsCodePage1252)
{
    struct Case {
        BYTE byte;
        WCHAR ch;
    } cases[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
        {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF}, {0x00, 0x0000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zumo::cp1252::ToUnicode(c.byte), c.ch) << int(c.byte);
        BYTE back = 0;
        EXPECT_TRUE(zumo::cp1252::FromUnicode(c.ch, back));
        EXPECT_EQ(back, c.byte);
    }
}

TEST(AnsiCodePage, EveryByteRoundTrips)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    EXPECT_EQ(zumo::cp1252::Encode(zumo::cp1252::Decode(all)), all);
}

TEST(AnsiCodePage, UnmappableCharactersBecomeQuestionMarks)
{
    BYTE b = 0;
    EXPECT_FALSE(zumo::cp1252::FromUnicode(0x0141, b)); // Ł
    EXPECT_EQ(b, '?');
    EXPECT_FALSE(zumo::cp1252::FromUnicode(0x0080, b)); // U+0080 has no byte in 1252
    // The expected literal is split because a hex escape takes in every hex digit that follows:
    // "\x80b" would read the b as part of the number. The result has four bytes: a, 0x80, b and a
    // question mark.
    EXPECT_EQ(zumo::cp1252::Encode(CString(u"a\u20ACb\u0141")), QByteArray("a\x80"
                                                                           "b?"));
}

TEST(AnsiCodePage, DiffersFromTheExactByteMapping)
{
    const char bytes[] = "\x80\x93";
    EXPECT_EQ(zumo::cp1252::Decode(bytes, 2), CString(u"\u20AC\u201C"));
    EXPECT_EQ(CString::FromLatin1(bytes, 2), CString(u"\u0080\u0093"));
}

} // namespace
