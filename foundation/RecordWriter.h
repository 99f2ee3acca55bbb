// RecordWriter: appends the entries of a settings record (Record.h) straight into room taken from
// the record, so that building a record copies each key and value once and asks for room seldom.
//
// Rules callers rely on:
// - The entries are the ones Record.h's writers append for the same keys and values, byte for byte
//   (AddRecordString and the rest are writers of one entry).
// - Room is taken from the record when the first entry is written: the room the record's text holds
//   beyond its end (Preallocate), or more where an entry does not fit. Until the writer is gone the
//   record's length counts that room: nobody else reads or changes the record meanwhile, and no key
//   or value given to the writer is the record itself, except for the first entry (or the entries
//   of the first Write), whose value's length is read before any room is taken.
// - Write takes the entries of a record of known keys (zumo::record::String, Int, ...) and looks
//   for room once for all of them; each single-entry member is Write of one entry.
// - A literal key is given as a UTF-16 literal (u"POSITION"): its units and length are known when
//   the program is compiled, so the writer copies them without widening. Keys are ASCII, without
//   "=" or a separator.
#pragma once

#include "Record.h"

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace zumo::record {

// A key given as a UTF-16 literal (N counts its zero).
template <std::size_t N> struct LiteralKey {
    const char16_t (&units)[N];
    static constexpr int Length() { return static_cast<int>(N - 1); }
    char16_t* CopyTo(char16_t* out) const
    {
        std::memcpy(out, units, (N - 1) * sizeof(char16_t));
        return out + (N - 1);
    }
};

// A key given as UTF-16 units whose length is known only when the program runs.
struct UnitsKey {
    std::u16string_view units;
    int Length() const { return static_cast<int>(units.size()); }
    char16_t* CopyTo(char16_t* out) const { return CString::CopyUnits(units.data(), Length(), out); }
};

// A key given as an 8-bit ASCII text, widened one code unit per byte.
struct LatinKey {
    std::string_view text;
    int Length() const { return static_cast<int>(text.size()); }
    char16_t* CopyTo(char16_t* out) const { return CString::CopyLatin1(text, out); }
};

// A key given as a text. Its length is taken when it is made, its units are read when it is copied.
struct TextKey {
    explicit TextKey(const CString& key) : text(key), length(key.GetLength()) {}
    const CString& text;
    int length;
    int Length() const { return length; }
    char16_t* CopyTo(char16_t* out) const { return CString::CopyUnits(text.Units(), length, out); }
};

// What the writer asks of a key: its length in units, and its units copied (giving the end of the copy).
template <class Key>
concept RecordKey = std::is_same_v<decltype(std::declval<const Key&>().Length()), int> &&
    std::is_same_v<decltype(std::declval<const Key&>().CopyTo(nullptr)), char16_t*>;

namespace detail {
// The numbers 0..999 as "%d" writes them, each padded to four units so that it is copied in one step.
struct SmallNumber {
    char16_t units[4];
    int length;
};
extern const std::array<SmallNumber, 1000> kSmallNumbers;
// A number of 1000 or more as "%d" writes it.
char16_t* PutLargeDecimal(char16_t* out, unsigned magnitude);
} // namespace detail

} // namespace zumo::record

namespace zumo::record {
template <class Entry>
concept RecordEntry = requires(const Entry& entry, char16_t* out)
{
    {
        entry.Room()
        } -> std::same_as<int>;
    {
        entry.WriteTo(out)
        } -> std::same_as<char16_t*>;
};
} // namespace zumo::record

class RecordWriter {
public:
    // The room a value of numbers takes at most, with the "=" before it and the separator behind it:
    // "=(a,b,c,d)" and the separator take 51 units, and PutDecimal may write 3 more behind the last number.
    static constexpr int kNumbersRoom = 56;
    // The units PutDecimal writes at most, its slack included.
    static constexpr int kDecimalRoom = 11 + 3;

    // Appends behind the text `record` holds now.
    explicit RecordWriter(CString& record) : m_record(record) {}
    // The record ends behind the last entry written; the room not used stays reserved.
    ~RecordWriter()
    {
        if (m_out)
            m_record.EndAppendAt(m_out);
    }
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Entries made by zumo::record::String, Int and the others (below), written in their order with
    // one look for room for all of them: a record of known keys asks once. The lengths of the values
    // are read when the entries are made, their units once the room is taken.
    template <zumo::record::RecordEntry... Entry> [[gnu::always_inline]] void Write(const Entry&... entries)
    {
        char16_t* out = Room((entries.Room() + ...));
        ((out = entries.WriteTo(out)), ...);
        m_out = out;
    }

    // Single entries, each what Write gives for the one entry zumo::record::String (Int, Bool, ...)
    // makes; the key of any form (RecordKey) or a UTF-16 literal.
    // "KEY=value" and the separator.
    template <class Key> void String(const Key& key, const CString& value);
    // The same for an entry of a record nested in the value of another entry (BeginNested): the
    // entry ends with NESTED_RECORD_SEPARATOR, and a RECORD_SEPARATOR inside the value becomes
    // NESTED_RECORD_SEPARATOR.
    template <class Key> void NestedString(const Key& key, const CString& value);
    // "KEY=" of an entry whose value is a nested record: its entries follow (NestedString), then
    // EndNested writes the separator that ends the entry.
    template <zumo::record::RecordKey Key> void BeginNested(const Key& key)
    {
        char16_t* out = key.CopyTo(Room(key.Length() + 1));
        *out++ = u'=';
        m_out = out;
    }
    void EndNested()
    {
        char16_t* out = Room(1);
        *out++ = RECORD_SEPARATOR;
        m_out = out;
    }
    // "KEY=" and the number as "%d" writes it.
    template <class Key> void Int(const Key& key, int value);
    // "KEY=1" or "KEY=0".
    template <class Key> void Bool(const Key& key, bool value);
    // "KEY=(left,top,right,bottom)".
    template <class Key> void Rect(const Key& key, const RECT& rect);
    // "KEY=(red,green,blue)".
    template <class Key> void Color(const Key& key, COLORREF color);

    // BeginNested for a literal key.
    template <std::size_t N> void BeginNested(const char16_t (&key)[N])
    {
        BeginNested(zumo::record::LiteralKey<N>{key});
    }

    // For a value the caller composes: room for `count` more units behind the last entry (valid
    // until the next call of the writer); the caller writes at most `count` units there and hands
    // where it ended to Advance.
    char16_t* Room(int count)
    {
        if (m_end - m_out < count)
            Grow(count);
        return m_out;
    }
    void Advance(char16_t* end) { m_out = end; }

    // Writers of value pieces: each writes at `out` and gives the end of what it wrote.
    // A number as "%d" writes it; up to three units behind the end may be overwritten too
    // (kDecimalRoom units in all).
    static char16_t* PutDecimal(char16_t* out, int value)
    {
        // The magnitude is taken unsigned, so INT_MIN has one too.
        unsigned magnitude = static_cast<unsigned>(value);
        if (value < 0) {
            *out++ = u'-';
            magnitude = 0u - magnitude;
        }
        if (magnitude >= zumo::record::detail::kSmallNumbers.size())
            return zumo::record::detail::PutLargeDecimal(out, magnitude);
        const zumo::record::detail::SmallNumber& number = zumo::record::detail::kSmallNumbers[magnitude];
        std::memcpy(out, number.units, sizeof number.units);
        return out + number.length;
    }
    // A number 0..255 as "%d" writes it, with PutDecimal's slack.
    static char16_t* PutByte(char16_t* out, BYTE value)
    {
        const zumo::record::detail::SmallNumber& number = zumo::record::detail::kSmallNumbers[value];
        std::memcpy(out, number.units, sizeof number.units);
        return out + number.length;
    }
    // "(left,top,right,bottom)" and "(red,green,blue)", numbers as "%d" writes them; PutDecimal's
    // slack applies behind the end.
    // Both inline, the numbers one after another: nearly every object of a page writes a rectangle
    // and its colours.
    static char16_t* PutRect(char16_t* out, const RECT& rect)
    {
        *out = u'(';
        out = PutDecimal(out + 1, rect.left);
        *out = u',';
        out = PutDecimal(out + 1, rect.top);
        *out = u',';
        out = PutDecimal(out + 1, rect.right);
        *out = u',';
        out = PutDecimal(out + 1, rect.bottom);
        *out = u')';
        return out + 1;
    }
    static char16_t* PutColor(char16_t* out, COLORREF color)
    {
        *out = u'(';
        out = PutByte(out + 1, GetRValue(color));
        *out = u',';
        out = PutByte(out + 1, GetGValue(color));
        *out = u',';
        out = PutByte(out + 1, GetBValue(color));
        *out = u')';
        return out + 1;
    }

private:
    void Grow(int count);

    CString& m_record;
    char16_t* m_out = nullptr; // where the next entry goes
    char16_t* m_end = nullptr; // the end of the room taken
};

namespace zumo::record {

// The entries RecordWriter writes, one kind each: Room() is the most units the entry writes, WriteTo
// writes it at `out` and gives its end. An entry of a text refers to the text: it is written in the
// expression that makes it.
template <RecordKey Key> struct StringEntry {
    Key key;
    const CString& value;
    int length; // the value's, taken when the entry is made
    int Room() const { return key.Length() + length + 2; }
    [[gnu::always_inline]] char16_t* WriteTo(char16_t* out) const
    {
        out = key.CopyTo(out);
        *out++ = u'=';
        out = CString::CopyUnits(value.Units(), length, out);
        *out++ = RECORD_SEPARATOR;
        return out;
    }
};

template <RecordKey Key> struct NestedStringEntry {
    Key key;
    const CString& value;
    int length;
    int Room() const { return key.Length() + length + 2; }
    [[gnu::always_inline]] char16_t* WriteTo(char16_t* out) const
    {
        out = key.CopyTo(out);
        *out++ = u'=';
        if (length > 0) // most of a nested record's values are empty
            out = CString::CopyReplacing(value.Units(), length, out, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
        *out++ = NESTED_RECORD_SEPARATOR;
        return out;
    }
};

// An entry of numbers: "KEY=", the value as `Put` writes it (RecordWriter::PutDecimal, PutRect or
// PutColor, within kNumbersRoom with the "=" and the separator), and the separator.
template <RecordKey Key, class Value, auto Put> struct NumbersEntry {
    Key key;
    Value value;
    int Room() const { return key.Length() + RecordWriter::kNumbersRoom; }
    [[gnu::always_inline]] char16_t* WriteTo(char16_t* out) const
    {
        out = key.CopyTo(out);
        *out++ = u'=';
        out = Put(out, value);
        *out++ = RECORD_SEPARATOR;
        return out;
    }
};
template <RecordKey Key> using IntEntry = NumbersEntry<Key, int, &RecordWriter::PutDecimal>;
template <RecordKey Key> using RectEntry = NumbersEntry<Key, RECT, &RecordWriter::PutRect>;
template <RecordKey Key> using ColorEntry = NumbersEntry<Key, COLORREF, &RecordWriter::PutColor>;

template <RecordKey Key> struct BoolEntry {
    Key key;
    bool value;
    int Room() const { return key.Length() + 3; }
    [[gnu::always_inline]] char16_t* WriteTo(char16_t* out) const
    {
        out = key.CopyTo(out);
        out[0] = u'=';
        out[1] = value ? u'1' : u'0';
        out[2] = RECORD_SEPARATOR;
        return out + 3;
    }
};

// The entries for RecordWriter::Write, by a key of any form or a UTF-16 literal key.
template <RecordKey Key> StringEntry<Key> String(const Key& key, const CString& value)
{
    return {key, value, value.GetLength()};
}
template <RecordKey Key> NestedStringEntry<Key> NestedString(const Key& key, const CString& value)
{
    return {key, value, value.GetLength()};
}
template <RecordKey Key> IntEntry<Key> Int(const Key& key, int value)
{
    return {key, value};
}
template <RecordKey Key> BoolEntry<Key> Bool(const Key& key, bool value)
{
    return {key, value};
}
template <RecordKey Key> RectEntry<Key> Rect(const Key& key, const RECT& rect)
{
    return {key, rect};
}
template <RecordKey Key> ColorEntry<Key> Color(const Key& key, COLORREF color)
{
    return {key, color};
}
template <std::size_t N> StringEntry<LiteralKey<N>> String(const char16_t (&key)[N], const CString& value)
{
    return String(LiteralKey<N>{key}, value);
}
template <std::size_t N> NestedStringEntry<LiteralKey<N>> NestedString(const char16_t (&key)[N], const CString& value)
{
    return NestedString(LiteralKey<N>{key}, value);
}
template <std::size_t N> IntEntry<LiteralKey<N>> Int(const char16_t (&key)[N], int value)
{
    return Int(LiteralKey<N>{key}, value);
}
template <std::size_t N> BoolEntry<LiteralKey<N>> Bool(const char16_t (&key)[N], bool value)
{
    return Bool(LiteralKey<N>{key}, value);
}
template <std::size_t N> RectEntry<LiteralKey<N>> Rect(const char16_t (&key)[N], const RECT& rect)
{
    return Rect(LiteralKey<N>{key}, rect);
}
template <std::size_t N> ColorEntry<LiteralKey<N>> Color(const char16_t (&key)[N], COLORREF color)
{
    return Color(LiteralKey<N>{key}, color);
}

} // namespace zumo::record

template <class Key> void RecordWriter::String(const Key& key, const CString& value)
{
    Write(zumo::record::String(key, value));
}
template <class Key> void RecordWriter::NestedString(const Key& key, const CString& value)
{
    Write(zumo::record::NestedString(key, value));
}
template <class Key> void RecordWriter::Int(const Key& key, int value)
{
    Write(zumo::record::Int(key, value));
}
template <class Key> void RecordWriter::Bool(const Key& key, bool value)
{
    Write(zumo::record::Bool(key, value));
}
template <class Key> void RecordWriter::Rect(const Key& key, const RECT& rect)
{
    Write(zumo::record::Rect(key, rect));
}
template <class Key> void RecordWriter::Color(const Key& key, COLORREF color)
{
    Write(zumo::record::Color(key, color));
}
