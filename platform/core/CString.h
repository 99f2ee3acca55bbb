// CString: an implicitly shared UTF-16 text with the operations of the classic MFC string.
#pragma once

#include "WinTypes.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class CString;

namespace zumo::detail {

// One argument of CString::Format, captured with its type class.
struct FormatArg {
    enum class Kind { Signed, Unsigned, Floating, Text, Pointer };
    Kind kind = Kind::Signed;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
    QString s;

    FormatArg(bool v) : kind(Kind::Signed), i(v ? 1 : 0) {}
    FormatArg(char v) : kind(Kind::Signed), i(static_cast<unsigned char>(v)) {}
    FormatArg(char16_t v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(wchar_t v) : kind(Kind::Unsigned), u(static_cast<std::uint32_t>(v)) {}
    FormatArg(signed char v) : kind(Kind::Signed), i(v) {}
    FormatArg(unsigned char v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(short v) : kind(Kind::Signed), i(v) {}
    FormatArg(unsigned short v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(int v) : kind(Kind::Signed), i(v) {}
    FormatArg(unsigned int v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(long v) : kind(Kind::Signed), i(v) {}
    FormatArg(unsigned long v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(long long v) : kind(Kind::Signed), i(v) {}
    FormatArg(unsigned long long v) : kind(Kind::Unsigned), u(v) {}
    FormatArg(float v) : kind(Kind::Floating), d(v) {}
    FormatArg(double v) : kind(Kind::Floating), d(v) {}
    FormatArg(const char* v) : kind(Kind::Text), s(v ? QString::fromUtf8(v) : QString()) {}
    FormatArg(const char16_t* v) : kind(Kind::Text), s(v ? QString(reinterpret_cast<const QChar*>(v)) : QString()) {}
    FormatArg(const QString& v) : kind(Kind::Text), s(v) {}
    FormatArg(const CString& v);
    FormatArg(const std::string& v) : kind(Kind::Text), s(QString::fromStdString(v)) {}
    FormatArg(const void* v) : kind(Kind::Pointer), u(reinterpret_cast<std::uintptr_t>(v)) {}
    FormatArg(std::nullptr_t) : kind(Kind::Pointer), u(0) {}
};

QString formatPrintf(const QString& format, const FormatArg* args, std::size_t count);

} // namespace zumo::detail

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;

    // UTF-16 code units are taken exactly as they stand: a leading U+FEFF or U+FFFE is a character of
    // the text, not a byte-order mark to drop or act on.
    CString(const char16_t* text) : m_text(text ? QString(reinterpret_cast<const QChar*>(text)) : QString()) {}
    CString(const char16_t* text, int length)
        : m_text(text ? QString(reinterpret_cast<const QChar*>(text), length) : QString())
    {
    }
    // 8-bit literals in code are UTF-8.
    CString(const char* text) : m_text(text ? QString::fromUtf8(text) : QString()) {}
    CString(const QString& text) : m_text(text) {}
    CString(QString&& text) noexcept : m_text(std::move(text)) {}
    CString(std::u16string_view text)
        : m_text(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()))
    {
    }
    explicit CString(WCHAR ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, QChar(ch)) {}

    static CString FromUtf8(std::string_view bytes);
    // One code unit per byte (U+0000..U+00FF), exactly reversible by ToLatin1.
    static CString FromLatin1(const char* bytes, int length);

    // Access
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.isEmpty(); }
    void Empty() { m_text.clear(); }
    WCHAR GetAt(int index) const;
    void SetAt(int index, WCHAR ch);
    WCHAR operator[](int index) const { return GetAt(index); }
    // Zero-terminated UTF-16 text; valid while this string is unchanged.
    const char16_t* GetString() const { return reinterpret_cast<const char16_t*>(m_text.utf16()); }

    const QString& toQString() const { return m_text; }
    std::string toStdString() const { return m_text.toStdString(); }
    std::u16string toU16String() const { return m_text.toStdU16String(); }
    QByteArray ToLatin1() const; // low 8 bits of every code unit

    // Building
    CString& operator=(const char16_t* text) { return *this = CString(text); }
    CString& operator=(const char* text) { return *this = CString(text); }
    CString& operator=(WCHAR ch)
    {
        m_text = QString(QChar(ch));
        return *this;
    }
    CString& operator+=(const CString& other)
    {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(const char16_t* other) { return *this += CString(other); }
    CString& operator+=(const char* other) { return *this += CString(other); }
    CString& operator+=(WCHAR ch)
    {
        m_text += QChar(ch);
        return *this;
    }
    // Appends text of one code unit per byte (U+0000..U+00FF), such as an ASCII literal.
    CString& AppendLatin1(std::string_view text)
    {
        CopyLatin1(text, AppendRoom(static_cast<int>(text.size())));
        return *this;
    }
    // Lengthens the text by `count` code units and gives where they start: the caller fills all of
    // them before the text is used again (until then they hold no defined value; the pointer is
    // valid until the next change). The room grows geometrically, so appends seldom reallocate.
    char16_t* AppendRoom(int count)
    {
        // Within the room an unshared text holds, with a unit to spare for the zero QString keeps
        // behind its units, the length is set in place; otherwise QString grows the text.
        QString::DataPointer& d = m_text.data_ptr();
        if (!d.needsDetach() && d.freeSpaceAtEnd() > count) {
            char16_t* const out = d.data() + d.size;
            d.size += count;
            d.data()[d.size] = u'\0';
            return out;
        }
        const qsizetype at = m_text.size();
        m_text.resize(at + count);
        return reinterpret_cast<char16_t*>(m_text.data()) + at;
    }
    // As AppendRoom(count), taking also the rest of the room the text then holds beyond its end:
    // `taken` tells how many units were added (at least `count`), to be filled or dropped with
    // EndAppendAt before the text is used again.
    char16_t* AppendRoomAtLeast(int count, int& taken)
    {
        // Room enough in an unshared text: all of it is taken at once.
        if (QString::DataPointer& d = m_text.data_ptr(); !d.needsDetach()) {
            const qsizetype room = d.freeSpaceAtEnd() - 1; // one unit stays free for the zero
            if (room >= count && room <= std::numeric_limits<int>::max()) {
                char16_t* const out = d.data() + d.size;
                d.size += room;
                d.data()[d.size] = u'\0';
                taken = static_cast<int>(room);
                return out;
            }
        }
        char16_t* const out = AppendRoom(count);
        QString::DataPointer& d = m_text.data_ptr();
        // One unit stays free for the zero behind the units.
        const qsizetype spare = d.freeSpaceAtEnd() - 1;
        taken = count;
        if (spare > 0) {
            d.size += spare;
            d.data()[d.size] = u'\0';
            taken += static_cast<int>(spare);
        }
        return out;
    }
    // Where the `count` units from `index` may be overwritten in place (the text keeps its length),
    // or null when they are not all within the text or the text is shared with a copy.
    char16_t* UnitsInPlace(int index, int count)
    {
        QString::DataPointer& d = m_text.data_ptr();
        if (index < 0 || count < 0 || index > d.size - count || d.needsDetach())
            return nullptr;
        return d.data() + index;
    }
    // Ends an append begun with AppendRoom at `end`, which lies within the room that append gave (and
    // not before its start): the units behind `end` are dropped, the room stays reserved.
    void EndAppendAt(const char16_t* end)
    {
        QString::DataPointer& d = m_text.data_ptr();
        d.size = end - d.data();
        d.data()[d.size] = u'\0';
    }
    // Writes `count` units from `in` to `out` (apart from each other) and gives the end of what was
    // written. Short texts, the most of a record's keys and values, are copied inline in at most four
    // moves, without a call; longer ones by memcpy.
    static char16_t* CopyUnits(const char16_t* in, int count, char16_t* out)
    {
        const auto move = [in, out](int at, std::size_t bytes) { std::memcpy(out + at, in + at, bytes); };
        if (count > 32) {
            std::memcpy(out, in, static_cast<std::size_t>(count) * sizeof(char16_t));
        } else if (count > 16) { // the first and the last 16 units, 8 a move
            move(0, 16);
            move(8, 16);
            move(count - 16, 16);
            move(count - 8, 16);
        } else if (count >= 8) { // the first and the last 8 units
            move(0, 16);
            move(count - 8, 16);
        } else if (count >= 4) {
            move(0, 8);
            move(count - 4, 8);
        } else if (count >= 2) {
            move(0, 4);
            move(count - 2, 4);
        } else if (count == 1) {
            *out = *in;
        }
        return out + (count > 0 ? count : 0);
    }
    // Writes `count` units from `in` to `out` (apart from each other) and tells whether one of them is
    // `a` or `b`, in one pass: eight units a step, the last step over the eight that end the units.
    // Inline: the record writes copy every value they change this way.
    static bool CopyUnitsFinding(const char16_t* in, qsizetype count, char16_t* out, char16_t a, char16_t b)
    {
#if defined(__SSE2__)
        if (count >= 8) {
            const __m128i first = _mm_set1_epi16(static_cast<short>(a));
            const __m128i second = _mm_set1_epi16(static_cast<short>(b));
            __m128i found = _mm_setzero_si128();
            const auto copyEight = [&](qsizetype at) {
                const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), eight);
                found =
                    _mm_or_si128(found, _mm_or_si128(_mm_cmpeq_epi16(eight, first), _mm_cmpeq_epi16(eight, second)));
            };
            for (qsizetype at = 0; at + 8 < count; at += 8)
                copyEight(at);
            copyEight(count - 8);
            return _mm_movemask_epi8(found) != 0;
        }
#endif
        bool found = false;
        for (qsizetype i = 0; i < count; ++i) {
            out[i] = in[i];
            found |= in[i] == a || in[i] == b;
        }
        return found;
    }
    // Writes `count` units from `in` to `out`, each `from` as `to`, and gives the end of what was
    // written.
    static char16_t* CopyReplacing(const char16_t* in, int count, char16_t* out, WCHAR from, WCHAR to);
    // Whether the `count` units from `units` on hold a CR or LF, or the unit `also`, in one pass.
    static bool HoldsBreakOr(const char16_t* units, qsizetype count, char16_t also);
    // The code units of the text, without the zero terminator GetString() ensures; valid while this
    // string is unchanged.
    const char16_t* Units() const { return reinterpret_cast<const char16_t*>(m_text.constData()); }
    // Writes `text` to `out` one code unit per byte and gives the end of what was written.
    static char16_t* CopyLatin1(std::string_view text, char16_t* out);
    // Room for `length` code units without reallocating; the text stays as it is.
    void Preallocate(int length) { m_text.reserve(length); }
    int Insert(int index, const CString& text);
    int Delete(int index, int count = 1);
    // Puts `text` in place of the `count` units from `index` (both within the text). An unshared text
    // with room enough is changed where it stands; otherwise the result is built once, in a text of
    // its own (`text` may be this text or share its units).
    void ReplaceRange(int index, int count, const CString& text);

    template <typename... Args> void Format(const CString& format, const Args&... args)
    {
        const zumo::detail::FormatArg list[] = {zumo::detail::FormatArg(args)..., zumo::detail::FormatArg(0)};
        m_text = zumo::detail::formatPrintf(format.m_text, list, sizeof...(Args));
    }
    template <typename... Args> void AppendFormat(const CString& format, const Args&... args)
    {
        CString piece;
        piece.Format(format, args...);
        m_text += piece.m_text;
    }
    template <typename... Args> static CString Formatted(const CString& format, const Args&... args)
    {
        CString out;
        out.Format(format, args...);
        return out;
    }

    // Extraction
    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Tokenize(const CString& tokens, int& start) const;

    // Searching
    int Find(WCHAR ch, int start = 0) const;
    int Find(const CString& sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;

    // Comparison (ordinal by code unit; NoCase folds as Windows does for these texts)
    int Compare(const CString& other) const;
    int CompareNoCase(const CString& other) const;
    bool operator==(const CString& other) const { return m_text == other.m_text; }
    bool operator!=(const CString& other) const { return m_text != other.m_text; }
    bool operator<(const CString& other) const { return Compare(other) < 0; }
    // A literal is compared as the text made of it, without making one where it can be read in place:
    // UTF-16 always, 8-bit up to its first byte beyond ASCII (null compares as empty).
    bool operator==(const char16_t* other) const { return QStringView(m_text) == QStringView(other); }
    bool operator==(const char* other) const;
    bool operator!=(const char16_t* other) const { return !(*this == other); }
    bool operator!=(const char* other) const { return !(*this == other); }

    // Changing in place
    CString& MakeUpper();
    CString& MakeLower();
    CString& Trim();
    CString& Trim(const CString& charSet);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR ch);
    CString& TrimLeft(const CString& charSet);
    CString& TrimRight();
    CString& TrimRight(WCHAR ch);
    CString& TrimRight(const CString& charSet);
    int Replace(WCHAR from, WCHAR to);
    int Replace(const CString& from, const CString& to);
    int Remove(WCHAR ch);
    // Keeps the first `length` units (nothing changes for a length out of 0..GetLength()); a text
    // not shared with a copy keeps its room.
    void Truncate(int length)
    {
        QString::DataPointer& d = m_text.data_ptr();
        if (length < 0 || length >= d.size)
            return;
        if (d.needsDetach()) {
            m_text.truncate(length);
            return;
        }
        d.size = length;
        d.data()[length] = u'\0';
    }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const char16_t* b) { return a + CString(b); }
    friend CString operator+(const char16_t* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(const CString& a, const char* b) { return a + CString(b); }
    friend CString operator+(const char* a, const CString& b) { return CString(a) + b; }
    friend CString operator+(const CString& a, WCHAR b)
    {
        CString r(a);
        r += b;
        return r;
    }
    friend CString operator+(WCHAR a, const CString& b) { return CString(a) + b; }

private:
    QString m_text;
};

inline zumo::detail::FormatArg::FormatArg(const CString& v) : kind(Kind::Text), s(v.toQString()) {}

template <> struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return qHash(s.toQString()); }
};

// Prints a CString in test failure messages.
void PrintTo(const CString& s, std::ostream* os);
