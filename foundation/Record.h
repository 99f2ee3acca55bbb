// Settings records: texts of KEY=value entries, each followed by the record separator.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <climits>
#include <string_view>

// Ends every entry of a record and every key of a key list.
constexpr WCHAR RECORD_SEPARATOR = u'\u00B6';
// Takes the place of RECORD_SEPARATOR inside a record stored as the value of another record.
constexpr WCHAR NESTED_RECORD_SEPARATOR = u'\u00A6';

// Writers: each appends one entry at the end of the record.
void AddRecordKey(CString& keyList, const CString& key);
void AddRecordString(CString& record, const CString& key, const CString& value);
void AddRecordInt(CString& record, const CString& key, int value);
void AddRecordBool(CString& record, const CString& key, bool value);
void AddRecordRect(CString& record, const CString& key, const RECT& rect);
void AddRecordColor(CString& record, const CString& key, COLORREF color);
// The same writers for an ASCII key, appended one code unit per byte.
namespace zumo::record {
void AddString(CString& record, std::string_view key, const CString& value);
void AddInt(CString& record, std::string_view key, int value);
void AddBool(CString& record, std::string_view key, bool value);
void AddRect(CString& record, std::string_view key, const RECT& rect);
void AddColor(CString& record, std::string_view key, COLORREF color);
void AddNestedString(CString& record, std::string_view key, const CString& value);
} // namespace zumo::record
// A key given as a literal: inlined here, its length is known when the program is compiled.
inline void AddRecordKey(CString& keyList, const char* key)
{
    keyList.AppendLatin1(key);
    keyList += RECORD_SEPARATOR;
}
inline void AddRecordString(CString& record, const char* key, const CString& value)
{
    zumo::record::AddString(record, key, value);
}
inline void AddRecordInt(CString& record, const char* key, int value)
{
    zumo::record::AddInt(record, key, value);
}
inline void AddRecordBool(CString& record, const char* key, bool value)
{
    zumo::record::AddBool(record, key, value);
}
inline void AddRecordRect(CString& record, const char* key, const RECT& rect)
{
    zumo::record::AddRect(record, key, rect);
}
inline void AddRecordColor(CString& record, const char* key, COLORREF color)
{
    zumo::record::AddColor(record, key, color);
}

// The string writer for a record nested in the value of another record's entry: the entry ends with
// NESTED_RECORD_SEPARATOR, and a RECORD_SEPARATOR inside the value becomes NESTED_RECORD_SEPARATOR.
// Entries so written, behind "KEY=" and followed by RECORD_SEPARATOR, give what AddRecordString
// gives for KEY and the nested record built with AddRecordString and then passed through
// ReplaceChar(nested, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR).
inline void AddNestedRecordString(CString& record, const char* key, const CString& value)
{
    zumo::record::AddNestedString(record, key, value);
}

// The largest coordinate a rectangle read from a record keeps (larger ones are clamped to it, smaller
// ones to its negative): sums and differences of two coordinates stay in the int range.
constexpr int kMaxCoordinate = INT_MAX / 2;

// Appends a number as "%d" writes it (for values built straight into a record).
void AppendDecimal(CString& text, int value);

// Value forms: "%d", "1"/"0", "(left,top,right,bottom)", "(red,green,blue)".
CString IntToString(int value);
CString BoolToString(bool value);
CString RectToString(const RECT& rect);
CString ColorToString(COLORREF color);

// A leading decimal number: white space, an optional sign, digits up to the first other character;
// no digits give 0, values beyond the int range saturate.
int ParseLeadingInt(const CString& text);

// Where the entry of a key starts: the first "KEY=" at the start of the record, right after U+00B6 or
// U+00A6, or right after a "LINK=" entry's "=" (the first key of its nested record); -1 when there
// is none. A text inside a value can hold "KEY=" but no separator, so it never reads as an entry.
int FindRecordKey(const CString& record, const CString& key);

// Replace the value of an existing entry in place (found as FindRecordKey finds it); a missing key
// leaves the record unchanged.
void SetRecordString(CString& record, const CString& key, const CString& value);
void SetRecordRect(CString& record, const CString& key, const RECT& rect);

// Readers. An entry is found as FindRecordKey finds it.
CString GetRecordString(const CString& record, const CString& key, const CString& defaultValue);
int GetRecordInt(const CString& record, const CString& key, int defaultValue);
bool GetRecordBool(const CString& record, const CString& key, bool defaultValue);
RECT GetRecordRect(const CString& record, const CString& key, const RECT& defaultRect);
COLORREF GetRecordColor(const CString& record, const CString& key, COLORREF defaultColor);

// Removes the first entry from the record; true when it had a key.
bool TakeRecordEntry(CString& record, CString& key, CString& value);
// The same walk without changing the record: reads the entry at `position` and moves `position`
// behind its separator (it stays when no separator follows).
bool NextRecordEntry(const CString& record, int& position, CString& key, CString& value);

// The next item of a parenthesised, comma-separated number list.
bool TakeListToken(CString& text, CString& token);
bool TakeListInt(CString& text, int& value);

// Every occurrence of one character becomes the other.
void ReplaceChar(CString& text, WCHAR from, WCHAR to);
