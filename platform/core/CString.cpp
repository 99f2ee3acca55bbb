/*
 * Text of UTF-16 code units held in a QString, with the index rules of the classic string class:
 * positions out of range are clamped or answered with an empty result or -1 instead of failing.
 * Copying, scanning and replacing of units have SSE2 paths with plain loops for the rest, and both
 * must give the same result. The second part is a printf-style formatter that works on tagged
 * arguments, so a conversion can check what it was given before using it.
 */
#include "CString.h"

#include <QByteArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

namespace {

// Just the six ASCII white-space characters; a no-break space, for instance, is not trimmed.
bool isWhite(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f';
}

// Case folding for NoCase comparisons: simple per-code-unit upper-casing.
char16_t foldUpper(char16_t c)
{
    // ASCII letters are folded by arithmetic, 'a' (97) to 'A' (65), which spares the table lookup
    // for the common case.
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
    return QChar(c).toUpper().unicode();
}

} // namespace

// The length is passed along, so zero bytes inside the view become part of the text.
CString CString::FromUtf8(std::string_view bytes)
{
    return CString(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

CString CString::FromLatin1(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return CString();
    return CString(QString::fromLatin1(bytes, length));
}

// Keeps the low byte of each unit, so the result has as many bytes as the text has units.
// Characters above U+00FF lose their high byte: U+0141 becomes 0x41, the letter A.
QByteArray CString::ToLatin1() const
{
    QByteArray out;
    out.resize(m_text.size());
    const char16_t* p = reinterpret_cast<const char16_t*>(m_text.utf16());
    for (qsizetype i = 0; i < m_text.size(); ++i)
        out[i] = static_cast<char>(p[i] & 0xFF);
    return out;
}

// An index out of range gives 0, which cannot be told from a zero unit inside the text.
WCHAR CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        return 0;
    return m_text.at(index).unicode();
}

// An index out of range is ignored, so the text cannot grow this way.
void CString::SetAt(int index, WCHAR ch)
{
    if (index >= 0 && index < GetLength())
        m_text[index] = QChar(ch);
}

// The caller provides room for text.size() units. No terminating zero is written; the result
// points just behind the last unit, ready for the next piece. With SSE2, 13 bytes go as one step
// of eight, one of four and one single byte.
char16_t* CString::CopyLatin1(std::string_view text, char16_t* out)
{
    const char* in = text.data();
    std::size_t left = text.size();
#if defined(__SSE2__)
    // Eight bytes at a time, each widened by a zero high byte.
    const __m128i zero = _mm_setzero_si128();
    for (; left >= 8; left -= 8, in += 8, out += 8) {
        // Loads exactly eight bytes, so nothing behind the view is read. Interleaving with zero
        // bytes turns 0x41 into the unit 0x0041.
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
    }
    if (left >= 4) {
        int word;
        // memcpy because the bytes may not be aligned for an int.
        std::memcpy(&word, in, 4);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero));
        left -= 4;
        in += 4;
        out += 4;
    }
#endif
    for (; left > 0; --left)
        *out++ = static_cast<unsigned char>(*in++);
    return out;
}

// Compares without building a CString as long as the bytes are ASCII. A null pointer equals the
// empty text.
bool CString::operator==(const char* other) const
{
    if (!other)
        return m_text.isEmpty();
    // ASCII bytes are the units of their text; UTF-8 beyond them (a byte order mark fromUtf8 drops,
    // sequences it replaces) is compared as the text made of it.
    const char16_t* const units = Units();
    const qsizetype length = m_text.size();
    for (qsizetype i = 0;; ++i) {
        // Unsigned, so that bytes from 0x80 up are recognised; as a signed char they would be
        // negative and miss the test below.
        const auto byte = static_cast<unsigned char>(other[i]);
        if (byte >= 0x80)
            return *this == CString(other);
        // At the terminator the texts are equal only if this one ends here too: "abc" against "ab"
        // gets here with i = 2 and length 3 and gives false.
        if (byte == 0)
            return i == length;
        // The length is tested first, so units is not read past its end when the other text is
        // longer.
        if (i == length || units[i] != byte)
            return false;
    }
}

// Tells whether the units hold a carriage return, a line feed or the unit `also`. It says nothing
// about where.
bool CString::HoldsBreakOr(const char16_t* units, qsizetype count, char16_t also)
{
    const char16_t* const p = units;
    const qsizetype n = count;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight code units at a time.
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i other = _mm_set1_epi16(static_cast<short>(also));
    // Each comparison fills a matching unit with one bits; the three results are merged, and a
    // mask other than zero means at least one hit among the eight.
    const auto foundIn = [&](qsizetype at) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(eight, cr), _mm_cmpeq_epi16(eight, lf)),
                                              _mm_cmpeq_epi16(eight, other))) != 0;
    };
    for (; i + 8 <= n; i += 8)
        if (foundIn(i))
            return true;
    // The last units: the eight that end the text, some of them looked at already.
    if (n >= 8)
        return i < n && foundIn(n - 8);
#endif
    // Handles texts shorter than eight units, or the whole text where SSE2 is not available.
    for (; i < n; ++i)
        if (p[i] == u'\r' || p[i] == u'\n' || p[i] == also)
            return true;
    return false;
}

// Writes count units and returns the position behind them, without a terminating zero. A count of
// zero or less writes nothing and returns out.
char16_t* CString::CopyReplacing(const char16_t* in, int count, char16_t* out, WCHAR from, WCHAR to)
{
    char16_t* const end = out + (count > 0 ? count : 0);
#if defined(__SSE2__)
    // Eight units at a time, then four: the units equal to `from` become `to` by flipping the bits
    // in which the two differ. A rest too short for a step is done by one more step over the last
    // units, which writes again what the step before wrote (the step maps the source units).
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(from));
    const __m128i flip = _mm_set1_epi16(static_cast<short>(from ^ to));
    // The comparison yields all ones where a unit equals `from`, so only there does the flip take
    // effect. From '/' (0x2F) to '\' (0x5C) flip is 0x73, and 0x2F ^ 0x73 is 0x5C.
    const auto map = [&wanted, &flip](__m128i units) {
        return _mm_xor_si128(units, _mm_and_si128(_mm_cmpeq_epi16(units, wanted), flip));
    };
    const auto eight = [&map](const char16_t* source, char16_t* target) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target),
                         map(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source))));
    };
    const auto four = [&map](const char16_t* source, char16_t* target) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(target),
                         map(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(source))));
    };
    if (count >= 8) {
        for (; count >= 8; count -= 8, in += 8, out += 8)
            eight(in, out);
        // With 11 units the loop did 0 to 7 and left 3; stepping back by 8 - 3 = 5 handles 3 to
        // 10, which stays inside both buffers.
        if (count > 0)
            eight(in + count - 8, out + count - 8);
        return end;
    }
    // Two steps of four cover lengths from 4 to 7: with 5 units they handle 0 to 3 and 1 to 4.
    if (count >= 4) {
        four(in, out);
        four(in + count - 4, out + count - 4);
        return end;
    }
#endif
    for (; count > 0; --count, ++in)
        *out++ = *in == from ? to : *in;
    return end;
}

// The clamp matters at the far end, because QString would fill the gap with spaces when inserting
// behind the text. Returns the new length.
int CString::Insert(int index, const CString& text)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(index, text.m_text);
    return GetLength();
}

// A negative index counts as 0, and a count that runs past the end removes only what is there.
int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_text.remove(index, std::min(count, GetLength() - index));
    return GetLength();
}

// Puts text in place of count units at index. The range is not checked: index and count must not
// be negative and index + count must not exceed the length. Replacing 3 units at 2 of "abcdef" by
// "X" has a tail of 1 and a new length of 4, giving "abXf".
void CString::ReplaceRange(int index, int count, const CString& text)
{
    const qsizetype inserted = text.m_text.size();
    const qsizetype tail = m_text.size() - index - count;
    const qsizetype length = m_text.size() - count + inserted;
    // In place, moving the tail could overwrite the very units that are to be inserted.
    if (&text == this) {
        const CString copy(text); // shares the units, so the result is built apart
        ReplaceRange(index, count, copy);
        return;
    }
    QString::DataPointer& d = m_text.data_ptr();
    // Another text holding these units shares them, so needsDetach covers it. A unit stays free for
    // the zero behind the units.
    if (!d.needsDetach() && d.freeSpaceAtEnd() > length - d.size) {
        // Enough room and no other owner: the units are edited where they are, without a new
        // allocation.
        char16_t* const units = d.data();
        // The tail moves before the new units are written, or a longer insertion would overwrite
        // it. Source and target can overlap, which memmove allows.
        std::memmove(units + index + inserted, units + index + count,
                     static_cast<std::size_t>(tail) * sizeof(char16_t));
        CopyUnits(text.Units(), static_cast<int>(inserted), units + index);
        // The units were written behind QString's back, so its size and terminating zero must be
        // set by hand.
        d.size = length;
        units[length] = u'\0';
        return;
    }
    // Starting uninitialized is fine because the three copies fill the whole text: index +
    // inserted + tail equals length.
    QString result(length, Qt::Uninitialized);
    char16_t* const out = reinterpret_cast<char16_t*>(result.data());
    CopyUnits(Units(), index, out);
    CopyUnits(text.Units(), static_cast<int>(inserted), out + index);
    CopyUnits(Units() + index + count, static_cast<int>(tail), out + index + inserted);
    m_text = std::move(result);
}

// The guard is needed because QString takes a negative count as the whole text. A count beyond the
// length gives the whole text here too.
CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_text.left(count));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_text.right(count));
}

CString CString::Mid(int first) const
{
    if (first < 0)
        first = 0;
    if (first >= GetLength())
        return CString();
    return CString(m_text.mid(first));
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count <= 0 || first >= GetLength())
        return CString();
    // Limits the count by what remains and avoids adding first and count, which could overflow for
    // a large count.
    return CString(m_text.mid(first, std::min(count, GetLength() - first)));
}

// Call with start at 0 and repeat until start is -1; that, not an empty result, marks the end.
// Runs of delimiters count as one: "a,,b" split at "," gives "a" with start 2, then "b" with start
// 5, then an empty text with start -1.
CString CString::Tokenize(const CString& tokens, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    int i = start;
    while (i < GetLength() && tokens.m_text.contains(m_text.at(i)))
        ++i;
    // Only delimiters were left, so there is no further token.
    if (i >= GetLength()) {
        start = -1;
        return CString();
    }
    int end = i;
    while (end < GetLength() && !tokens.m_text.contains(m_text.at(end)))
        ++end;
    // Skips the delimiter that ended the token. After the last token this lies one past the
    // length, which the first test of the next call catches.
    start = end + 1;
    return Mid(i, end - i);
}

int CString::Find(WCHAR ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    return static_cast<int>(m_text.indexOf(QChar(ch), start));
}

int CString::Find(const CString& sub, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    // An empty text counts as not found, whereas QString would report a match at start.
    if (sub.IsEmpty())
        return -1;
    return static_cast<int>(m_text.indexOf(sub.m_text, start));
}

int CString::ReverseFind(WCHAR ch) const
{
    return static_cast<int>(m_text.lastIndexOf(QChar(ch)));
}

// Brings the result to -1, 0 or 1, so callers may compare it with those values and not just its
// sign.
int CString::Compare(const CString& other) const
{
    const int c = QString::compare(m_text, other.m_text, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Folds one unit at a time and stops at the first difference; if one text is the start of the
// other, the shorter comes first. Folding to upper case decides the order around punctuation: "a"
// counts as 0x41 and sorts before "_" (0x5F).
int CString::CompareNoCase(const CString& other) const
{
    const char16_t* a = reinterpret_cast<const char16_t*>(m_text.utf16());
    const char16_t* b = reinterpret_cast<const char16_t*>(other.m_text.utf16());
    const qsizetype n = std::min(m_text.size(), other.m_text.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldUpper(a[i]);
        const char16_t y = foldUpper(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (m_text.size() == other.m_text.size())
        return 0;
    return m_text.size() < other.m_text.size() ? -1 : 1;
}

// Uses the full case mapping, so the length can change: a German sharp s becomes "SS".
// CompareNoCase works per unit and does not do this.
CString& CString::MakeUpper()
{
    m_text = m_text.toUpper();
    return *this;
}

CString& CString::MakeLower()
{
    m_text = m_text.toLower();
    return *this;
}

// The right end goes first, so that TrimLeft has fewer units to shift; the result is the same in
// either order.
CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(const CString& charSet)
{
    return TrimRight(charSet).TrimLeft(charSet);
}

// Counts first and removes once, because each removal at the front shifts the rest of the text. A
// text of white space only becomes empty.
CString& CString::TrimLeft()
{
    int i = 0;
    while (i < GetLength() && isWhite(m_text.at(i)))
        ++i;
    m_text.remove(0, i);
    return *this;
}

CString& CString::TrimLeft(WCHAR ch)
{
    int i = 0;
    while (i < GetLength() && m_text.at(i).unicode() == ch)
        ++i;
    m_text.remove(0, i);
    return *this;
}

CString& CString::TrimLeft(const CString& charSet)
{
    int i = 0;
    while (i < GetLength() && charSet.m_text.contains(m_text.at(i)))
        ++i;
    m_text.remove(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && isWhite(m_text.at(n - 1)))
        --n;
    m_text.truncate(n);
    return *this;
}

CString& CString::TrimRight(WCHAR ch)
{
    int n = GetLength();
    while (n > 0 && m_text.at(n - 1).unicode() == ch)
        --n;
    m_text.truncate(n);
    return *this;
}

CString& CString::TrimRight(const CString& charSet)
{
    int n = GetLength();
    while (n > 0 && charSet.m_text.contains(m_text.at(n - 1)))
        --n;
    m_text.truncate(n);
    return *this;
}

// Returns how many units equal `from`. When both are the same that is a plain count, and the text
// is not touched.
int CString::Replace(WCHAR from, WCHAR to)
{
    int count = 0;
    if (from == to)
        return static_cast<int>(m_text.count(QChar(from)));
    // A text without `from` stays as it is (shared, not copied).
    qsizetype i = m_text.indexOf(QChar(from));
    if (i < 0)
        return 0;
    // data() gives this text its own copy if the units are shared, so other holders keep theirs.
    // The position i is an index and stays valid across that.
    char16_t* units = reinterpret_cast<char16_t*>(m_text.data());
    for (const qsizetype n = m_text.size(); i < n; ++i) {
        if (units[i] == from) {
            units[i] = to;
            ++count;
        }
    }
    return count;
}

// An empty `from` is refused, as it would match between any two units.
int CString::Replace(const CString& from, const CString& to)
{
    if (from.IsEmpty())
        return 0;
    const int count = static_cast<int>(m_text.count(from.m_text));
    if (count > 0)
        m_text.replace(from.m_text, to.m_text);
    return count;
}

int CString::Remove(WCHAR ch)
{
    const int before = GetLength();
    m_text.remove(QChar(ch));
    return before - GetLength();
}

void PrintTo(const CString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace zumo::detail {

namespace {

// What one % directive asks for, collected before its argument is taken. A width or precision of
// -1 means not given, which matters because a precision of 0 has an effect of its own.
struct Directive {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    int width = -1;
    int precision = -1;
    bool wide64 = false; // ll, I64, j, z
    bool shortInt = false;
    bool charInt = false;
};

// Brings the body to the field width and leaves a longer one uncut. Left alignment wins over zero
// filling, and zeros apply to numbers only: "-42" with width 6 and the zero flag gives "-00042".
QString pad(const QString& body, const Directive& field, bool numeric)
{
    if (field.width < 0 || body.size() >= field.width)
        return body;
    const qsizetype fill = field.width - body.size();
    if (field.left)
        return body + QString(fill, QChar(u' '));
    if (field.zero && numeric) {
        // Zeros go after a sign or a 0x prefix.
        qsizetype signLen = 0;
        if (!body.isEmpty() && (body[0] == u'-' || body[0] == u'+' || body[0] == u' '))
            signLen = 1;
        // Keeps the prefix in front of the zeros: "0x1f" with width 8 becomes "0x00001f".
        if (body.size() >= signLen + 2 && body[signLen] == u'0' &&
            (body[signLen + 1] == u'x' || body[signLen + 1] == u'X'))
            signLen += 2;
        return body.left(signLen) + QString(fill, QChar(u'0')) + body.mid(signLen);
    }
    return QString(fill, QChar(u' ')) + body;
}

// The argument's 64 bits, whatever its kind; the conversion's length then picks how many count.
std::uint64_t RawBits(const FormatArg& a)
{
    switch (a.kind) {
    case FormatArg::Kind::Signed:
        return static_cast<std::uint64_t>(a.i);
    case FormatArg::Kind::Unsigned:
    case FormatArg::Kind::Pointer:
        return a.u;
    case FormatArg::Kind::Floating:
        // Goes through a signed integer because converting a negative double straight to an
        // unsigned type is undefined. The fraction is dropped: -2.7 counts as -2.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(a.d));
    case FormatArg::Kind::Text:
        break;
    }
    return 0;
}

// Reads the bits at the size the directive names, 32 bits by default, whatever was passed: the
// unsigned value 4294967295 under %d gives -1. A 64-bit modifier wins over h and hh.
std::int64_t asSigned(const FormatArg& a, const Directive& field)
{
    const std::uint64_t v = RawBits(a);
    if (field.wide64)
        return static_cast<std::int64_t>(v);
    if (field.charInt)
        return static_cast<signed char>(v);
    if (field.shortInt)
        return static_cast<short>(v);
    return static_cast<std::int32_t>(v);
}

// The unsigned counterpart: -1 gives 4294967295 under %u and 255 under %hhu.
std::uint64_t asUnsigned(const FormatArg& a, const Directive& field)
{
    const std::uint64_t v = RawBits(a);
    if (field.wide64)
        return v;
    if (field.charInt)
        return static_cast<unsigned char>(v);
    if (field.shortInt)
        return static_cast<unsigned short>(v);
    return static_cast<std::uint32_t>(v);
}

// Precision is the least number of digits, so 5 with precision 3 gives "005". Zero with precision
// 0 gives no digits at all, as in C.
QString digits(std::uint64_t v, int base, bool upper, int precision)
{
    QString s = QString::number(v, base);
    if (upper)
        s = s.toUpper();
    if (precision == 0 && v == 0)
        s.clear();
    if (precision > 0 && s.size() < precision)
        s = QString(precision - s.size(), QChar(u'0')) + s;
    return s;
}

} // namespace

// Walks the format once, copying plain text and handling each directive in the order flags, width,
// precision, length, conversion. Arguments are used up from left to right, those for * before the
// value they shape.
QString formatPrintf(const QString& format, const FormatArg* args, std::size_t count)
{
    QString out;
    out.reserve(format.size() + 16);
    std::size_t next = 0;
    // Stands in when the format asks for more arguments than there are: numbers print as 0 and %s
    // prints nothing, and args is not read beyond count.
    const FormatArg empty(0);
    auto take = [&]() -> const FormatArg& { return next < count ? args[next++] : empty; };

    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        // A lone % at the very end is copied as text.
        if (i + 1 >= n) {
            out += c;
            break;
        }
        qsizetype j = i + 1;
        if (format.at(j) == u'%') {
            out += u'%';
            i = j;
            continue;
        }
        Directive field;
        // Flags may come in any order and repeat. Taking '0' here keeps it out of the width:
        // "%08d" gives the zero flag and width 8.
        for (; j < n; ++j) {
            const char16_t f = format.at(j).unicode();
            if (f == u'-')
                field.left = true;
            else if (f == u'0')
                field.zero = true;
            else if (f == u'+')
                field.plus = true;
            else if (f == u' ')
                field.space = true;
            else if (f == u'#')
                field.alt = true;
            else
                break;
        }
        if (j < n && format.at(j) == u'*') {
            // A negative width from an argument means left alignment with its absolute value, so
            // -5 acts like "%-5d". No length modifier has been read yet, so the argument counts as
            // a 32-bit int.
            const int w = static_cast<int>(asSigned(take(), field));
            if (w < 0) {
                field.left = true;
                field.width = -w;
            } else {
                field.width = w;
            }
            ++j;
        } else {
            while (j < n && format.at(j).isDigit()) {
                // The first digit replaces the -1 that means no width: "12" goes from -1 to 1 and
                // then to 12.
                field.width = (field.width < 0 ? 0 : field.width) * 10 + (format.at(j).unicode() - u'0');
                ++j;
            }
        }
        if (j < n && format.at(j) == u'.') {
            ++j;
            // A dot without digits means precision 0, as in C, not the default.
            field.precision = 0;
            if (j < n && format.at(j) == u'*') {
                field.precision = std::max(0, static_cast<int>(asSigned(take(), field)));
                ++j;
            } else {
                while (j < n && format.at(j).isDigit()) {
                    field.precision = field.precision * 10 + (format.at(j).unicode() - u'0');
                    ++j;
                }
            }
        }
        // Length modifiers
        while (j < n) {
            const char16_t f = format.at(j).unicode();
            // A single l changes nothing, since long has 32 bits on Windows; only ll asks for 64.
            if (f == u'l') {
                if (j + 1 < n && format.at(j + 1) == u'l') {
                    field.wide64 = true;
                    ++j;
                }
                ++j;
            } else if (f == u'h') {
                if (j + 1 < n && format.at(j + 1) == u'h') {
                    field.charInt = true;
                    ++j;
                } else {
                    field.shortInt = true;
                }
                ++j;
            } else if (f == u'I') {
                if (format.mid(j, 3) == QStringLiteral("I64")) {
                    field.wide64 = true;
                    j += 3;
                } else if (format.mid(j, 3) == QStringLiteral("I32")) {
                    j += 3;
                } else {
                    field.wide64 = true;
                    ++j;
                }
            } else if (f == u'j' || f == u'z' || f == u't' || f == u'L' || f == u'q') {
                field.wide64 = true;
                ++j;
            } else {
                break;
            }
        }
        // The format ended before a conversion letter, so the unfinished directive is copied as
        // text from its % on.
        if (j >= n) {
            out += format.mid(i);
            break;
        }
        const char16_t conv = format.at(j).unicode();
        QString body;
        bool numeric = true;
        switch (conv) {
        case u'd':
        case u'i': {
            const std::int64_t v = asSigned(take(), field);
            // Negating the smallest 64-bit value would overflow, so the sum is shifted by one: -5
            // gives -(-4) = 4, plus 1 is 5, and the last step is done unsigned.
            const std::uint64_t mag = v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
            body = digits(mag, 10, false, field.precision);
            if (v < 0)
                body.prepend(u'-');
            else if (field.plus)
                body.prepend(u'+');
            else if (field.space)
                body.prepend(u' ');
            // A precision cancels the zero flag, as in C: "%08.3d" with 5 gives five spaces and
            // "005".
            if (field.precision >= 0)
                field.zero = false;
            break;
        }
        case u'u':
            body = digits(asUnsigned(take(), field), 10, false, field.precision);
            if (field.precision >= 0)
                field.zero = false;
            break;
        case u'x':
        case u'X': {
            const std::uint64_t v = asUnsigned(take(), field);
            body = digits(v, 16, conv == u'X', field.precision);
            // The prefix is left out for zero, and it does not count toward the precision because
            // the digits are complete by now.
            if (field.alt && v != 0)
                body.prepend(conv == u'X' ? QStringLiteral("0X") : QStringLiteral("0x"));
            if (field.precision >= 0)
                field.zero = false;
            break;
        }
        case u'o': {
            const std::uint64_t v = asUnsigned(take(), field);
            body = digits(v, 8, false, field.precision);
            // Adds a leading zero only if the digits lack one. With precision 0 the value 0 has no
            // digits, and this still prints "0".
            if (field.alt && !body.startsWith(u'0'))
                body.prepend(u'0');
            break;
        }
        case u'p': {
            const FormatArg& a = take();
            // Fixed width in upper case without a prefix: 16 digits where pointers have 8 bytes.
            // Length modifiers play no part.
            body = QString::number(a.u, 16).toUpper().rightJustified(sizeof(void*) * 2, u'0');
            break;
        }
        case u'c':
        case u'C': {
            numeric = false;
            const FormatArg& a = take();
            const std::uint64_t v = a.kind == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(a.i) : a.u;
            // One UTF-16 unit, so a character beyond U+FFFF cannot be printed with a single %c.
            body = QString(QChar(static_cast<char16_t>(v & 0xFFFF)));
            break;
        }
        case u's':
        case u'S': {
            numeric = false;
            const FormatArg& a = take();
            // An argument that is not text prints as nothing instead of being taken for an
            // address.
            body = a.kind == FormatArg::Kind::Text ? a.s : QString();
            // Here precision is an upper limit: "%.3s" with "abcdef" gives "abc".
            if (field.precision >= 0 && body.size() > field.precision)
                body.truncate(field.precision);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G': {
            const FormatArg& a = take();
            // Integers are converted by value, so %f works for them too, where C would misread the
            // argument.
            double v = a.kind == FormatArg::Kind::Floating ? a.d
                       : a.kind == FormatArg::Kind::Signed ? static_cast<double>(a.i)
                                                           : static_cast<double>(a.u);
            char fmt[32];
            // The number itself is left to snprintf, with the width held back so that pad applies
            // it. For "%+010.2f" and 3.14 the rebuilt format is "%+.2f", the body "+3.14", and pad
            // makes it "+000003.14".
            std::snprintf(fmt, sizeof fmt, "%%%s%s%s.%d%c", field.plus ? "+" : "", field.space ? " " : "",
                          field.alt ? "#" : "", field.precision < 0 ? 6 : field.precision, static_cast<char>(conv));
            // Large enough for the biggest double under %f with the default precision, which has
            // 309 digits before the point; snprintf cuts anything longer to fit.
            char buf[512];
            std::snprintf(buf, sizeof buf, fmt, v);
            body = QString::fromLatin1(buf);
            // Infinity and NaN are padded with spaces, since zeros before "inf" would make no
            // sense.
            if (!std::isfinite(v))
                field.zero = false;
            break;
        }
        default:
            // Unknown conversion: copied as it stands.
            out += format.mid(i, j - i + 1);
            i = j;
            continue;
        }
        out += pad(body, field, numeric);
        // Leaves i on the conversion letter; the loop's own step then moves past it.
        i = j;
    }
    return out;
}

} // namespace zumo::detail
