/*
 * Checks records: text made of KEY=value entries, each closed by a separator, which can carry
 * another record as a value if that one uses the nested separator. Writers append entries, readers
 * look up a key and fall back to a default, and setters replace a value in place. The Take
 * functions remove the front entry or list item from the text they are given. One test compares
 * the writers with plain string building over random entries, since they write directly into the
 * record's room. The others fix the rules for missing, empty, cut off and out-of-range values.
 */
#include "foundation/Record.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// ¶ is the record separator, ¦ the separator of a nested record.

TEST(Record, WritersAppendEntriesInOrder)
{
    CString record;
    // The value is written as it is, with its own "=". That does no harm, because a reader splits
    // an entry at the first one.
    AddRecordString(record, "TEXT", "a=b");
    AddRecordInt(record, "X", -12);
    AddRecordBool(record, "ON", true);
    AddRecordBool(record, "OFF", false);
    AddRecordRect(record, "POSITION", RECT{1, 2, 30, 40});
    AddRecordColor(record, "BKCOLOR", RGB(255, 128, 0));
    EXPECT_EQ(record, CString("TEXT=a=b¶X=-12¶ON=1¶OFF=0¶POSITION=(1,2,30,40)¶BKCOLOR=(255,128,0)¶"));

    CString keys;
    // A key alone gets neither "=" nor value, so such a text is a list of names. TakeRecordEntry
    // would report no entry for it.
    AddRecordKey(keys, "TEXT");
    AddRecordKey(keys, "FONT");
    EXPECT_EQ(keys, CString("TEXT¶FONT¶"));
}

TEST(Record, KeysGivenAsTextWriteTheSameEntriesAsLiteralKeys)
{
    const CString text("TEXT");
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied. It has no positive counterpart, so a writer cannot simply negate it,
    // and with 11 characters it is also the longest number.
    const RECT rect{-2147483647 - 1, 0, 2147483647, -5};
    CString fromLiterals("A=1¶");
    CString fromTexts("A=1¶");
    AddRecordString(fromLiterals, "TEXT", "ä=x");
    AddRecordString(fromTexts, text, "ä=x");
    AddRecordInt(fromLiterals, "TEXT", -2147483647 - 1);
    AddRecordInt(fromTexts, text, -2147483647 - 1);
    AddRecordBool(fromLiterals, "TEXT", true);
    AddRecordBool(fromTexts, text, true);
    AddRecordRect(fromLiterals, "TEXT", rect);
    AddRecordRect(fromTexts, text, rect);
    AddRecordColor(fromLiterals, "TEXT", RGB(0, 7, 255));
    AddRecordColor(fromTexts, text, RGB(0, 7, 255));
    AddRecordKey(fromLiterals, "TEXT");
    AddRecordKey(fromTexts, text);
    EXPECT_EQ(fromLiterals, CString("A=1¶TEXT=ä=x¶TEXT=-2147483648¶TEXT=1¶TEXT=(-2147483648,0,2147483647,-5)¶"
                                    "TEXT=(0,7,255)¶TEXT¶"));
    EXPECT_EQ(fromTexts, fromLiterals);
    // A literal key longer than the room kept for short ones writes the same entry.
    const std::string longKey(200, 'K');
    CString longFromLiteral;
    // The 200 characters of the key make the writer take another way than for short literal keys;
    // the result must not show it.
    AddRecordRect(longFromLiteral, longKey.c_str(), rect);
    EXPECT_EQ(longFromLiteral, CString(longKey.c_str()) + "=(-2147483648,0,2147483647,-5)¶");

    // The values sit where the number of digits or the sign changes, such as 9 and 10 or 99 and
    // 100, where a wrong digit count would show.
    for (const int value : {0, 9, -1, 10, 99, 100, 255, -999, 1000, 123456789, 2147483647, -2147483647 - 1}) {
        // The "x" in front shows that AppendDecimal adds to the text and does not replace it.
        CString appended("x");
        AppendDecimal(appended, value);
        EXPECT_EQ(appended, CString("x") + CString(QString::number(value)));
        EXPECT_EQ(IntToString(value), CString(QString::number(value)));
    }
}

// Entries written straight into the record's room give what plain concatenation gives, also where
// an entry lands at the end of the room and the record has to grow, or is shared with a copy.
TEST(Record, WritersGiveThePlainConcatenationAtEveryRoomBoundary)
{
    // A fixed seed gives the same sequence on each run, so the round and entry named in a failure
    // can be reached again.
    std::mt19937 random(7);
    // Mixes single digits, values from -1000 to 999, the full int range and the smallest int, so
    // that short and longest numbers both meet the end of the room.
    const auto number = [&random] {
        switch (random() % 4) {
        case 0:
            return static_cast<int>(random() % 10);
        case 1:
            return static_cast<int>(random() % 2000) - 1000;
        case 2:
            return static_cast<int>(random());
        default:
            return -2147483647 - 1;
        }
    };
    const auto list = [](std::initializer_list<int> numbers) {
        QString text;
        // The empty text marks the first number and gets the bracket; later ones get a comma, so
        // 1, 2, 3 become "(1,2,3)".
        for (const int n : numbers)
            text += (text.isEmpty() ? u'(' : u',') + QString::number(n);
        return text + u')';
    };
    const char* const keys[] = {"A", "POSITION", "BKTRANSPARENT"};
    for (int round = 0; round < 40; ++round) {
        CString record;
        // Room for 0 to 199 characters is soon used up by 60 entries. The varying start moves the
        // point at which the record has to grow, so it falls inside different kinds of entries.
        record.Preallocate(static_cast<int>(random() % 200));
        QString expected;
        CString copy;
        QString copied;
        for (int entry = 0; entry < 60; ++entry) {
            if (entry == 30) {
                copy = record; // shared: the next append must not write into the copy
                copied = expected;
            }
            const char* key = keys[random() % 3];
            const CString textKey(key);
            // Picks between the overload for literal keys and the one for CString keys; the
            // expected text is the same for both.
            const bool literal = random() % 2 == 0;
            const QString head = QString::fromLatin1(key) + u'=';
            switch (random() % 5) {
            case 0: {
                // Lengths from 0 to 89, so empty values occur as well.
                const CString value(QString(static_cast<int>(random() % 90), u'v'));
                literal ? AddRecordString(record, key, value) : AddRecordString(record, textKey, value);
                expected += head + value.toQString();
                break;
            }
            case 1: {
                const int value = number();
                literal ? AddRecordInt(record, key, value) : AddRecordInt(record, textKey, value);
                expected += head + QString::number(value);
                break;
            }
            case 2: {
                const bool value = random() % 2 == 0;
                literal ? AddRecordBool(record, key, value) : AddRecordBool(record, textKey, value);
                expected += head + (value ? u'1' : u'0');
                break;
            }
            case 3: {
                const RECT rect{number(), number(), number(), number()};
                literal ? AddRecordRect(record, key, rect) : AddRecordRect(record, textKey, rect);
                expected += head + list({rect.left, rect.top, rect.right, rect.bottom});
                break;
            }
            default: {
                const COLORREF color = RGB(random() % 256, random() % 256, random() % 256);
                literal ? AddRecordColor(record, key, color) : AddRecordColor(record, textKey, color);
                expected += head + list({GetRValue(color), GetGValue(color), GetBValue(color)});
                break;
            }
            }
            expected += RECORD_SEPARATOR;
            // Compared after each entry and stopped at the first difference, because a wrong entry
            // would make all later comparisons in the round fail too.
            ASSERT_EQ(record.toQString(), expected) << "round " << round << ", entry " << entry;
            ASSERT_EQ(record.Units()[record.GetLength()], u'\0'); // the zero QString keeps behind the units
        }
        // The record has grown by 30 entries since the copy was taken, and the copy must still
        // hold the first 30.
        EXPECT_EQ(copy.toQString(), copied);
    }
}

// A writer given the record itself as key or value appends the record as it stood before the call.
TEST(Record, TheRecordItselfAsKeyOrValueIsTakenAsItStood)
{
    CString asValue("A=1\u00B6");
    // The value must be the record before "K=" was added. A writer that reads it after appending
    // the key would put "K=" into the value as well.
    AddRecordString(asValue, "K", asValue);
    EXPECT_EQ(asValue, CString("A=1\u00B6K=A=1\u00B6\u00B6"));
    CString asBoth("AB");
    // Key and value are both the old "AB": the record keeps it, then comes "AB=AB" and the
    // separator.
    AddRecordString(asBoth, asBoth, asBoth);
    EXPECT_EQ(asBoth, CString("ABAB=AB\u00B6"));
    CString asKey("P");
    AddRecordRect(asKey, asKey, RECT{1, 2, 3, 4});
    EXPECT_EQ(asKey, CString("PP=(1,2,3,4)\u00B6"));
    CString nested("N");
    AddNestedRecordString(nested, "K", nested);
    EXPECT_EQ(nested, CString("NK=N\u00A6"));
}

// Entries written nested give what the record built plainly gives once its separators are swapped:
// also for values that hold either separator, empty values and long ones.
TEST(Record, NestedEntriesAreThePlainEntriesWithTheNestedSeparator)
{
    // The 300 separators test the swap inside a long value, and the last value holds a character
    // outside Latin-1.
    const CString values[] = {CString(),           CString("a"),
                              CString(u"\u00B6"),  CString(u"x\u00B6y\u00A6z\u00B6"),
                              CString(u"\u00A6"),  CString(QString(300, u'\u00B6')),
                              CString(u"\u20AC=1")};
    CString plain;
    CString nested;
    for (const CString& value : values) {
        AddRecordString(plain, "KEY", value);
        AddNestedRecordString(nested, "KEY", value);
    }
    // The swap covers the whole text, the values included: "x¶y¦z¶" becomes "x¦y¦z¦". The nested
    // writer must therefore change separators inside a value too, and afterwards nothing tells
    // which ones were swapped.
    ReplaceChar(plain, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
    EXPECT_EQ(nested, plain);
}

// An entry starts at the beginning of the record, after either separator, or right after a "LINK="
// that itself starts an entry. A value runs to the next ¶, not to ¦, so a key found inside a
// nested record brings the nested separator and whatever follows it along. The first match wins,
// even if the same key stands further on in the outer record.
TEST(Record, GetRecordStringFindsAKeyOnlyWhereAnEntryStarts)
{
    struct Case {
        const char* record;
        const char* key;
        const char* expected;
    } cases[] = {
        {"LINK=A=1¦¶A=2¶", "A", "1¦"},                          // the nested record's first key, right after "LINK="
        {"B=1¶LINK=X=0¦A=1¦¶A=2¶", "A", "1¦"},                  // a nested key right after U+00A6
        {"DOCFILE=x¶FILE=y¶", "FILE", "y"},                     // the tail of a longer key is no key
        {"TEXT=Go FUNC=EXIT¶FUNC=OPENDOC¶", "FUNC", "OPENDOC"}, // "KEY=" inside a text
        {"TEXT=Go FUNC=EXIT¶", "FUNC", "dflt"},
        {"TEXT=LINK=A=1¶A=2¶", "A", "2"}, // "LINK=" inside a value opens no nested record
        {"TEXT=¶", "TEXT", ""},           // present but empty: empty, not the default
        {"A=1¶", "B", "dflt"},            // missing: the default
        {"A=x=y¶", "A", "x=y"},           // a value may hold "="
        {"A=last", "A", "last"},          // no separator: up to the end
        {"a=1¶A=2¶", "A", "2"},           // case-sensitive
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetRecordString(c.record, c.key, "dflt"), CString(c.expected)) << c.record << " / " << c.key;
}

// Leading blanks and a sign are accepted and reading stops at the first character that is no
// digit. Text without digits gives 0, not the default, which is kept for a missing or empty value.
// Numbers too large for an int stop at its limits, and a bool is true when the number is not 0.
TEST(Record, IntAndBoolReadLeadingNumbersAndFallBackOnEmptyValues)
{
    struct Case {
        const char* record;
        int expectedInt;
        bool expectedBool;
    } cases[] = {
        {"N=42¶", 42, true},
        {"N= -7px¶", -7, true},
        {"N=+3¶", 3, true},
        {"N=abc¶", 0, false},
        {"N=0¶", 0, false},
        {"N=¶", 99, true},
        {"X=1¶", 99, true},
        {"N=99999999999¶", 2147483647, true},
        {"N=-99999999999¶", -2147483647 - 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRecordInt(c.record, "N", 99), c.expectedInt) << c.record;
        EXPECT_EQ(GetRecordBool(c.record, "N", true), c.expectedBool) << c.record;
    }
}

// The order of the corrections matters. In "(-3,-4,-1,-1)" left and top first become 0, then right
// and bottom become 0 + 20. Only after that is the rectangle tested for being empty, and the
// default taken. "(1,2,300)" has the 9 characters of the shortest full form, but its bottom of 0
// lies above its top of 2.
TEST(Record, GetRecordRectCorrectsNegativesAndRejectsShortOrEmptyRects)
{
    const RECT dflt{7, 7, 70, 70};
    struct Case {
        const char* value;
        RECT expected;
    } cases[] = {
        {"(10,20,30,40)", {10, 20, 30, 40}},
        {"(10,20,-5,-1)", {10, 20, 30, 40}}, // negative right/bottom: left/top + 20
        {"(-3,-4,-1,-1)", {0, 0, 20, 20}},   // negative left/top become 0 first
        {"(5,5,5,5)", dflt},                 // empty rectangle: the default
        {"(1,2,3)", {0, 0, 0, 0}},           // fewer than 9 characters: empty, not the default
        {"(1,2,300)", dflt},                 // bottom missing: 0, so empty
        {"(1,2,,40)xyz", dflt},              // empty token counts as 0
        // numbers beyond the coordinate range are clamped before a size is added
        {"(9999999999,0,-1,10)", {kMaxCoordinate, 0, kMaxCoordinate + 20, 10}},
        {"(1,-9999999999,99999999999,-1)", {1, 0, kMaxCoordinate, 20}},
    };
    for (const Case& c : cases) {
        CString record;
        AddRecordString(record, "POSITION", c.value);
        EXPECT_EQ(GetRecordRect(record, "POSITION", dflt), c.expected) << c.value;
    }
    // A missing key gives the zero rectangle and not the default, just like a value that is too
    // short.
    EXPECT_EQ(GetRecordRect("A=1¶", "POSITION", dflt), (RECT{0, 0, 0, 0}));
}

// Seven characters are the length of the shortest full form, "(1,2,3)". "(9,8)abc" is long enough
// and its missing blue counts as 0. Each part keeps its low byte, so 300 becomes 300 - 256 = 44.
TEST(Record, GetRecordColorTakesLowBytesAndNeedsSevenCharacters)
{
    const COLORREF dflt = RGB(1, 2, 3);
    struct Case {
        const char* value;
        COLORREF expected;
    } cases[] = {
        {"(255,128,0)", RGB(255, 128, 0)}, {"(300,0,0)", RGB(44, 0, 0)}, {"(1,2)", dflt},
        {"(1,2,3)", RGB(1, 2, 3)},         {"(9,8)abc", RGB(9, 8, 0)},
    };
    for (const Case& c : cases) {
        CString record;
        AddRecordString(record, "C", c.value);
        EXPECT_EQ(GetRecordColor(record, "C", dflt), c.expected) << c.value;
    }
    // An absent colour gives the default, unlike an absent rectangle.
    EXPECT_EQ(GetRecordColor("", "C", dflt), dflt);
}

// A setter only exchanges the text between "=" and the separator of an entry that is already
// there. To add a key, one of the Add functions has to be used.
TEST(Record, SetRecordStringReplacesOnlyExistingTerminatedEntries)
{
    struct Case {
        const char* record;
        const char* key;
        const char* value;
        const char* expected;
    } cases[] = {
        {"A=1¶B=2¶", "B", "7", "A=1¶B=7¶"},         {"A=1¶B=2¶", "C", "7", "A=1¶B=2¶"}, // missing: nothing appended
        {"A=1¶B=2", "B", "7", "A=1¶B=2"},           // no separator after it: unchanged
        {"AB=1¶B=2¶", "B", "7", "AB=1¶B=7¶"},       // only where an entry starts
        {"T=x B=1¶B=2¶", "B", "7", "T=x B=1¶B=7¶"}, // "KEY=" inside a value stays
    };
    for (const Case& c : cases) {
        CString record = c.record;
        SetRecordString(record, c.key, c.value);
        EXPECT_EQ(record, CString(c.expected)) << c.record;
    }
    CString record = "POSITION=(0,0,1,1)¶X=1¶";
    // The new value may differ in length from the old one; the entries behind it must stay whole.
    SetRecordRect(record, "POSITION", RECT{1, 2, 3, 4});
    EXPECT_EQ(record, CString("POSITION=(1,2,3,4)¶X=1¶"));
}

TEST(Record, TakeRecordEntryWalksARecord)
{
    CString record = "NOEQUAL¶A=1¶=x¶B=¶";
    CString key = "old";
    CString value = "old";
    // False does not mean the end of the record: the entry without a key is still taken off, and
    // key and value are emptied. A loop that stops at the first false would miss the entries
    // behind it.
    EXPECT_FALSE(TakeRecordEntry(record, key, value));
    EXPECT_EQ(key, CString());
    EXPECT_EQ(value, CString());
    EXPECT_EQ(record, CString("A=1¶=x¶B=¶"));

    EXPECT_TRUE(TakeRecordEntry(record, key, value));
    EXPECT_EQ(key, CString("A"));
    EXPECT_EQ(value, CString("1"));

    EXPECT_FALSE(TakeRecordEntry(record, key, value)); // "=" at the first character: no key
    EXPECT_TRUE(TakeRecordEntry(record, key, value));
    EXPECT_EQ(key, CString("B"));
    EXPECT_EQ(value, CString());
    EXPECT_EQ(record, CString());

    CString unterminated = "A=1";
    // Without a separator nothing is taken off, so a loop that waits for the record to become
    // empty would not end on such a text.
    EXPECT_FALSE(TakeRecordEntry(unterminated, key, value));
    EXPECT_EQ(unterminated, CString("A=1"));
}

TEST(Record, ListTokensStopAtCommaOrParenthesis)
{
    // Each call takes one item together with the comma or bracket that closes it: "12,,x)" shrinks
    // to ",x)", then to "x)", then to nothing. Two commas in a row give an empty item, which still
    // counts as taken.
    CString list = "12,,x)";
    CString token;
    int number = -1;
    EXPECT_TRUE(TakeListInt(list, number));
    EXPECT_EQ(number, 12);
    EXPECT_TRUE(TakeListToken(list, token));
    EXPECT_EQ(token, CString());
    EXPECT_TRUE(TakeListToken(list, token));
    EXPECT_EQ(token, CString("x"));
    EXPECT_EQ(list, CString());
    EXPECT_FALSE(TakeListInt(list, number));
    // The failed call sets the number to 0 instead of leaving the 12 from before.
    EXPECT_EQ(number, 0);
    CString bare = "abc";
    // With neither comma nor bracket there is no complete item, and the text stays as it was.
    EXPECT_FALSE(TakeListToken(bare, token));
    EXPECT_EQ(bare, CString("abc"));
}

TEST(Record, NestedRecordRoundTripThroughReplaceChar)
{
    CString link;
    AddRecordString(link, "FUNC", "OPENDOC");
    AddRecordString(link, "DOC_FILE", "a.pdf");
    CString nested = link;
    // Without the swap the ¶ after OPENDOC would end the LINK value there, and DOC_FILE would read
    // as an entry of the button itself.
    ReplaceChar(nested, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);

    CString button;
    AddRecordString(button, "TEXT", "Go");
    AddRecordString(button, "LINK", nested);
    CString back = GetRecordString(button, "LINK", CString());
    // Swapping back comes before any lookup in the nested record, because GetRecordString ends a
    // value at ¶ only. Read too early, FUNC would give "OPENDOC¦DOC_FILE=a.pdf¦". The round trip
    // is exact here because none of the values holds a separator of its own.
    ReplaceChar(back, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);
    EXPECT_EQ(back, link);
    EXPECT_EQ(GetRecordString(back, "DOC_FILE", CString()), CString("a.pdf"));
}

} // namespace
