#include "Record.h"

#include "StringHelpers.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace {

bool IsLeadingWhite(WCHAR ch)
{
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
    static const CString link("LINK=");
    const int linkAt = at - link.GetLength();
    return linkAt >= 0 && record.Mid(linkAt, link.GetLength()) == link && afterSeparator(linkAt);
}

} // namespace

int FindRecordKey(const CString& record, const CString& key)
{
    const CString search = key + u'=';
    for (int at = record.Find(search); at >= 0; at = record.Find(search, at + 1))
        if (IsKeyPlace(record, at))
            return at;
    return -1;
}

namespace {

// The numbers 0..999 as "%d" writes them, each padded to four units so that it is copied in one step.
struct SmallNumber {
    char16_t units[4];
    int length;
};

constexpr std::array<SmallNumber, 1000> kSmallNumbers = [] {
    std::array<SmallNumber, 1000> numbers{};
    for (int n = 0; n < 1000; ++n) {
        SmallNumber& number = numbers[static_cast<std::size_t>(n)];
        number.length = n < 10 ? 1 : n < 100 ? 2 : 3;
        for (int at = number.length - 1, rest = n; at >= 0; --at, rest /= 10)
            number.units[at] = static_cast<char16_t>(u'0' + rest % 10);
    }
    return numbers;
}();

// Writes `value` as "%d" writes it and gives the end; the magnitude is taken unsigned, so INT_MIN
// has one too. Up to three units behind the end may be overwritten: `out` needs room for 4 more
// than the number takes.
char16_t* PutDecimal(char16_t* out, int value)
{
    unsigned magnitude = static_cast<unsigned>(value);
    if (value < 0) {
        *out++ = u'-';
        magnitude = 0u - magnitude;
    }
    if (magnitude < kSmallNumbers.size()) {
        const SmallNumber& number = kSmallNumbers[magnitude];
        std::memcpy(out, number.units, sizeof number.units);
        return out + number.length;
    }
    int digits = 1;
    for (unsigned rest = magnitude; rest >= 10; rest /= 10)
        ++digits;
    char16_t* const end = out + digits;
    char16_t* digit = end;
    do {
        *--digit = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return end;
}

// Code units built on the stack and appended in one step: a value, or an entry's tail after its key
// ("=" included). Numbers take at most 11 units each; the longest tail, "=(a,b,c,d)" and the
// separator, takes 51 and leaves the room PutDecimal may overwrite.
class UnitBuffer {
public:
    UnitBuffer() = default;
    UnitBuffer(const UnitBuffer&) = delete; // m_end points into the buffer itself
    UnitBuffer& operator=(const UnitBuffer&) = delete;
    void Add(char16_t unit) { *m_end++ = unit; }
    void AddDecimal(int value) { m_end = PutDecimal(m_end, value); }
    // "(a,b,...)" of decimal numbers (at most four).
    void AddNumberList(std::initializer_list<int> numbers)
    {
        char16_t* out = m_end;
        char separator = '(';
        for (const int number : numbers) {
            *out++ = static_cast<char16_t>(separator);
            separator = ',';
            out = PutDecimal(out, number);
        }
        *out++ = u')';
        m_end = out;
    }
    int Size() const { return static_cast<int>(m_end - m_units); }
    char16_t* CopyTo(char16_t* out) const { return std::copy_n(m_units, Size(), out); }
    void AppendTo(CString& text) const { CopyTo(text.AppendRoom(Size())); }

private:
    char16_t m_units[64];
    char16_t* m_end = m_units;
};

void AppendRect(CString& text, const RECT& rect)
{
    UnitBuffer units;
    units.AddNumberList({rect.left, rect.top, rect.right, rect.bottom});
    units.AppendTo(text);
}

void AppendColor(CString& text, COLORREF color)
{
    UnitBuffer units;
    units.AddNumberList({int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color))});
    units.AppendTo(text);
}

} // namespace

void AppendDecimal(CString& text, int value)
{
    UnitBuffer units;
    units.AddDecimal(value);
    units.AppendTo(text);
}

namespace {

// An entry's key: an ASCII literal, appended one code unit per byte, or a text. Its length is taken
// when it is made, before the record grows: a key that is the record itself is copied as it stood.
class Key {
public:
    Key(const char* literal) : m_literal(literal), m_length(static_cast<int>(m_literal.size())) {}
    Key(const CString& text) : m_text(&text), m_length(text.GetLength()) {}
    int Length() const { return m_length; }
    // Writes the key to `out` (in a grown record the units of the key stand where they stood).
    char16_t* CopyTo(char16_t* out) const
    {
        if (!m_text)
            return CString::CopyLatin1(m_literal, out);
        return std::copy_n(m_text->Units(), m_length, out);
    }

private:
    std::string_view m_literal;
    const CString* m_text = nullptr;
    int m_length;
};

// "KEY" and the tail: the start of every entry, appended in one step.
void AppendKey(CString& record, const Key& key, const UnitBuffer& tail)
{
    tail.CopyTo(key.CopyTo(record.AppendRoom(key.Length() + tail.Size())));
}

// "=", the value and the separator: an entry's tail after its key.
class Tail : public UnitBuffer {
public:
    Tail() { Add(u'='); }
    void AddSeparator() { Add(RECORD_SEPARATOR); }
};

// "KEY=value" and the separator in one step. With `nested` a RECORD_SEPARATOR inside the value
// becomes NESTED_RECORD_SEPARATOR.
void AddString(CString& record, const Key& key, const CString& value, WCHAR separator, bool nested)
{
    const int keyLength = key.Length();
    const int valueLength = value.GetLength();
    char16_t* out = record.AppendRoom(keyLength + valueLength + 2);
    out = key.CopyTo(out);
    *out++ = u'=';
    // Read after the record grew: a value that is the record itself is read where it now stands.
    if (nested)
        out = CString::CopyReplacing(value.Units(), valueLength, out, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
    else
        out = std::copy_n(value.Units(), valueLength, out);
    *out = separator;
}

void AddInt(CString& record, const Key& key, int value)
{
    Tail tail;
    tail.AddDecimal(value);
    tail.AddSeparator();
    AppendKey(record, key, tail);
}

void AddRect(CString& record, const Key& key, const RECT& rect)
{
    Tail tail;
    tail.AddNumberList({rect.left, rect.top, rect.right, rect.bottom});
    tail.AddSeparator();
    AppendKey(record, key, tail);
}

void AddColor(CString& record, const Key& key, COLORREF color)
{
    Tail tail;
    tail.AddNumberList({int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color))});
    tail.AddSeparator();
    AppendKey(record, key, tail);
}

} // namespace

void AddRecordKey(CString& keyList, const CString& key)
{
    keyList += key;
    keyList += RECORD_SEPARATOR;
}

void AddRecordKey(CString& keyList, const char* key)
{
    keyList.AppendLatin1(key);
    keyList += RECORD_SEPARATOR;
}

void AddRecordString(CString& record, const CString& key, const CString& value)
{
    AddString(record, key, value, RECORD_SEPARATOR, false);
}

void AddRecordString(CString& record, const char* key, const CString& value)
{
    AddString(record, key, value, RECORD_SEPARATOR, false);
}

void AddNestedRecordString(CString& record, const char* key, const CString& value)
{
    AddString(record, key, value, NESTED_RECORD_SEPARATOR, true);
}

void AddRecordInt(CString& record, const CString& key, int value)
{
    AddInt(record, key, value);
}

void AddRecordInt(CString& record, const char* key, int value)
{
    AddInt(record, key, value);
}

void AddRecordBool(CString& record, const CString& key, bool value)
{
    AddInt(record, key, value ? 1 : 0);
}

void AddRecordBool(CString& record, const char* key, bool value)
{
    AddInt(record, key, value ? 1 : 0);
}

void AddRecordRect(CString& record, const CString& key, const RECT& rect)
{
    AddRect(record, key, rect);
}

void AddRecordRect(CString& record, const char* key, const RECT& rect)
{
    AddRect(record, key, rect);
}

void AddRecordColor(CString& record, const CString& key, COLORREF color)
{
    AddColor(record, key, color);
}

void AddRecordColor(CString& record, const char* key, COLORREF color)
{
    AddColor(record, key, color);
}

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
    AppendRect(text, rect);
    return text;
}

CString ColorToString(COLORREF color)
{
    CString text;
    AppendColor(text, color);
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
    return end < 0 ? record.Mid(start) : record.Mid(start, end - start);
}

int GetRecordInt(const CString& record, const CString& key, int defaultValue)
{
    const CString value = GetRecordString(record, key, CString());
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
    if (value.GetLength() < 7)
        return defaultColor;
    CString list = value.Mid(1);
    int red = 0;
    int green = 0;
    int blue = 0;
    TakeListInt(list, red);
    TakeListInt(list, green);
    TakeListInt(list, blue);
    return RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

bool TakeRecordEntry(CString& record, CString& key, CString& value)
{
    int position = 0;
    const bool hasKey = NextRecordEntry(record, position, key, value);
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
    if (!token.IsEmpty())
        value = ParseLeadingInt(token);
    return true;
}

void ReplaceChar(CString& text, WCHAR from, WCHAR to)
{
    text.Replace(from, to);
}
