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

// "(a,b,...)" of decimal numbers; PutDecimal's slack applies behind the end.
char16_t* PutNumberList(char16_t* out, std::initializer_list<int> numbers)
{
    char16_t separator = u'(';
    for (const int number : numbers) {
        *out++ = separator;
        separator = u',';
        out = PutDecimal(out, number);
    }
    *out++ = u')';
    return out;
}

char16_t* PutRect(char16_t* out, const RECT& rect)
{
    return PutNumberList(out, {rect.left, rect.top, rect.right, rect.bottom});
}

char16_t* PutColor(char16_t* out, COLORREF color)
{
    return PutNumberList(out, {int(GetRValue(color)), int(GetGValue(color)), int(GetBValue(color))});
}

// The room a value of numbers takes at most, with the separator around it: "=(a,b,c,d)" and the
// record separator take 51 units, and PutDecimal may write 3 behind the last number.
constexpr int kNumbersRoom = 56;

// Appends what `put` writes (at most kNumbersRoom units, slack included): room taken once, the text
// then ends where `put` ended.
template <class Put> void AppendNumbers(CString& text, Put put)
{
    text.EndAppendAt(put(text.AppendRoom(kNumbersRoom)));
}

void AppendRect(CString& text, const RECT& rect)
{
    AppendNumbers(text, [&rect](char16_t* out) { return PutRect(out, rect); });
}

void AppendColor(CString& text, COLORREF color)
{
    AppendNumbers(text, [color](char16_t* out) { return PutColor(out, color); });
}

} // namespace

void AppendDecimal(CString& text, int value)
{
    AppendNumbers(text, [value](char16_t* out) { return PutDecimal(out, value); });
}

namespace {

// An entry's key: ASCII, appended one code unit per byte.
struct LatinKey {
    std::string_view text;
    int Length() const { return static_cast<int>(text.size()); }
    char16_t* CopyTo(char16_t* out) const { return CString::CopyLatin1(text, out); }
};

// An entry's key given as a text. Its length is taken when it is made, before the record grows, and
// its units are read after: a key that is the record itself is copied as it stood.
struct TextKey {
    explicit TextKey(const CString& key) : text(key), length(key.GetLength()) {}
    const CString& text;
    int length;
    int Length() const { return length; }
    char16_t* CopyTo(char16_t* out) const { return std::copy_n(text.Units(), length, out); }
};

// "KEY=value" and the separator in one step. With `nested` a RECORD_SEPARATOR inside the value
// becomes NESTED_RECORD_SEPARATOR.
template <class Key> void AddString(CString& record, const Key& key, const CString& value, WCHAR separator, bool nested)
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

// "KEY=", what `put` writes (at most kNumbersRoom - 2 units, slack included) and the separator,
// written straight into the record.
template <class Key, class Put> void AddNumbers(CString& record, const Key& key, Put put)
{
    char16_t* out = key.CopyTo(record.AppendRoom(key.Length() + kNumbersRoom));
    *out++ = u'=';
    out = put(out);
    *out++ = RECORD_SEPARATOR;
    record.EndAppendAt(out);
}

template <class Key> void AddInt(CString& record, const Key& key, int value)
{
    AddNumbers(record, key, [value](char16_t* out) { return PutDecimal(out, value); });
}

// "KEY=1" or "KEY=0" and the separator.
template <class Key> void AddBool(CString& record, const Key& key, bool value)
{
    char16_t* out = key.CopyTo(record.AppendRoom(key.Length() + 3));
    out[0] = u'=';
    out[1] = value ? u'1' : u'0';
    out[2] = RECORD_SEPARATOR;
}

template <class Key> void AddRect(CString& record, const Key& key, const RECT& rect)
{
    AddNumbers(record, key, [&rect](char16_t* out) { return PutRect(out, rect); });
}

template <class Key> void AddColor(CString& record, const Key& key, COLORREF color)
{
    AddNumbers(record, key, [color](char16_t* out) { return PutColor(out, color); });
}

} // namespace

void AddRecordKey(CString& keyList, const CString& key)
{
    keyList += key;
    keyList += RECORD_SEPARATOR;
}

void AddRecordString(CString& record, const CString& key, const CString& value)
{
    AddString(record, TextKey(key), value, RECORD_SEPARATOR, false);
}

void AddRecordInt(CString& record, const CString& key, int value)
{
    AddInt(record, TextKey(key), value);
}

void AddRecordBool(CString& record, const CString& key, bool value)
{
    AddBool(record, TextKey(key), value);
}

void AddRecordRect(CString& record, const CString& key, const RECT& rect)
{
    AddRect(record, TextKey(key), rect);
}

void AddRecordColor(CString& record, const CString& key, COLORREF color)
{
    AddColor(record, TextKey(key), color);
}

namespace zumo::record {

void AddString(CString& record, std::string_view key, const CString& value)
{
    ::AddString(record, LatinKey{key}, value, RECORD_SEPARATOR, false);
}

void AddNestedString(CString& record, std::string_view key, const CString& value)
{
    ::AddString(record, LatinKey{key}, value, NESTED_RECORD_SEPARATOR, true);
}

void AddInt(CString& record, std::string_view key, int value)
{
    ::AddInt(record, LatinKey{key}, value);
}

void AddBool(CString& record, std::string_view key, bool value)
{
    ::AddBool(record, LatinKey{key}, value);
}

void AddRect(CString& record, std::string_view key, const RECT& rect)
{
    ::AddRect(record, LatinKey{key}, rect);
}

void AddColor(CString& record, std::string_view key, COLORREF color)
{
    ::AddColor(record, LatinKey{key}, color);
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
