/*
 * Appends, finds, replaces and reads the KEY=value entries of settings records held as text. The
 * functions that append an entry hand it to a short-lived RecordWriter, while readers and setters
 * locate theirs through FindRecordKey. The typed readers take the value from GetRecordString and
 * parse it, rectangles and colours number by number with TakeListInt. NextRecordEntry instead
 * walks a record in order, without looking for a given key.
 */
#include "Record.h"

#include "RecordWriter.h"
#include "StringHelpers.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

bool IsLeadingWhite(WCHAR ch)
{
    // Only the ASCII blanks count: a number behind a no-break space reads as 0.
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

// A key stands at the start of the record, right after a separator, or as the first key of a record
// nested behind "LINK=" where that entry's own key stands at the start or right after a separator.
bool IsKeyPlace(const CString& record, int at)
{
    const auto afterSeparator = [&record](int position) {
        return position == 0 || record[position - 1] == RECORD_SEPARATOR ||
               record[position - 1] == NESTED_RECORD_SEPARATOR;
    };
    if (afterSeparator(at))
        return true;
    // In "LINK=A=1" the key A stands at 5 and "LINK=" at 0, a key place, so A is accepted. In
    // "XLINK=A=1" the link text stands behind "X", so A is not.
    constexpr std::u16string_view link = u"LINK=";
    const int linkAt = at - static_cast<int>(link.size());
    return linkAt >= 0 && QStringView(record.toQString()).sliced(linkAt, qsizetype(link.size())) == QStringView(link) &&
           afterSeparator(linkAt);
}

} // namespace

int FindRecordKey(const CString& record, const CString& key)
{
    // "KEY=" is looked for where the record holds it, without a text made of it.
    const QStringView text(record.toQString());
    const QStringView wanted(key.toQString());
    const qsizetype last = text.size() - wanted.size() - 1; // the last place "KEY=" can start
    // The bound keeps the test for "=" inside the text. A rejected hit moves the search on by one
    // unit: with separators behind both entries of AB=1 and B=2, the B at 1 is passed over and the
    // one at 5 is found.
    for (qsizetype at = text.indexOf(wanted); at >= 0 && at <= last; at = text.indexOf(wanted, at + 1))
        if (text[at + wanted.size()] == u'=' && IsKeyPlace(record, static_cast<int>(at)))
            return static_cast<int>(at);
    return -1;
}

void AppendDecimal(CString& text, int value)
{
    RecordWriter writer(text);
    writer.Advance(RecordWriter::PutDecimal(writer.Room(RecordWriter::kDecimalRoom), value));
}

// Each writer is a RecordWriter of one entry.
using zumo::record::LatinKey;
using zumo::record::TextKey;

void AddRecordKey(CString& keyList, const CString& key)
{
    keyList += key;
    keyList += RECORD_SEPARATOR;
}

void AddRecordString(CString& record, const CString& key, const CString& value)
{
    // The temporary writer is gone when this statement ends, and its destructor sets the record's
    // length, so the record can be read again at once.
    RecordWriter(record).String(TextKey(key), value);
}

void AddRecordInt(CString& record, const CString& key, int value)
{
    RecordWriter(record).Int(TextKey(key), value);
}

void AddRecordBool(CString& record, const CString& key, bool value)
{
    RecordWriter(record).Bool(TextKey(key), value);
}

void AddRecordRect(CString& record, const CString& key, const RECT& rect)
{
    RecordWriter(record).Rect(TextKey(key), rect);
}

void AddRecordColor(CString& record, const CString& key, COLORREF color)
{
    RecordWriter(record).Color(TextKey(key), color);
}

namespace zumo::record {

void AddString(CString& record, std::string_view key, const CString& value)
{
    // LatinKey refers to the caller's bytes and widens them straight into the record, so no
    // CString is made for the key.
    RecordWriter(record).String(LatinKey{key}, value);
}

void AddNestedString(CString& record, std::string_view key, const CString& value)
{
    RecordWriter(record).NestedString(LatinKey{key}, value);
}

void AddInt(CString& record, std::string_view key, int value)
{
    RecordWriter(record).Int(LatinKey{key}, value);
}

void AddBool(CString& record, std::string_view key, bool value)
{
    RecordWriter(record).Bool(LatinKey{key}, value);
}

void AddRect(CString& record, std::string_view key, const RECT& rect)
{
    RecordWriter(record).Rect(LatinKey{key}, rect);
}

void AddColor(CString& record, std::string_view key, COLORREF color)
{
    RecordWriter(record).Color(LatinKey{key}, color);
}

} // namespace zumo::record

CString IntToString(int value)
{
    CString text;
    AppendDecimal(text, value);
    return text;
}

CString BoolToString(bool value)
{
    return value ? CString("1") : CString("0");
}

CString RectToString(const RECT& rect)
{
    CString text;
    RecordWriter writer(text);
    writer.Advance(RecordWriter::PutRect(writer.Room(RecordWriter::kNumbersRoom), rect));
    return text;
}

CString ColorToString(COLORREF color)
{
    CString text;
    RecordWriter writer(text);
    writer.Advance(RecordWriter::PutColor(writer.Room(RecordWriter::kNumbersRoom), color));
    return text;
}

int ParseLeadingInt(const CString& text)
{
    const int length = text.GetLength();
    int i = 0;
    while (i < length && IsLeadingWhite(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < length && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
        // Held at 2147483648 after each digit, the value cannot overflow however many digits
        // follow. That is one above INT_MAX so that "-2147483648" still gives INT_MIN; without a
        // minus sign the test below brings it down to INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

void SetRecordString(CString& record, const CString& key, const CString& value)
{
    const int at = FindRecordKey(record, key);
    if (at < 0)
        return;
    const CString search = key + u'=';
    const int end = record.Find(RECORD_SEPARATOR, at + search.GetLength());
    // An entry without its closing separator is left as it is, though GetRecordString does read
    // such an entry.
    if (end < 0)
        return;
    record = record.Left(at) + search + value + record.Mid(end);
}

void SetRecordRect(CString& record, const CString& key, const RECT& rect)
{
    SetRecordString(record, key, RectToString(rect));
}

CString GetRecordString(const CString& record, const CString& key, const CString& defaultValue)
{
    const int at = FindRecordKey(record, key);
    if (at < 0)
        return defaultValue;
    const int start = at + key.GetLength() + 1;
    const int end = record.Find(RECORD_SEPARATOR, start);
    // Only RECORD_SEPARATOR ends the value, so the record nested behind "LINK=" comes back whole.
    // A last entry without a separator runs to the end of the text.
    return end < 0 ? record.Mid(start) : record.Mid(start, end - start);
}

int GetRecordInt(const CString& record, const CString& key, int defaultValue)
{
    const CString value = GetRecordString(record, key, CString());
    // An empty value counts as a missing key, but a text without a leading number gives 0, not the
    // default.
    return value.IsEmpty() ? defaultValue : ParseLeadingInt(value);
}

bool GetRecordBool(const CString& record, const CString& key, bool defaultValue)
{
    const CString value = GetRecordString(record, key, CString());
    return value.IsEmpty() ? defaultValue : ParseLeadingInt(value) != 0;
}

RECT GetRecordRect(const CString& record, const CString& key, const RECT& defaultRect)
{
    const CString value = GetRecordString(record, key, CString());
    // Nine characters is the length of "(0,0,0,0)", the shortest form with all four numbers.
    if (value.GetLength() < 9)
        return RECT{};
    CString list = value.Mid(1);
    const auto next = [&list] {
        int number = 0;
        TakeListInt(list, number);
        return std::clamp(number, -kMaxCoordinate, kMaxCoordinate);
    };
    RECT rect;
    rect.left = next();
    rect.top = next();
    rect.right = next();
    rect.bottom = next();
    // Left and top are settled first because right and bottom may be derived from them:
    // "(-5,10,-1,-1)" becomes left 0, top 10, right 20, bottom 30. The clamp in next keeps these
    // sums from overflowing.
    if (rect.left < 0)
        rect.left = 0;
    if (rect.top < 0)
        rect.top = 0;
    if (rect.right < 0)
        rect.right = rect.left + 20;
    if (rect.bottom < 0)
        rect.bottom = rect.top + 20;
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return defaultRect;
    return rect;
}

COLORREF GetRecordColor(const CString& record, const CString& key, COLORREF defaultColor)
{
    const CString value = GetRecordString(record, key, CString());
    // Seven characters is the length of "(0,0,0)".
    if (value.GetLength() < 7)
        return defaultColor;
    CString list = value.Mid(1);
    int red = 0;
    int green = 0;
    int blue = 0;
    TakeListInt(list, red);
    TakeListInt(list, green);
    TakeListInt(list, blue);
    // Each number keeps its low eight bits: 256 gives 0 and -1 gives 255.
    return RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

bool TakeRecordEntry(CString& record, CString& key, CString& value)
{
    int position = 0;
    const bool hasKey = NextRecordEntry(record, position, key, value);
    // An entry without a key is removed too, though the result is false; the record stays
    // unchanged only when it holds no separator.
    if (position > 0)
        record = record.Mid(position);
    return hasKey;
}

bool NextRecordEntry(const CString& record, int& position, CString& key, CString& value)
{
    key.Empty();
    value.Empty();
    const int end = record.Find(RECORD_SEPARATOR, position);
    if (end < 0)
        return false;
    const int equals = record.Find(u'=', position);
    // The first "=" must lie inside this entry and behind at least one key character; one found
    // past the separator belongs to a later entry. Further "=" characters stay in the value.
    if (equals > position && equals < end) {
        key = record.Mid(position, equals - position);
        value = record.Mid(equals + 1, end - equals - 1);
    }
    position = end + 1;
    return !key.IsEmpty();
}

bool TakeListToken(CString& text, CString& token)
{
    token.Empty();
    if (SplitAtFirst(token, text, ","))
        return true;
    // The last number has no comma behind it, so the bracket ends it, and whatever follows the
    // bracket is dropped.
    const int close = text.Find(u')');
    if (close >= 0) {
        token = text.Left(close);
        text.Empty();
        return true;
    }
    return false;
}

bool TakeListInt(CString& text, int& value)
{
    value = 0;
    CString token;
    if (!TakeListToken(text, token))
        return false;
    // An empty item, as between the commas of "1,,3", is taken successfully as 0.
    if (!token.IsEmpty())
        value = ParseLeadingInt(token);
    return true;
}

void ReplaceChar(CString& text, WCHAR from, WCHAR to)
{
    text.Replace(from, to);
}
