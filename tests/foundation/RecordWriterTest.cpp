/*
 * Appends randomly chosen entries through a RecordWriter and, in step, builds the same text as a
 * plain QString, so that the writer is checked against a simple model. Each value is drawn once,
 * handed to the writer in one of four key forms and then added to the model in its expected
 * spelling. The writer lives in an inner block, and the record is read only after that block has
 * closed. A second test covers writers that add nothing.
 */
#include "foundation/RecordWriter.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

namespace {

// ¶ is the record separator, ¦ the separator of a nested record.

QString NumberList(std::initializer_list<long long> numbers)
{
    // The empty text decides between bracket and comma: 1, 2, 3 gives "(1,2,3)". An empty list
    // would give ")" alone; the callers pass three or four numbers.
    QString text;
    for (const long long n : numbers)
        text += (text.isEmpty() ? u'(' : u',') + QString::number(n);
    return text + u')';
}

// One writer appends many entries of every kind, with keys of every form, into records whose room
// ends anywhere (none, mid-entry, plenty) and that are shared with a copy: the text is what the
// entries give composed one after the other, and the copy keeps what it held.
TEST(RecordWriter, EntriesOfOneWriterGiveTheComposedRecordAtEveryRoomBoundary)
{
    // The fixed seed repeats the same sequence on each run, so the round named in a failure can be
    // reached again. An added or removed draw changes everything drawn after it.
    std::mt19937 random(11);
    // Numbers at the edges of the small-number table and of the int range, or anywhere.
    const int edges[] = {0, 9, 10, 99, 100, 255, 999, 1000, -1, -999, -1000, INT_MIN, INT_MAX};
    // Half of the draws come from the table. The others turn a full 32-bit value into an int, so
    // negative numbers are as likely as positive ones there. INT_MIN matters for room:
    // "-2147483648" takes 11 characters, the longest text an int can have.
    const auto number = [&random, &edges] {
        return random() % 2 == 0 ? edges[random() % std::size(edges)] : static_cast<int>(random());
    };
    // Gives 0 to 39 units, so empty values occur too. The units include '=' and both separators,
    // which shows what each kind of entry does with them inside a value.
    const auto text = [&random] {
        const char16_t units[] = {u'a', u'=', u'\u00B6', u'\u00A6', u'\u20AC', u' '};
        QString value;
        for (int n = static_cast<int>(random() % 40); n > 0; --n)
            value += QChar(units[random() % std::size(units)]);
        return CString(value);
    };
    for (int round = 0; round < 60; ++round) {
        CString record("HEAD=1¶");
        record.Preallocate(static_cast<int>(random() % 300));
        // Stays empty except in rounds 0, 3, 6 and so on, where it shares the record's text before
        // the writer starts.
        CString copy;
        if (round % 3 == 0)
            copy = record; // shared: the writer's room must not land in the copy
        QString expected = record.toQString();
        {
            // The writer must be gone before the record is compared, so this block ends ahead of
            // the assertions.
            RecordWriter writer(record);
            // Tells whether a nested record is open; while it is, only NestedString and EndNested
            // are called. The loop may end with it still true. The model then gets no closing
            // separator, so the writer must not add one on its own.
            bool nested = false;
            for (int entry = 0; entry < 40; ++entry) {
                const int form = static_cast<int>(random() % 4);
                const std::string latin = form == 2 ? "KEYLATIN" : "POSITION";
                const CString textKey("TEXTKEY");
                const std::u16string units = u"UNITKEY";
                // Spells the name that the chosen form passes, so the expected text does not
                // depend on the key's type.
                const QString key = form == 0   ? QStringLiteral("POSITION")
                                    : form == 1 ? QStringLiteral("UNITKEY")
                                    : form == 2 ? QStringLiteral("KEYLATIN")
                                                : QStringLiteral("TEXTKEY");
                // The same entry for each form of key.
                const auto write = [&](const auto& put) {
                    // The key forms are different types, so the choice cannot be held in one
                    // variable. The callable passed in must be generic and is compiled for all
                    // four, but just one call is made per entry.
                    switch (form) {
                    case 0:
                        put(u"POSITION");
                        break;
                    case 1:
                        put(zumo::record::UnitsKey{units});
                        break;
                    case 2:
                        put(zumo::record::LatinKey{latin});
                        break;
                    default:
                        put(zumo::record::TextKey(textKey));
                        break;
                    }
                };
                const QString head = key + u'=';
                if (nested) {
                    // One draw in four closes the nested record, and closing uses up this turn of
                    // the loop.
                    if (random() % 4 == 0) {
                        writer.EndNested();
                        expected += RECORD_SEPARATOR;
                        nested = false;
                        continue;
                    }
                    const CString value = text();
                    write([&](const auto& k) { writer.NestedString(k, value); });
                    QString stored = value.toQString();
                    // A record separator inside a nested value would end the outer record too
                    // early, so it is stored as the nested one: "a¶b" becomes "a¦b", then "¦" ends
                    // the entry. A "¦" already in the value stays as it is.
                    stored.replace(QChar(RECORD_SEPARATOR), QChar(NESTED_RECORD_SEPARATOR));
                    expected += head + stored + NESTED_RECORD_SEPARATOR;
                    continue;
                }
                switch (random() % 8) {
                case 0: {
                    const CString value = text();
                    write([&](const auto& k) { writer.String(k, value); });
                    // Outside a nested record the value goes in unchanged, even when it holds a
                    // separator.
                    expected += head + value.toQString() + RECORD_SEPARATOR;
                    break;
                }
                case 1: {
                    const int value = number();
                    write([&](const auto& k) { writer.Int(k, value); });
                    expected += head + QString::number(value) + RECORD_SEPARATOR;
                    break;
                }
                case 2: {
                    const bool value = random() % 2 == 0;
                    write([&](const auto& k) { writer.Bool(k, value); });
                    expected += head + (value ? u'1' : u'0') + RECORD_SEPARATOR;
                    break;
                }
                case 3: {
                    // Braces fix the order of the four draws. The sides are unrelated numbers, so
                    // right may be less than left. Four times INT_MIN gives the longest text: 44
                    // characters of numbers plus 5 of brackets and commas.
                    const RECT rect{number(), number(), number(), number()};
                    write([&](const auto& k) { writer.Rect(k, rect); });
                    expected += head + NumberList({rect.left, rect.top, rect.right, rect.bottom}) + RECORD_SEPARATOR;
                    break;
                }
                case 4: {
                    const COLORREF color = RGB(random() % 256, random() % 256, random() % 256);
                    write([&](const auto& k) { writer.Color(k, color); });
                    // The parts appear as decimals in the order red, green, blue: RGB(255, 0, 10)
                    // gives "(255,0,10)".
                    expected +=
                        head + NumberList({GetRValue(color), GetGValue(color), GetBValue(color)}) + RECORD_SEPARATOR;
                    break;
                }
                case 5: {
                    // A value the caller composes in the room it asked for.
                    const int value = number();
                    const BYTE byte = static_cast<BYTE>(random() % 256);
                    // Room for two decimals and the slash between them. Neither key nor separator
                    // is written, so -5 and 200 add just "-5/200" and the next entry follows
                    // directly.
                    char16_t* out = writer.Room(2 * RecordWriter::kDecimalRoom + 1);
                    out = RecordWriter::PutDecimal(out, value);
                    *out++ = u'/';
                    // Advance takes the pointer behind the last unit written, which PutByte
                    // returns, and not a count.
                    writer.Advance(RecordWriter::PutByte(out, byte));
                    expected += QString::number(value) + u'/' + QString::number(byte);
                    break;
                }
                case 6: {
                    // Entries of every kind written with one look for room, the key's form last.
                    const CString value = text();
                    const int decimal = number();
                    const RECT rect{number(), number(), number(), number()};
                    const COLORREF color = RGB(random() % 256, random() % 256, random() % 256);
                    const bool flag = random() % 2 == 0;
                    namespace entry = zumo::record;
                    // Here entry is the namespace alias, which hides the loop counter until the
                    // case ends. The value is used both first and last, so two texts of varying
                    // length surround the entries between them.
                    write([&](const auto& k) {
                        writer.Write(entry::String(u"S", value), entry::Int(u"I", decimal), entry::Rect(u"R", rect),
                                     entry::Color(u"C", color), entry::Bool(u"B", flag), entry::String(k, value));
                    });
                    const QChar separator(RECORD_SEPARATOR);
                    expected +=
                        QStringLiteral("S=") + value.toQString() + separator + QStringLiteral("I=") +
                        QString::number(decimal) + separator + QStringLiteral("R=") +
                        NumberList({rect.left, rect.top, rect.right, rect.bottom}) + separator + QStringLiteral("C=") +
                        NumberList({GetRValue(color), GetGValue(color), GetBValue(color)}) + separator +
                        QStringLiteral("B=") + (flag ? u'1' : u'0') + separator + head + value.toQString() + separator;
                    break;
                }
                default:
                    write([&](const auto& k) { writer.BeginNested(k); });
                    // Only the key and '=' are written now; the separator that ends the outer
                    // entry comes with EndNested.
                    expected += head;
                    nested = true;
                    break;
                }
            }
        }
        ASSERT_EQ(record.toQString(), expected) << "round " << round;
        ASSERT_EQ(record.Units()[record.GetLength()], u'\0'); // the zero QString keeps behind the units
        if (round % 3 == 0) {
            EXPECT_EQ(copy, CString("HEAD=1¶"));
        }
    }
}

// A writer that wrote nothing leaves the record as it was, its room unused.
TEST(RecordWriter, AWriterWithoutEntriesLeavesTheRecord)
{
    CString record("A=1¶");
    record.Preallocate(100);
    {
        RecordWriter writer(record);
    }
    EXPECT_EQ(record, CString("A=1¶"));
    {
        RecordWriter writer(record);
        // Without a call to Advance the requested units must not count towards the record's
        // length.
        writer.Room(50); // asked for, not used
    }
    EXPECT_EQ(record, CString("A=1¶"));
    EXPECT_EQ(record.Units()[record.GetLength()], u'\0');
}

} // namespace
