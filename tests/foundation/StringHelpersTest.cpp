/*
 * Checks helpers that search, replace, split and convert text, mostly with tables of inputs and
 * expected results. Many of these helpers change their argument in place, so the loops give them a
 * new string for each row, often preset to "old" to show that a result is overwritten and not left
 * behind. The two replacement functions are also compared with each other on random texts.
 */
#include "foundation/StringHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// The rows fit one rule: an occurrence is replaced as long as it holds at least one unit of the
// original text. Each replacement uses up such a unit, so the work ends. For "aab" with "ab" to
// "bbaa", the first step gives "abbaa" and the second "bbaabaa". The "ab" now inside it consists
// of inserted text alone and stays.
TEST(StringHelpers, ReplaceAllRestartsAndAlwaysEnds)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
        // Whether anything was replaced. An empty search text counts as not found.
        bool result;
    } cases[] = {
        {"A_CR__CR_B", "_CR_", "\n", "A\n\nB", true},
        {"abb", "ab", "a", "a", true}, // an occurrence formed with the text after it
        {"aab", "ab", "b", "b", true}, // ... and with the text before it
        {"xyz", "q", "r", "xyz", false},
        {"", "a", "b", "", false},
        {"abc", "", "x", "abc", false},
        {"aa", "a", "ab", "abab", true},        // the replacement holds the search text
        {"aab", "ab", "bbaa", "bbaabaa", true}, // restarting on inserted text alone would grow without end
        {"\r\n\r\n", "\r\n", "\n", "\n\n", true},
        {"C:\\P\\a.pdf|C:\\P\\b.pdf", "C:\\P", "%D%", "%D%\\a.pdf|%D%\\b.pdf", true},
        {"abbabb", "ab", "a", "aa", true}, // replacements form new occurrences in several places
    };
    // Text and replacement are the same object. Replacing "b" in "ab" by "ab" gives "aab", which
    // needs the replacement's content from before the change.
    CString itself("ab");
    EXPECT_TRUE(ReplaceAll(itself, "b", itself)); // the replacement is the text as it stood
    EXPECT_EQ(itself, CString("aab"));
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.search, c.replacement), c.result) << c.text;
        EXPECT_EQ(text, CString(c.expected)) << c.text << " / " << c.search;
        CString repeated = c.text;
        // Must give the same text as ReplaceAll for every row, including those where nothing is
        // found.
        ReplaceRepeated(repeated, c.search, c.replacement);
        EXPECT_EQ(repeated, text);
    }
}

// Text and search are compared in upper case, but inserted text keeps its own case. In "AB", the
// search "a" finds "A" and inserts "ab"; its small "a" differs from the upper-cased search, so the
// result is "abB".
TEST(StringHelpers, ReplaceAllNoCaseComparesTheUpperCasedText)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        // There is no field for the return value, because every row holds an occurrence and must
        // give true.
        const char* expected;
    } cases[] = {
        {"%CURRENTDIR%\\a.png", "%currentdir%", "C:\\P", "C:\\P\\a.png"},
        {"Abc aBC", "abc", "x", "x x"},
        {"AB", "a", "ab", "abB"}, // inserted text is compared as written, so "ab" stays
        {"aa", "A", "A", "AA"},   // ends although the replacement matches the search
    };
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_TRUE(ReplaceAllNoCase(text, c.search, c.replacement));
        EXPECT_EQ(text, CString(c.expected)) << c.text;
    }
}

// On texts without letters the case-blind replacement, which takes the general path, must give what
// the case-sensitive one gives through its quick search: small alphabets, so that occurrences
// overlap and replacements form new ones, and a long text that defeats a search of first units.
TEST(StringHelpers, ReplaceAllAgreesWithTheCaseBlindPathOnTextsWithoutLetters)
{
    std::mt19937 random(5);
    const auto make = [&random](int length) {
        QString text;
        // The index stays within the three characters, so the literal's closing zero is never
        // picked.
        for (int i = 0; i < length; ++i)
            text += QChar(u"01\\"[random() % 3]);
        return CString(text);
    };
    for (int round = 0; round < 3000; ++round) {
        // Texts have 0 to 29 units and searches 1 to 4, so the search is never empty. The
        // replacement may be: the pieces around a removed occurrence then meet and can form the
        // next one.
        const CString original = make(static_cast<int>(random() % 30));
        const CString search = make(1 + static_cast<int>(random() % 4));
        const CString replacement = make(static_cast<int>(random() % 5));
        CString sensitive = original;
        CString blind = original;
        const bool replaced = ReplaceAll(sensitive, search, replacement);
        EXPECT_EQ(ReplaceAllNoCase(blind, search, replacement), replaced);
        ASSERT_EQ(sensitive, blind) << original.toStdString() << " / " << search.toStdString() << " / "
                                    << replacement.toStdString();
        // The return value depends on the original text alone: true exactly when the search occurs
        // in it at least once.
        EXPECT_EQ(replaced, original.Find(search) >= 0);
    }

    // The only match starts at 5000 - 50 = 4950. Each of the 4950 starts before it agrees on fifty
    // zeros and fails on the next unit.
    const CString zeros(QString(5000, u'0'));
    CString text = zeros + "1";
    EXPECT_TRUE(ReplaceAll(text, CString(QString(50, u'0')) + "1", "x"));
    EXPECT_EQ(text, CString(QString(4950, u'0')) + "x");
    // Without the final "1" there are only near misses, and the text must come back unchanged.
    text = zeros;
    EXPECT_FALSE(ReplaceAll(text, CString(QString(50, u'0')) + "1", "x"));
    EXPECT_EQ(text, zeros);
}

// A line break first, last, anywhere around the eight-unit steps, or nowhere.
TEST(StringHelpers, HoldsLineBreaksFindsACarriageReturnOrLineFeedAnywhere)
{
    // Lengths 0 to 7 hold no full step of eight units, 8 to 15 hold one, and 16 to 20 hold two
    // with up to four units left over.
    for (int length = 0; length <= 20; ++length) {
        const QString plain(length, u'\u00B6');
        EXPECT_FALSE(HoldsLineBreaks(CString(plain))) << length;
        for (int at = 0; at < length; ++at) {
            for (const char16_t lineBreak : {u'\r', u'\n'}) {
                QString text = plain;
                text[at] = QChar(lineBreak);
                EXPECT_TRUE(HoldsLineBreaks(CString(text))) << length << " / " << at;
            }
        }
    }
    // Near misses: direct neighbours of the two codes, a unit whose low byte is 0A, and one made
    // of the bytes 0A and 0D. Comparing bytes instead of whole units would report the last two.
    EXPECT_FALSE(HoldsLineBreaks(CString(u"\u000B\u000C\u000E\u010A\u0A0D")));
}

// The stored form is the text itself, unshared and uncopied, without line breaks; else the text as
// LineBreaksToBR makes it, in the given string.
TEST(StringHelpers, StoredLineBreaksGivesTheTextItselfWhenItHoldsNone)
{
    const CString plain("one line");
    CString stored("old");
    // Addresses are compared because the result refers to one of the two arguments. It is
    // therefore usable only as long as that argument lives and is not changed.
    EXPECT_EQ(&StoredLineBreaks(plain, stored), &plain);
    EXPECT_EQ(stored, CString("old"));
    for (const char* text : {"\r\nfirst\r\nsecond\n", "a\rb", "\n"}) {
        CString expected(text);
        LineBreaksToBR(expected);
        const CString given(text);
        // The target still holds the result of an earlier call, so it must be replaced and not
        // appended to.
        EXPECT_EQ(StoredLineBreaks(given, stored), expected) << text;
        EXPECT_EQ(&StoredLineBreaks(given, stored), &stored);
        EXPECT_EQ(given, CString(text));
    }
}

TEST(StringHelpers, ReplaceFirstChangesOneOccurrence)
{
    CString text = "a-b-c";
    ReplaceFirst(text, "-", "+");
    EXPECT_EQ(text, CString("a+b-c"));
    ReplaceFirst(text, "x", "+");
    EXPECT_EQ(text, CString("a+b-c"));
}

// UnquoteString acts only on a leading quote: it drops that one and cuts at the next, unless the
// next comes directly after it. RemoveQuotes drops a quote at either end and keeps inner ones. So
// "a"b with its two quotes becomes a in the first and a"b in the second.
TEST(StringHelpers, QuoteRemoval)
{
    struct Case {
        const char* text;
        const char* unquoted;
        const char* removed;
    } cases[] = {
        {"\"C:\\a b\"", "C:\\a b", "C:\\a b"},
        {"\"abc", "abc", "abc"},
        {"\"\"", "\"", "\"\""}, // RemoveQuotes leaves texts of two characters
        {"abc\"", "abc\"", "abc"},
        {"\"a\"b", "a", "a\"b"},
        {"x", "x", "x"},
    };
    for (const Case& c : cases) {
        CString unquoted = c.text;
        UnquoteString(unquoted);
        EXPECT_EQ(unquoted, CString(c.unquoted)) << c.text;
        CString removed = c.text;
        RemoveQuotes(removed);
        EXPECT_EQ(removed, CString(c.removed)) << c.text;
    }
}

// The part before the semicolon moves to the item and the list keeps the rest. A carriage return
// behind at least one character also ends the item, but what follows it is dropped:
// "line1\r\nline2" leaves an empty list. At the very start it is ordinary text.
TEST(StringHelpers, SplitAtSemicolonAndSeparator)
{
    struct Case {
        const char* list;
        const char* item;
        const char* rest;
    } cases[] = {
        {"a;b;c", "a", "b;c"}, {"line1\r\nline2", "line1", ""}, {"\rx", "\rx", ""}, {"", "", ""}, {"solo", "solo", ""},
    };
    for (const Case& c : cases) {
        CString list = c.list;
        CString item = "old";
        SplitAtSemicolon(item, list);
        EXPECT_EQ(item, CString(c.item)) << c.list;
        EXPECT_EQ(list, CString(c.rest)) << c.list;
    }

    CString text = "x\\|y\\|z";
    CString head;
    const char* expected[] = {"x", "y", "z"};
    for (const char* e : expected) {
        // Both characters of the separator are consumed: the first call takes "x" and leaves
        // "y\|z". The last piece has no separator behind it and empties the text.
        SplitAtSeparator(head, text, "\\|");
        EXPECT_EQ(head, CString(e));
    }
    EXPECT_EQ(text, CString());
    // Splitting an empty text must clear the head, which still holds "z".
    SplitAtSeparator(head, text, "|");
    EXPECT_EQ(head, CString());
}

// The first opening tag counts, and the closing tag must follow it. Tag names are case-sensitive.
// White space is trimmed at both ends but kept inside, so " 1 2 " gives "1 2"; without a proper
// pair the value becomes empty.
TEST(StringHelpers, GetTagTextNeedsOpeningBeforeClosing)
{
    struct Case {
        const char* text;
        const char* value;
    } cases[] = {
        {"<VERSION> 120 </VERSION>", "120"},
        {"</VERSION>1<VERSION>", ""},
        {"<VERSION>1", ""},
        {"<version>1</version>", ""},
        {"x<VERSION>\r\n 1 2 \t</VERSION><VERSION>3</VERSION>", "1 2"},
    };
    for (const Case& c : cases) {
        CString value = "old";
        GetTagText(c.text, "VERSION", value);
        EXPECT_EQ(value, CString(c.value)) << c.text;
    }
}

TEST(StringHelpers, TextConversions)
{
    // Umlauts, ß and the colon become a percent sign with their one-byte code, as ö becomes %F6.
    // Space, slash, question mark, ampersand and é stay.
    CString url = "Größe: 3 Äpfel/Öl?Übel&ä ü é";
    EncodeUmlautsForUrl(url);
    EXPECT_EQ(url, CString("Gr%F6%DFe%3A 3 %C4pfel/%D6l?%DCbel&%E4 %FC é"));

    // Line breaks at both ends vanish. Inside, CR LF counts as one break, while two line feeds
    // give two <BR>.
    CString lines = "\r\n\r\nfirst\r\nsecond\n\nthird\r\n\r\n";
    LineBreaksToBR(lines);
    EXPECT_EQ(lines, CString("first<BR>second<BR><BR>third"));

    CString controls = "a\tb\r\nc\x1f";
    RemoveControlChars(controls);
    EXPECT_EQ(controls, CString("abc"));
}

TEST(StringHelpers, EightBitBuffers)
{
    char buffer[256];
    // Only the low byte of U+0141 is kept, which is 0x41. The text is longer than the buffer, so
    // readers must go by the buffer's size and not look for a zero.
    const CString longText(u'\u0141', 300);
    CStringToAnsi(longText, sizeof buffer, buffer);
    for (char byte : buffer)
        ASSERT_EQ(static_cast<unsigned char>(byte), 0x41); // every byte filled, no terminating zero

    char small[8];
    // The filler shows that the five bytes behind a three-character text are really set to zero.
    std::memset(small, 'x', sizeof small);
    CStringToAnsi(u"\u00e9t\u00e9", sizeof small, small);
    EXPECT_EQ(std::memcmp(small, "\xe9t\xe9\0\0\0\0\0", 8), 0);

    CString text;
    AnsiToCString("\xe9t\xff", text);
    EXPECT_EQ(text, CString(u"\u00e9t\u00ff"));
}

} // namespace
