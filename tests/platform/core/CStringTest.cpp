#include "platform/core/CString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace {

struct FormatCase {
    const char* format;
    CString expected;
    CString actual;
};

TEST(CStringFormat, ConversionsWidthsAndFlags)
{
    const FormatCase cases[] = {
        {"%02X", "0A", CString::Formatted("%02X", 10)},
        {"%02x", "ff", CString::Formatted("%02x", 255)},
        {"%02i", "07", CString::Formatted("%02i", 7)},
        {"%03d", "042", CString::Formatted("%03d", 42)},
        {"%03d neg", "-42", CString::Formatted("%03d", -42)},
        {"%06d neg", "-00042", CString::Formatted("%06d", -42)},
        {"%010d", "0000012345", CString::Formatted("%010d", 12345)},
        {"%010u", "4294967295", CString::Formatted("%010u", -1)},
        {"%u of -1", "4294967295", CString::Formatted("%u", -1)},
        {"%d of uint max", "-1", CString::Formatted("%d", 0xFFFFFFFFu)},
        {"%-6s|", "ab    |", CString::Formatted("%-6s|", CString("ab"))},
        {"%5s", "   ab", CString::Formatted("%5s", "ab")},
        {"%c", "A", CString::Formatted("%c", 65)},
        {"%c wide", "\xc2\xb6", CString::Formatted("%c", char16_t(0x00B6))},
        {"%%", "100%", CString::Formatted("%d%%", 100)},
        {"%ld", "-7", CString::Formatted("%ld", -7L)},
        {"%s,%d", "BUTTON-001,3", CString::Formatted("%s-%03d,%d", "BUTTON", 1, 3)},
        {"%I64d", "10000000000", CString::Formatted("%I64d", 10000000000LL)},
        {"%.2f", "3.14", CString::Formatted("%.2f", 3.14159)},
        {"missing arg", "x0", CString::Formatted("x%d")},
        {"%s of int", "", CString::Formatted("%s", 5)},
        {"trailing %", "a%", CString::Formatted("a%")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.format;
}

TEST(CString, ExtractionFollowsClassicBounds)
{
    const CString s("Hello World");
    EXPECT_EQ(s.Left(5), CString("Hello"));
    EXPECT_EQ(s.Left(50), s);
    EXPECT_EQ(s.Left(-1), CString());
    EXPECT_EQ(s.Right(5), CString("World"));
    EXPECT_EQ(s.Mid(6), CString("World"));
    EXPECT_EQ(s.Mid(20), CString());
    EXPECT_EQ(s.Mid(6, 100), CString("World"));
    EXPECT_EQ(s.Mid(-3, 2), CString("He"));
    EXPECT_EQ(s.Find('o'), 4);
    EXPECT_EQ(s.Find('o', 5), 7);
    EXPECT_EQ(s.Find(CString("World")), 6);
    EXPECT_EQ(s.Find(CString("x")), -1);
    EXPECT_EQ(s.Find('o', 99), -1);
    EXPECT_EQ(s.ReverseFind('o'), 7);
    EXPECT_EQ(s.GetAt(99), 0);
}

TEST(CString, EditingInPlace)
{
    CString s("  a,b,,c  ");
    s.Trim();
    EXPECT_EQ(s, CString("a,b,,c"));
    EXPECT_EQ(s.Replace(CString(","), CString(";;")), 3);
    EXPECT_EQ(s, CString("a;;b;;;;c"));
    EXPECT_EQ(s.Remove(';'), 6);
    EXPECT_EQ(s, CString("abc"));
    s.Insert(1, CString("XY"));
    EXPECT_EQ(s, CString("aXYbc"));
    s.Delete(1, 10);
    EXPECT_EQ(s, CString("a"));
    CString u("aBc");
    EXPECT_EQ(u.CompareNoCase(CString("ABC")), 0);
    EXPECT_LT(CString("abc").Compare(CString("abd")), 0);
    EXPECT_EQ(CString("x.Y").MakeUpper(), CString("X.Y"));
}

TEST(CString, TokenizeSkipsEmptyTokens)
{
    const CString s("a,,b,c,");
    int pos = 0;
    std::vector<CString> tokens;
    for (CString t = s.Tokenize(",", pos); pos != -1; t = s.Tokenize(",", pos))
        tokens.push_back(t);
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0], CString("a"));
    EXPECT_EQ(tokens[2], CString("c"));
}

TEST(CString, Latin1RoundTripIsExact)
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    const CString s = CString::FromLatin1(bytes.constData(), bytes.size());
    ASSERT_EQ(s.GetLength(), 256);
    EXPECT_EQ(s.GetAt(0xB6), 0xB6);
    EXPECT_EQ(s.ToLatin1(), bytes);
}

// Lengths around the eight-byte steps of the copy, bytes of the whole Latin-1 range, appended to
// texts shared with a copy (which must not change) and to texts that must grow.
TEST(CString, AppendLatin1WidensEveryByteAndLeavesCopiesAlone)
{
    std::string bytes;
    for (int i = 0; i < 40; ++i)
        bytes.push_back(static_cast<char>(0x7B + 7 * i)); // runs through 0x7B..0xFF and wraps to 0x00..
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        const std::string_view text(bytes.data(), length);
        CString appended(u"\u20AC");
        const CString copy = appended;
        appended.AppendLatin1(text);
        EXPECT_EQ(appended, copy + CString::FromLatin1(text.data(), static_cast<int>(length))) << length;
        EXPECT_EQ(copy, CString(u"\u20AC"));
    }

    // Appends within the room reserved: the zero behind the units moves along, a copy keeps its text.
    CString roomy("r");
    roomy.Preallocate(64);
    for (int i = 0; i < 40; ++i) {
        const bool shared = i % 2 == 1;
        const CString before = shared ? roomy : CString();
        roomy.AppendLatin1("xy");
        ASSERT_EQ(roomy.GetLength(), 3 + 2 * i);
        EXPECT_EQ(roomy.GetString()[roomy.GetLength()], u'\0');
        if (shared) {
            EXPECT_EQ(before.GetLength(), 1 + 2 * i);
        }
    }
    EXPECT_EQ(roomy, CString("r") + CString(QString("xy").repeated(40)));

    CString built("ab");
    char16_t* room = built.AppendRoom(3);
    *room++ = u'\u00B6';
    room = CString::CopyLatin1("cd", room);
    EXPECT_EQ(room - built.Units(), 5);
    EXPECT_EQ(built, CString(u"ab\u00B6cd"));
    EXPECT_EQ(CString::CopyLatin1(std::string_view(), room), room);
}

// The room a text holds beyond its end is taken whole; a shared text is copied first.
TEST(CString, AppendRoomAtLeastTakesTheWholeRoom)
{
    // Room enough, shared with a copy, and asked for more than the room holds (up to one unit over).
    for (const auto& [shared, asked] : {std::pair{false, 3}, {true, 3}, {false, 62}, {false, 63}, {false, 100}}) {
        CString text("ab");
        text.Preallocate(64);
        const CString copy = shared ? text : CString();
        int taken = 0;
        char16_t* room = text.AppendRoomAtLeast(asked, taken);
        EXPECT_GE(taken, asked);
        if (!shared) {
            EXPECT_GE(taken, 64 - 2 - 1); // all the room but the unit for the zero
        }
        EXPECT_EQ(text.GetLength(), 2 + taken);
        EXPECT_EQ(text.Units()[text.GetLength()], u'\0');
        std::fill_n(room, taken, u'x');
        text.EndAppendAt(room + 3);
        EXPECT_EQ(text, CString("abxxx"));
        EXPECT_EQ(text.Units()[5], u'\0');
        if (shared) {
            EXPECT_EQ(copy, CString("ab"));
        }
    }
}

// Units are overwritten in place only within an unshared text: a copy keeps what it held.
TEST(CString, UnitsInPlaceOnlyWithinAnUnsharedText)
{
    CString text("NAME-000");
    char16_t* units = text.UnitsInPlace(5, 3);
    ASSERT_NE(units, nullptr);
    std::copy_n(u"042", 3, units);
    EXPECT_EQ(text, CString("NAME-042"));
    for (const auto& [index, count] : {std::pair{-1, 2}, {6, 3}, {0, 9}, {2, -1}})
        EXPECT_EQ(text.UnitsInPlace(index, count), nullptr) << index << "," << count;
    const CString copy = text;
    EXPECT_EQ(text.UnitsInPlace(5, 3), nullptr);
    EXPECT_EQ(CString().UnitsInPlace(0, 0), nullptr);
    EXPECT_EQ(copy, CString("NAME-042"));
}

// Truncating keeps the room of an unshared text, leaves a sharing copy alone, ignores lengths out of range.
TEST(CString, TruncateKeepsTheRoomAndLeavesCopiesAlone)
{
    CString text("abcdef");
    text.Preallocate(64);
    const CString copy = text;
    text.Truncate(2);
    EXPECT_EQ(text, CString("ab"));
    EXPECT_EQ(text.Units()[2], u'\0');
    EXPECT_EQ(copy, CString("abcdef"));
    text.Preallocate(64);
    text.Truncate(1);
    int taken = 0;
    text.AppendRoomAtLeast(1, taken);
    EXPECT_GE(taken, 64 - 1 - 1);
    for (const int length : {-1, 0, 7}) {
        CString unchanged("abcdef");
        unchanged.Truncate(length);
        EXPECT_EQ(unchanged, length == 0 ? CString() : CString("abcdef")) << length;
    }
}

// Lengths around the eight- and four-unit steps, the character to swap first, last, everywhere and nowhere.
TEST(CString, CopyReplacingSwapsOnlyTheGivenUnit)
{
    for (int length = 0; length <= 40; ++length) {
        for (const int every : {1, 3, 7, 100}) {
            std::u16string in;
            for (int i = 0; i < length; ++i)
                in.push_back(i % every == 0 ? u'\u00B6' : static_cast<char16_t>(u'a' + i));
            std::u16string expected = in;
            std::replace(expected.begin(), expected.end(), u'\u00B6', u'\u00A6');
            std::u16string out(static_cast<std::size_t>(length) + 1, u'#');
            char16_t* end = CString::CopyReplacing(in.data(), length, out.data(), u'\u00B6', u'\u00A6');
            EXPECT_EQ(end - out.data(), length);
            EXPECT_EQ(out, expected + u'#') << length << " / " << every;
        }
    }
}

// Every length around the inline moves (1, 2, 4, 8, 16 and 32 units) and past them: all units
// copied, none written before or behind the copy.
TEST(CString, CopyUnitsCopiesExactlyTheGivenUnits)
{
    for (int length = 0; length <= 70; ++length) {
        std::u16string in;
        for (int i = 0; i < length; ++i)
            in.push_back(static_cast<char16_t>(u'a' + i % 26 + (i / 26) * 0x100));
        std::u16string out(static_cast<std::size_t>(length) + 2, u'#');
        char16_t* end = CString::CopyUnits(in.data(), length, out.data() + 1);
        EXPECT_EQ(end - out.data(), length + 1);
        EXPECT_EQ(out, u'#' + in + u'#') << length;
    }
}

// Lengths around the eight-unit steps, the units looked for at every place, once or not at all: all
// units copied, none written behind, and the answer the unit-by-unit look gives.
TEST(CString, CopyUnitsFindingCopiesAndTellsWhetherAUnitWasMet)
{
    for (int length = 0; length <= 40; ++length) {
        for (int at = -1; at < length; ++at) {
            for (const char16_t met : {u'\r', u'\n', u'/'}) {
                std::u16string in;
                for (int i = 0; i < length; ++i)
                    in.push_back(i == at ? met : static_cast<char16_t>(u'a' + i % 26));
                const bool expected = in.find_first_of(u"\r\n") != std::u16string::npos;
                std::u16string out(static_cast<std::size_t>(length) + 1, u'#');
                EXPECT_EQ(CString::CopyUnitsFinding(in.data(), length, out.data(), u'\r', u'\n'), expected)
                    << length << " / " << at;
                EXPECT_EQ(out, in + u'#') << length << " / " << at;
            }
        }
    }
}

// A range replaced by a longer, shorter, equal or empty text, at the start, inside and at the end;
// in place in an unshared text with room, built apart from a copy sharing it, and from itself.
TEST(CString, ReplaceRangePutsTheTextInPlaceOfTheRange)
{
    struct Case {
        int index, count;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {0, 3, "%X%", "%X%defgh"}, {2, 3, "", "abfgh"},        {3, 5, "0123456789", "abc0123456789"},
        {0, 8, "z", "z"},          {4, 0, "--", "abcd--efgh"}, {1, 2, "BC", "aBCdefgh"},
        {8, 0, "!", "abcdefgh!"},
    };
    enum class Mode { Room, Shared, Tight };
    for (const Case& c : cases) {
        for (const Mode mode : {Mode::Room, Mode::Shared, Mode::Tight}) {
            CString text("abcdefgh");
            if (mode != Mode::Tight)
                text.Preallocate(64);
            const char16_t* const units = text.Units();
            const CString copy = mode == Mode::Shared ? text : CString();
            text.ReplaceRange(c.index, c.count, CString(c.text));
            EXPECT_EQ(text, CString(c.expected)) << c.expected << " " << int(mode);
            EXPECT_EQ(text.Units()[text.GetLength()], u'\0');
            if (mode == Mode::Room) {
                EXPECT_EQ(text.Units(), units) << "changed where it stands";
            }
            if (mode == Mode::Shared) {
                EXPECT_EQ(copy, CString("abcdefgh"));
            }
        }
    }
    CString text("abc");
    text.Preallocate(64);
    text.ReplaceRange(1, 1, text);
    EXPECT_EQ(text, CString("aabcc"));
}

TEST(CString, ReplacingACharacterCountsAndChangesOnlyTheText)
{
    CString text(u"a\u00B6b\u00B6\u00B6");
    const CString before = text;
    EXPECT_EQ(text.Replace(u'\u00B6', u'\u00A6'), 3);
    EXPECT_EQ(text, CString(u"a\u00A6b\u00A6\u00A6"));
    EXPECT_EQ(before, CString(u"a\u00B6b\u00B6\u00B6"));
    EXPECT_EQ(text.Replace(u'x', u'y'), 0);
    EXPECT_EQ(text.Replace(u'a', u'a'), 1);
    EXPECT_EQ(text, CString(u"a\u00A6b\u00A6\u00A6"));
    CString empty;
    EXPECT_EQ(empty.Replace(u'a', u'b'), 0);
}

} // namespace

// UTF-16 code units become the text exactly: a leading U+FEFF stays, and U+FFFE swaps nothing.
TEST(CString, Utf16UnitsAreTakenAsTheyStand)
{
    const std::u16string cases[] = {
        {0xFEFF, u'a', u'b'},
        {0xFFFE, 0x4100, u'b'},
        {0xFEFF, 0xFEFF, 0xF4FF},
        {u'x', 0xFEFF},
    };
    for (const std::u16string& units : cases) {
        const CString fromView{std::u16string_view(units)};
        const CString fromPointer(units.c_str());
        const CString fromLength(units.data(), static_cast<int>(units.size()));
        for (const CString* text : {&fromView, &fromPointer, &fromLength}) {
            ASSERT_EQ(text->GetLength(), static_cast<int>(units.size()));
            EXPECT_EQ(text->toU16String(), units);
        }
        EXPECT_EQ(CString::Formatted("%s", units.c_str()).toU16String(), units);
    }
}

// A literal compares as the text made of it would: 8-bit literals as UTF-8 (a byte that is no UTF-8
// as U+FFFD), a null literal as the empty text.
TEST(CString, ComparingWithALiteralAgreesWithComparingWithItsText)
{
    const CString texts[] = {CString(),           CString("MAINPAGE"),         CString("MAINPAGES"),
                             CString("mainpage"), CString(u"Gr\u00fc\u00dfe"), CString(u"\uFFFD"),
                             CString(u"\uFEFFa"), CString(u"a\0b", 3)};
    const char* narrow[] = {nullptr,
                            "",
                            "MAINPAGE",
                            "MAINPAG",
                            "Gr\xc3\xbc\xc3\x9f"
                            "e",
                            "\xff",
                            "\xef\xbb\xbf"
                            "a"};
    const char16_t* wide[] = {nullptr, u"", u"MAINPAGE", u"mainpage", u"Gr\u00fc\u00dfe", u"\uFEFFa", u"a"};
    for (const CString& text : texts) {
        for (const char* literal : narrow) {
            EXPECT_EQ(text == literal, text == CString(literal)) << text.toQString().toStdString();
            EXPECT_EQ(text != literal, text != CString(literal));
        }
        for (const char16_t* literal : wide) {
            EXPECT_EQ(text == literal, text == CString(literal)) << text.toQString().toStdString();
            EXPECT_EQ(text != literal, text != CString(literal));
        }
    }
    EXPECT_TRUE(CString("MAINPAGE") == "MAINPAGE");
    EXPECT_TRUE(CString(u"Gr\u00fc\u00dfe") == "Gr\xc3\xbc\xc3\x9f"
                                               "e");
    EXPECT_FALSE(CString("MAINPAGE") == u"MAINPAGES");
}
