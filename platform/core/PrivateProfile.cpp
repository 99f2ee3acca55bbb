#include "platform/core/PrivateProfile.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/core/CpuFeatures.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/OsFiles.h"
#include "platform/core/PathRules.h"

#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

// ---- the operating system ----------------------------------------------------------------------
// The engine's file operations, all on the seam (OsFiles.h), which asks the fault injector.

namespace os = zumo::os;

// The umask, which takes its bits from the permissions open(2) gives a file it creates. It can only
// be read by setting it, so that happens once, while the program starts (single-threaded).
const unsigned kUmask = [] {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return static_cast<unsigned>(mask);
}();
const unsigned kNewFileMode = 0666u & ~kUmask;

// The engine's resolved path, with the caller's text that fault rules are matched against.
os::Path OsPath(const CString& given, const std::string& path)
{
    return os::Path::Exact(path, given);
}

// Adds the bytes at the end of an existing file of `size` bytes; on failure the file is cut back to
// that size. `info` gets the new status.
int AppendInPlace(const os::Path& target, qint64 size, const QByteArray& bytes, os::FileInfo& info)
{
    os::File file;
    if (const int err = file.Open(target, os::ForWriting))
        return err;
    int err = file.WriteAt(bytes.constData(), static_cast<std::size_t>(bytes.size()), static_cast<std::uint64_t>(size));
    if (!err)
        err = file.Status(info);
    if (err)
        (void)file.Truncate(static_cast<std::uint64_t>(size));
    const int closeErr = file.Close();
    return err ? err : closeErr;
}

// Writes the whole file into a new file beside `target` (`temp` gets its path), with the permissions
// of the file it will replace: `content` writes the bytes into the open file. On failure nothing is
// left behind. The old file is asked when the new one is made: its permissions may have changed
// since the save began.
int WriteBeside(const os::Path& target, const std::function<int(os::File&)>& content, os::Path& temp)
{
    os::FileInfo old;
    // Only a file lends its permissions: a link to nothing would lend its own (0777).
    const unsigned mode = os::Stat(target, old) == 0 && old.isRegular ? old.mode : kNewFileMode;
    // Made with those permissions where the umask keeps them all, else set afterwards.
    const bool keptByUmask = (mode & ~0777u) == 0 && (mode & kUmask) == 0;
    os::File file;
    int err = file.CreateBeside(target, temp, keptByUmask ? mode : 0600);
    if (!err && !keptByUmask)
        err = file.SetMode(mode);
    if (!err)
        err = content(file);
    const int closeErr = file.Close();
    if (!err)
        err = closeErr;
    if (err && !temp.IsEmpty()) {
        (void)os::RemoveFile(temp);
        temp = os::Path();
    }
    return err;
}

// ---- the document ------------------------------------------------------------------------------

enum class Enc { Utf16LE, Utf16BE, Utf8, Ansi };
enum Term : unsigned char { TermNone, TermCRLF, TermLF, TermCR };

int TermUnits(Term t)
{
    return t == TermNone ? 0 : (t == TermCRLF ? 2 : 1);
}

// A line: its text as the file's bytes, kept in the document's arena (the line end not included).
// Lines keep the bytes they were read with until they are changed, whatever those bytes are.
struct Line {
    quint64 off : 56 = 0; // where the text starts in the arena
    quint64 term : 8 = TermCRLF;
    quint32 len = 0;  // bytes of the text
    quint32 hash = 0; // a line: hash of its folded key (0: no key); a header: of its folded name
};

struct Section {
    Line header;
    std::vector<Line> lines;
    qint64 bytes = 0;       // encoded size of header and lines
    bool hasHeader = false; // false for the lines before the first section
    // Its header and lines lie in the arena one after another, each followed by its line end: its
    // `bytes` from its first line on. Set where a section is made whole; dropped by a change of it.
    bool inOrder = false;
};

struct Doc {
    Enc enc = Enc::Utf16LE;
    bool bomOnDisk = false; // the file already starts with its byte-order mark
    QByteArray arena;       // the bytes of every line's text (the file as read, then new texts)
    qint64 garbage = 0;     // arena bytes no line uses any more
    // The arena holds exactly the file: its byte-order mark, then every line followed by its line
    // end, in file order, and nothing else. Set where a document is made from bytes (Parse, NewDoc,
    // MaybeCompact); kept by lines added at the end of the file, dropped by any other change.
    bool inOrder = false;
    std::vector<Section> sections; // [0]: the lines before the first section
    std::vector<quint32> index;    // open addressing over section names: section number + 1, 0 = free
    quint32 indexed = 0;
    // The last section found by name, as writes go to one section after another.
    mutable QString lastFolded;
    mutable int lastFound = -1;
    // The section text FindSection last found (lastFound) as it was given, while `asked`.
    mutable QString lastAsked;
    mutable bool asked = false;
    qint64 total = 0; // encoded size of everything, byte-order mark included
    // What the file looked like when this copy matched it.
    qint64 size = -1;
    qint64 mtimeSec = 0;
    long mtimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool reparse = false; // the last write put text on disk that reads back differently
};

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString TrimBlanks(const QString& s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && IsBlank(s.at(a)))
        ++a;
    while (b > a && IsBlank(s.at(b - 1)))
        --b;
    return s.mid(a, b - a);
}

QString FoldName(const QString& s)
{
    return zumo::path::FoldCase(TrimBlanks(s));
}

bool IsHeader(const QString& text, QString& name)
{
    qsizetype a = 0;
    while (a < text.size() && IsBlank(text.at(a)))
        ++a;
    if (a >= text.size() || text.at(a) != QLatin1Char('['))
        return false;
    const qsizetype close = text.indexOf(QLatin1Char(']'), a + 1);
    name = close < 0 ? text.mid(a + 1) : text.mid(a + 1, close - a - 1);
    name = TrimBlanks(name);
    return true;
}

// Key of a line: the text before the first "=" (the whole line without one), blanks trimmed.
QString KeyOf(const QString& text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return TrimBlanks(eq < 0 ? text : text.left(eq));
}

QString ValueOf(const QString& text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : text.mid(eq + 1);
}

bool IsIndexedKey(const QString& key)
{
    return !key.isEmpty() && key.at(0) != QLatin1Char(';');
}

// The hash of a name as FoldCase folds it. The text is hashed with its ASCII lower-case letters
// turned upper-case, which is all FoldCase does to ASCII units and nothing it leaves in a folded
// text: an ASCII name is hashed as it stands, any other folded first, and a folded text hashes as
// itself. Never 0. Only compared within the process.
//
// The units are taken as blocks of eight, from the start (the last block ends with the text, so it
// may overlap the one before; a text of fewer than eight units is one block padded with zeros),
// each block's two words of four units mixed into the hash by a multiply, the result mixed once
// more. A short key read in place (KeyBlock) hashes as the same text would.

// A word of four units with their ASCII lower-case letters turned upper-case; `units` (or'ed) gets
// its units.
inline std::uint64_t FoldedWord(const char16_t* p, std::uint64_t& units)
{
    std::uint64_t w = 0;
    for (int k = 0; k < 4; ++k) {
        const char16_t c = p[k];
        const bool lower = static_cast<unsigned>(c - u'a') < 26u;
        w |= static_cast<std::uint64_t>(lower ? c - 32 : c) << (16 * k);
    }
    units |= w;
    return w;
}

constexpr std::uint64_t MixWord(std::uint64_t h, std::uint64_t word)
{
    return (std::rotl(h, 23) ^ word) * 0xC2B2AE3D27D4EB4Full;
}

constexpr std::uint64_t HashStart(qsizetype units)
{
    return 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(units) * 0xFF51AFD7ED558CCDull);
}

constexpr quint32 HashEnd(std::uint64_t h)
{
    // The upper 32 bits of the wrapped 64-bit product: its bit 32 + k depends on the folded word's
    // bits 0 to 32 + k, so the highest on all of them.
    h ^= h >> 32;
    const auto folded = static_cast<quint32>((h * 0xD6E8FEB86659FD93ull) >> 32);
    return folded ? folded : 1u;
}

constexpr bool AllAscii(std::uint64_t units)
{
    return (units & 0xFF80FF80FF80FF80ull) == 0;
}

#if defined(__SSE2__)
inline __m128i FoldedLanes(__m128i v)
{
    const __m128i lower =
        _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(u'a' - 1)), _mm_cmplt_epi16(v, _mm_set1_epi16(u'z' + 1)));
    return _mm_sub_epi16(v, _mm_and_si128(lower, _mm_set1_epi16(32)));
}

inline std::uint64_t LowWord(__m128i v)
{
    std::uint64_t word;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(&word), v);
    return word;
}

// Mixes a block of folded units into the hash.
inline std::uint64_t MixBlock(std::uint64_t h, __m128i folded)
{
    return MixWord(MixWord(h, LowWord(folded)), LowWord(_mm_unpackhi_epi64(folded, folded)));
}

// The units of both words of a block or'ed together.
inline std::uint64_t BlockUnits(__m128i v)
{
    return LowWord(_mm_or_si128(v, _mm_unpackhi_epi64(v, v)));
}
#endif

// The hash of the units as they stand, their ASCII letters folded; `ascii` (optional) tells whether
// every unit is ASCII.
[[gnu::always_inline]] inline quint32 UnitsHash(QStringView text, bool* ascii = nullptr)
{
    const char16_t* const p = text.utf16();
    const qsizetype n = text.size();
    std::uint64_t h = HashStart(n);
    std::uint64_t units = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        __m128i all = _mm_setzero_si128();
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            const __m128i f = FoldedLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
            all = _mm_or_si128(all, f);
            h = MixBlock(h, f);
        }
        if (i < n) {
            const __m128i f = FoldedLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 8)));
            all = _mm_or_si128(all, f);
            h = MixBlock(h, f);
        }
        units = BlockUnits(all);
    } else {
        char16_t padded[8] = {};
        std::copy(p, p + n, padded);
        const __m128i f = FoldedLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(padded)));
        h = MixBlock(h, f);
        units = BlockUnits(f);
    }
#else
    const auto block = [&](const char16_t* at) {
        h = MixWord(h, FoldedWord(at, units));
        h = MixWord(h, FoldedWord(at + 4, units));
    };
    if (n >= 8) {
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8)
            block(p + i);
        if (i < n)
            block(p + n - 8);
    } else {
        char16_t padded[8] = {};
        std::copy(p, p + n, padded);
        block(padded);
    }
#endif
    if (ascii)
        *ascii = AllAscii(units);
    return HashEnd(h);
}

// The hash of a folded name.
quint32 HashOf(QStringView folded)
{
    return UnitsHash(folded);
}

// The hash of a name that is not all ASCII, from its folded copy.
[[gnu::noinline]] quint32 FoldedCopyHash(QStringView name)
{
    return UnitsHash(zumo::path::FoldCase(name.toString()));
}

// The hash of a name as FoldCase folds it, without a copy for an ASCII name; `ascii` (optional)
// tells whether it is all ASCII.
[[gnu::always_inline]] inline quint32 FoldedHashOf(QStringView name, bool* ascii = nullptr)
{
    bool plain = true;
    const quint32 hash = UnitsHash(name, &plain);
    if (ascii)
        *ascii = plain;
    return plain ? hash : FoldedCopyHash(name);
}

// The hash a line gets for its key; 0 when it has no key that is looked up.
quint32 KeyHash(const QString& text)
{
    const QString k = zumo::path::FoldCase(KeyOf(text));
    return IsIndexedKey(k) ? HashOf(k) : 0u;
}

qint64 Unit(Enc e)
{
    return (e == Enc::Utf16LE || e == Enc::Utf16BE) ? 2 : 1;
}

qint64 BomSize(Enc e)
{
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE:
        return 2;
    case Enc::Utf8:
        return 3;
    case Enc::Ansi:
        return 0;
    }
    return 0;
}

// The byte-order mark of the encoding, BomSize bytes.
const char* BomBytes(Enc e)
{
    // In the order of Enc.
    static constexpr char kMarks[4][4] = {"\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF", ""};
    return kMarks[static_cast<std::size_t>(e)];
}

void AppendBom(Enc e, QByteArray& out)
{
    out.append(BomBytes(e), BomSize(e));
}

QString Decode(Enc e, const char* bytes, qsizetype n)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE: {
        QString text(n / 2, Qt::Uninitialized);
        QChar* p = text.data();
        if (e == Enc::Utf16LE && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            std::memcpy(p, bytes, static_cast<std::size_t>(n / 2 * 2));
            return text;
        }
        for (qsizetype i = 0; i < n / 2; ++i)
            p[i] = e == Enc::Utf16LE ? QChar(static_cast<char16_t>(b[2 * i] | (b[2 * i + 1] << 8)))
                                     : QChar(static_cast<char16_t>((b[2 * i] << 8) | b[2 * i + 1]));
        return text;
    }
    case Enc::Utf8:
        return QString::fromUtf8(bytes, n);
    case Enc::Ansi:
        return zumo::cp1252::Decode(bytes, static_cast<int>(n)).toQString();
    }
    return QString();
}

void AppendText(Enc e, const QString& text, QByteArray& out)
{
    switch (e) {
    case Enc::Utf16LE:
    case Enc::Utf16BE: {
        const qsizetype at = out.size();
        out.resize(at + 2 * text.size());
        char* p = out.data() + at;
        if (e == Enc::Utf16LE && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            std::memcpy(p, text.utf16(), static_cast<std::size_t>(2 * text.size())); // the same code units
            break;
        }
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text.at(i).unicode();
            const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
            p[2 * i] = e == Enc::Utf16LE ? lo : hi;
            p[2 * i + 1] = e == Enc::Utf16LE ? hi : lo;
        }
        break;
    }
    case Enc::Ansi:
        out += zumo::cp1252::Encode(CString(text));
        break;
    case Enc::Utf8:
        out += text.toUtf8();
        break;
    }
}

QByteArray Encoded(Enc e, const QString& text)
{
    QByteArray out;
    AppendText(e, text, out);
    return out;
}

// A line end as the file's bytes.
struct TermBytes {
    char bytes[4];
    qsizetype size;

    // Whether `p` holds these bytes (`p` readable for `size` bytes).
    bool At(const char* p) const
    {
        // Whole words compared: the line ends are 1, 2 or 4 bytes long.
        if (size == 4) {
            std::uint32_t a, b;
            std::memcpy(&a, p, 4);
            std::memcpy(&b, bytes, 4);
            return a == b;
        }
        if (size == 2) {
            std::uint16_t a, b;
            std::memcpy(&a, p, 2);
            std::memcpy(&b, bytes, 2);
            return a == b;
        }
        return size == 0 || p[0] == bytes[0];
    }
};

const TermBytes& TermBytesOf(Enc e, Term t)
{
    // By encoding (in the order of Enc) and line end (in the order of Term).
    static constexpr TermBytes kEnds[4][4] = {
        {{{}, 0}, {{'\r', 0, '\n', 0}, 4}, {{'\n', 0}, 2}, {{'\r', 0}, 2}},
        {{{}, 0}, {{0, '\r', 0, '\n'}, 4}, {{0, '\n'}, 2}, {{0, '\r'}, 2}},
        {{{}, 0}, {{'\r', '\n'}, 2}, {{'\n'}, 1}, {{'\r'}, 1}},
        {{{}, 0}, {{'\r', '\n'}, 2}, {{'\n'}, 1}, {{'\r'}, 1}},
    };
    return kEnds[static_cast<std::size_t>(e)][t];
}

void AppendTerm(Enc e, Term t, QByteArray& out)
{
    const TermBytes& end = TermBytesOf(e, t);
    out.append(end.bytes, end.size);
}

// The text as it reads back from the file's encoding.
QString AsStored(Enc e, const QString& text)
{
    if (e == Enc::Utf16LE || e == Enc::Utf16BE)
        return text;
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        return text;
    if (e == Enc::Ansi)
        return zumo::cp1252::Decode(zumo::cp1252::Encode(CString(text))).toQString();
    return QString::fromUtf8(text.toUtf8());
}

const char* BytesOf(const Doc& d, const Line& l)
{
    return d.arena.constData() + l.off;
}

QString TextOf(const Doc& d, const Line& l)
{
    return Decode(d.enc, BytesOf(d, l), l.len);
}

qint64 LineBytes(const Doc& d, const Line& l)
{
    return static_cast<qint64>(l.len) + Unit(d.enc) * TermUnits(static_cast<Term>(l.term));
}

// New lines are stored at the end of the arena, each followed by its line end, so that lines made
// one after another lie there as the file holds them and are written in one piece (EachRun).

// A line holding these bytes as its text, stored at the end of the arena.
Line MakeLine(Doc& d, const QByteArray& bytes, quint32 hash, Term term = TermCRLF)
{
    Line l;
    l.off = static_cast<quint64>(d.arena.size());
    l.len = static_cast<quint32>(bytes.size());
    l.hash = hash;
    l.term = term;
    d.arena += bytes;
    AppendTerm(d.enc, term, d.arena);
    return l;
}

// Copies the units of `text` to `to` and gives the end of the copy; an empty view may have no data,
// which memcpy must not be given.
char* PutUnits(char* to, QStringView text)
{
    if (!text.isEmpty())
        std::memcpy(to, text.utf16(), static_cast<std::size_t>(2 * text.size()));
    return to + 2 * text.size();
}

// A new line of up to four texts, "key=value" by default, encoded straight into the arena (piece
// by piece encodes as the whole).
Line MakeEntryLine(Doc& d, QStringView key, QStringView value, quint32 hash, QStringView between = u"=",
                   QStringView after = {})
{
    Line l;
    l.off = static_cast<quint64>(d.arena.size());
    if (d.enc == Enc::Utf16LE && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        // The same code units, copied in one step each.
        const qsizetype units = key.size() + between.size() + value.size() + after.size();
        d.arena.resize(d.arena.size() + 2 * units + 4);
        char* p = d.arena.data() + l.off;
        for (const QStringView piece : {key, between, value, after})
            p = PutUnits(p, piece);
        std::memcpy(p, TermBytesOf(Enc::Utf16LE, TermCRLF).bytes, 4);
        l.len = static_cast<quint32>(2 * units);
    } else {
        for (const QStringView piece : {key, between, value, after})
            AppendText(d.enc, piece.toString(), d.arena);
        l.len = static_cast<quint32>(static_cast<quint64>(d.arena.size()) - l.off);
        AppendTerm(d.enc, TermCRLF, d.arena);
    }
    l.hash = hash;
    l.term = TermCRLF;
    return l;
}

// Where the first "=" of the line's bytes is (-1: none); "=" is one code unit in every encoding.
qsizetype EqualsAt(const Doc& d, const Line& l)
{
    const char* p = BytesOf(d, l);
    if (Unit(d.enc) == 1) {
        const void* eq = std::memchr(p, '=', l.len);
        return eq ? static_cast<const char*>(eq) - p : -1;
    }
    const bool le = d.enc == Enc::Utf16LE;
    for (qsizetype i = 0; i + 1 < static_cast<qsizetype>(l.len); i += 2)
        if (p[le ? i : i + 1] == '=' && p[le ? i + 1 : i] == 0)
            return i;
    return -1;
}

// Whether the line holds nothing but blanks, read from its bytes: " " and "\t" are one code unit in
// every encoding, and no other byte or unit starts a blank.
bool IsBlankLine(const Doc& d, const Line& l)
{
    const auto* p = reinterpret_cast<const unsigned char*>(BytesOf(d, l));
    const qsizetype unit = Unit(d.enc);
    const qsizetype low = d.enc == Enc::Utf16BE ? 1 : 0;
    for (qsizetype i = 0; i + unit <= static_cast<qsizetype>(l.len); i += unit) {
        const unsigned c = unit == 1 ? p[i] : p[i + low] | (p[i + 1 - low] << 8);
        if (c != ' ' && c != '\t')
            return false;
    }
    return true;
}

QString FoldedNameOf(const Doc& d, const Section& s)
{
    QString name;
    IsHeader(TextOf(d, s.header), name);
    return zumo::path::FoldCase(name);
}

void ComputeSectionBytes(const Doc& d, Section& s)
{
    qint64 b = s.hasHeader ? LineBytes(d, s.header) : 0;
    for (const Line& l : s.lines)
        b += LineBytes(d, l);
    s.bytes = b;
}

void RecomputeTotal(Doc& d)
{
    d.total = BomSize(d.enc);
    for (const Section& s : d.sections)
        d.total += s.bytes;
}

// The number of the first section of the folded name; -1 when there is none.
int FindSectionNumber(const Doc& d, const QString& folded, quint32 hash)
{
    if (d.lastFound >= 0 && d.lastFolded == folded)
        return d.lastFound;
    if (d.index.empty())
        return -1;
    const std::size_t mask = d.index.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint32 slot = d.index[i];
        if (slot == 0)
            return -1;
        const Section& s = d.sections[slot - 1];
        if (s.header.hash == hash && FoldedNameOf(d, s) == folded) {
            d.lastFolded = folded;
            d.lastFound = static_cast<int>(slot - 1);
            d.asked = false;
            return d.lastFound;
        }
    }
}

void IndexPut(Doc& d, int number)
{
    const std::size_t mask = d.index.size() - 1;
    std::size_t i = d.sections[static_cast<std::size_t>(number)].header.hash & mask;
    while (d.index[i] != 0)
        i = (i + 1) & mask;
    d.index[i] = static_cast<quint32>(number + 1);
    ++d.indexed;
}

// Whether an indexed section has the name of section `number`; names are folded only where the
// hashes agree.
bool NameIndexed(const Doc& d, int number)
{
    const Section& wanted = d.sections[static_cast<std::size_t>(number)];
    const std::size_t mask = d.index.size() - 1;
    std::optional<QString> folded;
    for (std::size_t i = wanted.header.hash & mask;; i = (i + 1) & mask) {
        const quint32 slot = d.index[i];
        if (slot == 0)
            return false;
        const Section& s = d.sections[slot - 1];
        if (s.header.hash != wanted.header.hash)
            continue;
        if (!folded)
            folded = FoldedNameOf(d, wanted);
        if (FoldedNameOf(d, s) == *folded)
            return true;
    }
}

void RebuildIndex(Doc& d, std::size_t atLeast = 0)
{
    std::size_t size = 16;
    while (size < 2 * std::max(d.sections.size(), atLeast))
        size *= 2;
    d.index.assign(size, 0);
    d.indexed = 0;
    d.lastFound = -1;
    for (int i = 1; i < static_cast<int>(d.sections.size()); ++i)
        if (!NameIndexed(d, i))
            IndexPut(d, i);
}

// Indexes the document's last section (`folded`: its name folded), unless an earlier one has its
// name.
// Indexes the document's last section, whose name no earlier section has.
void IndexNewSection(Doc& d)
{
    if (2 * (d.indexed + 1) > d.index.size())
        RebuildIndex(d, 2 * d.sections.size());
    else
        IndexPut(d, static_cast<int>(d.sections.size()) - 1);
}

void IndexLastSection(Doc& d, const QString& folded)
{
    if (FindSectionNumber(d, folded, d.sections.back().header.hash) < 0)
        IndexNewSection(d);
}

// Whether an indexed section's name has this hash (false: no section has a name of this hash).
bool HashIndexed(const Doc& d, quint32 hash)
{
    const std::size_t mask = d.index.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const quint32 slot = d.index[i];
        if (slot == 0)
            return false;
        if (d.sections[slot - 1].header.hash == hash)
            return true;
    }
}

// The first line of the folded key in the section; -1 when there is none.
int FindKey(const Doc& d, const Section& s, const QString& folded)
{
    if (!IsIndexedKey(folded))
        return -1;
    const quint32 hash = HashOf(folded);
    for (std::size_t i = 0; i < s.lines.size(); ++i)
        if (s.lines[i].hash == hash && zumo::path::FoldCase(KeyOf(TextOf(d, s.lines[i]))) == folded)
            return static_cast<int>(i);
    return -1;
}

void Drop(Doc& d, const Line& l)
{
    d.garbage += l.len;
    d.inOrder = false;
}

// Copies the live texts into a fresh arena once most of it is no longer used.
void MaybeCompact(Doc& d)
{
    if (d.garbage < 65536 || 2 * d.garbage < d.arena.size())
        return;
    QByteArray arena;
    arena.reserve(d.arena.size() - d.garbage);
    AppendBom(d.enc, arena);
    auto move = [&](Line& l) {
        const qsizetype at = arena.size();
        arena.append(BytesOf(d, l), l.len);
        AppendTerm(d.enc, static_cast<Term>(l.term), arena);
        l.off = static_cast<quint64>(at);
    };
    for (Section& s : d.sections) {
        if (s.hasHeader)
            move(s.header);
        for (Line& l : s.lines)
            move(l);
        s.inOrder = true;
    }
    d.arena = std::move(arena);
    d.garbage = 0;
    d.inOrder = true;
}

Doc NewDoc()
{
    Doc d;
    d.enc = Enc::Utf16LE;
    d.bomOnDisk = false;
    AppendBom(d.enc, d.arena); // the arena holds the file in order
    d.sections.resize(1);
    d.sections[0].inOrder = true;
    d.total = BomSize(d.enc);
    d.inOrder = true;
    RebuildIndex(d);
    return d;
}

Doc Parse(const QByteArray& bytes)
{
    Doc d;
    d.sections.resize(1);
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype start = 0, end = n;
    if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        d.enc = Enc::Utf16LE;
        start = 2;
        end = 2 + (n - 2) / 2 * 2; // an odd last byte is ignored
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        d.enc = Enc::Utf16BE;
        start = 2;
        end = 2 + (n - 2) / 2 * 2;
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        d.enc = Enc::Utf8;
        start = 3;
    } else if (n == 0) {
        d.enc = Enc::Utf16LE; // an empty file is started as a new one
    } else {
        d.enc = Enc::Ansi;
    }
    d.bomOnDisk = n > 0;
    d.arena = bytes;

    const qsizetype unit = Unit(d.enc);
    auto unitAt = [&](qsizetype i) -> char16_t {
        if (unit == 1)
            return b[i];
        return d.enc == Enc::Utf16LE ? static_cast<char16_t>(b[i] | (b[i + 1] << 8))
                                     : static_cast<char16_t>((b[i] << 8) | b[i + 1]);
    };
    qsizetype at = start;
    while (at < end) {
        qsizetype i = at;
        if (unit == 1) {
            while (i < end && b[i] != '\r' && b[i] != '\n')
                ++i;
        } else {
            while (i < end && unitAt(i) != u'\r' && unitAt(i) != u'\n')
                i += 2;
        }
        Line line;
        line.off = static_cast<quint64>(at);
        line.len = static_cast<quint32>(i - at);
        if (i >= end) {
            line.term = TermNone;
            at = end;
        } else if (unitAt(i) == u'\r' && i + unit < end && unitAt(i + unit) == u'\n') {
            line.term = TermCRLF;
            at = i + 2 * unit;
        } else {
            line.term = unitAt(i) == u'\r' ? TermCR : TermLF;
            at = i + unit;
        }
        const QString text = TextOf(d, line);
        QString name;
        if (IsHeader(text, name)) {
            Section& s = d.sections.emplace_back();
            s.hasHeader = true;
            line.hash = HashOf(zumo::path::FoldCase(name));
            s.header = line;
        } else {
            line.hash = KeyHash(text);
            d.sections.back().lines.push_back(line);
        }
    }
    for (Section& s : d.sections) {
        ComputeSectionBytes(d, s);
        s.inOrder = true;
    }
    RebuildIndex(d);
    RecomputeTotal(d);
    d.inOrder = d.arena.size() == d.total; // not with an odd last byte, nor for an empty file
    return d;
}

// A place in the document from which the bytes change: section s, line l (-1 = its header);
// termOnly: only the terminator of that line (the old last line) is added, its text stays;
// atEnd: nothing before the old end changes (the encoding starts at s, l all the same).
struct Pos {
    int s = 0;
    int l = -1;
    bool termOnly = false;
    bool atEnd = false;
};

qint64 OffsetOf(const Doc& d, const Pos& pos, qint64 oldTotal)
{
    // The old last line had no line end: the file ended right after its text.
    if (pos.atEnd || pos.termOnly)
        return oldTotal;
    qint64 off = BomSize(d.enc);
    for (int i = 0; i < pos.s; ++i)
        off += d.sections[static_cast<std::size_t>(i)].bytes;
    const Section& s = d.sections[static_cast<std::size_t>(pos.s)];
    if (pos.l >= 0) {
        if (s.hasHeader)
            off += LineBytes(d, s.header);
        for (int i = 0; i < pos.l; ++i)
            off += LineBytes(d, s.lines[static_cast<std::size_t>(i)]);
    }
    return off;
}

void AppendLine(const Doc& d, const Line& l, bool termOnly, QByteArray& out)
{
    if (!termOnly)
        out.append(BytesOf(d, l), l.len);
    AppendTerm(d.enc, static_cast<Term>(l.term), out);
}

void AppendFrom(const Doc& d, const Pos& pos, QByteArray& out)
{
    const Section& first = d.sections[static_cast<std::size_t>(pos.s)];
    if (pos.l < 0) {
        if (first.hasHeader)
            AppendLine(d, first.header, pos.termOnly, out);
        for (const Line& l : first.lines)
            AppendLine(d, l, false, out);
    } else {
        for (std::size_t i = static_cast<std::size_t>(pos.l); i < first.lines.size(); ++i)
            AppendLine(d, first.lines[i], pos.termOnly && i == static_cast<std::size_t>(pos.l), out);
    }
    for (std::size_t s = static_cast<std::size_t>(pos.s) + 1; s < d.sections.size(); ++s) {
        const Section& sec = d.sections[s];
        if (sec.hasHeader)
            AppendLine(d, sec.header, false, out);
        for (const Line& l : sec.lines)
            AppendLine(d, l, false, out);
    }
}

QByteArray EncodeFrom(const Doc& d, const Pos& pos)
{
    QByteArray out;
    AppendFrom(d, pos, out);
    return out;
}

// Hands the file's lines, each with its line end, in file order to `run` (void(const char*,
// std::size_t)) in as few pieces as the arena allows: lines that lie in the arena one after another,
// each followed by its own line end, make one piece (a section in order at once); a line end the
// arena does not hold after its line comes from the table.
template <typename Run> void EachRun(const Doc& d, Run run)
{
    const char* const arena = d.arena.constData();
    const std::size_t arenaSize = static_cast<std::size_t>(d.arena.size());
    const TermBytes* const terms = &TermBytesOf(d.enc, TermNone); // the encoding's line ends, by Term
    std::size_t start = 0, end = 0;                               // the piece not handed over yet: arena[start, end)
    // Continues the piece with arena[from, from + size), or hands it over and starts a new one there.
    const auto take = [&](std::size_t from, std::size_t size) __attribute__((always_inline))
    {
        if (from != end) {
            if (end > start)
                run(arena + start, end - start);
            start = from;
        }
        end = from + size;
    };
    for (const Section& s : d.sections) {
        if (s.inOrder) {
            if (s.hasHeader || !s.lines.empty())
                take(s.hasHeader ? s.header.off : s.lines.front().off, static_cast<std::size_t>(s.bytes));
            continue;
        }
        const auto line = [&](const Line& l) __attribute__((always_inline))
        {
            take(l.off, l.len);
            const TermBytes& term = terms[l.term];
            const std::size_t termSize = static_cast<std::size_t>(term.size);
            if (termSize == 0)
                return;
            if (end + termSize <= arenaSize && term.At(arena + end)) {
                end += termSize;
                return;
            }
            if (end > start)
                run(arena + start, end - start);
            run(term.bytes, termSize);
            start = end;
        };
        if (s.hasHeader)
            line(s.header);
        for (const Line& l : s.lines)
            line(l);
    }
    if (end > start)
        run(arena + start, end - start);
}

// The whole file as pieces of the arena (and of the line-end table), in order, the byte-order mark
// first: what a gathered write writes, without a copy.
void FilePieces(const Doc& d, std::vector<os::File::Piece>& pieces)
{
    pieces.clear();
    if (d.inOrder) {
        pieces.push_back({d.arena.constData(), static_cast<std::size_t>(d.arena.size())});
        return;
    }
    pieces.push_back({BomBytes(d.enc), static_cast<std::size_t>(BomSize(d.enc))});
    EachRun(d, [&](const char* bytes, std::size_t n) { pieces.push_back({bytes, n}); });
}

// The whole file in `out` (`total` up to date).
void EncodeInto(const Doc& d, QByteArray& out)
{
    out.clear();
    out.reserve(d.total);
    AppendBom(d.enc, out);
    EachRun(d, [&](const char* bytes, std::size_t n) { out.append(bytes, static_cast<qsizetype>(n)); });
}

QByteArray EncodeAll(const Doc& d)
{
    QByteArray out;
    EncodeInto(d, out);
    return out;
}

// The last line of the document: (section, line index or -1 for a header); false when empty.
bool LastLine(const Doc& d, int& s, int& l)
{
    for (int i = static_cast<int>(d.sections.size()) - 1; i >= 0; --i) {
        const Section& sec = d.sections[static_cast<std::size_t>(i)];
        if (!sec.lines.empty()) {
            s = i;
            l = static_cast<int>(sec.lines.size()) - 1;
            return true;
        }
        if (sec.hasHeader) {
            s = i;
            l = -1;
            return true;
        }
    }
    return false;
}

Line& LineAt(Doc& d, int s, int l)
{
    Section& sec = d.sections[static_cast<std::size_t>(s)];
    return l < 0 ? sec.header : sec.lines[static_cast<std::size_t>(l)];
}

// Gives the document's last line a CR LF when it has none; returns the place of that change, or
// an at-end place when nothing had to change. A line that ends the arena gets its line end there,
// so lines added after it lie in the arena as the file holds them.
Pos TerminateLastLine(Doc& d)
{
    Pos pos;
    pos.atEnd = true;
    int s = 0, l = -1;
    if (LastLine(d, s, l)) {
        Line& last = LineAt(d, s, l);
        if (last.term == TermNone) {
            const TermBytes& end = TermBytesOf(d.enc, TermCRLF);
            const qsizetype at = static_cast<qsizetype>(last.off + last.len);
            if (at == d.arena.size())
                AppendTerm(d.enc, TermCRLF, d.arena);
            else if (at + end.size > d.arena.size() || !end.At(d.arena.constData() + at))
                d.inOrder = d.sections[static_cast<std::size_t>(s)].inOrder = false;
            last.term = TermCRLF;
            pos.atEnd = false;
            pos.s = s;
            pos.l = l;
            pos.termOnly = true;
            ComputeSectionBytes(d, d.sections[static_cast<std::size_t>(s)]);
        }
    }
    return pos;
}

bool NeedsReparse(QStringView t)
{
    return CString::HoldsBreakOr(t.utf16(), t.size(), u'\n');
}

// ---- the cache and the save scopes ---------------------------------------------------------------

struct CacheEntry {
    std::string path;
    Doc doc;
};

} // namespace

// A file whose writes are collected in memory until its scope commits them.
struct zumo::profile::SaveScopeState {
    CString given;
    std::string path;
    Doc doc;
    bool loaded = false;        // `doc` holds the file (or what replaced it)
    bool failed = false;        // the file could not be read, or the scope could not be opened
    bool dirty = false;         // something was written
    bool published = false;     // the new file replaced the old one
    zumo::os::Path temp;        // the new file beside the old one, once prepared
    zumo::os::FileInfo written; // its status once written
};

namespace {

using ScopeState = zumo::profile::SaveScopeState;

// The engine's lock, taken by every call: a futex word (0 free, 1 held, 2 held and waited for),
// so that taking and giving it back without another thread waiting is one atomic instruction each,
// inline (a save makes a few hundred calls).
class EngineLock {
public:
    void lock()
    {
        int expected = 0;
        if (!m_state.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            LockWaiting();
    }
    void unlock()
    {
        if (m_state.exchange(0, std::memory_order_release) == 2)
            m_state.notify_one();
    }

private:
    // Marks the lock waited for, so that its holder wakes a waiter when it gives it back.
    void LockWaiting()
    {
        while (m_state.exchange(2, std::memory_order_acquire) != 0)
            m_state.wait(2, std::memory_order_relaxed);
    }

    std::atomic<int> m_state{0};
};

EngineLock g_mutex;
std::list<CacheEntry> g_cache; // most recently used first
constexpr std::size_t kCacheEntries = 16;
std::list<ScopeState*> g_scopes;
zumo::profile::WriteStats g_stats;

// Memory of finished saves taken again by the next ones, as a fresh large block costs page faults
// on every save: the arena of the copy a save replaced. Only a block no one else refers to is
// kept, up to a limit.
QByteArray g_spareArena;
constexpr qsizetype kSpareLimit = qsizetype{16} << 20;

void KeepSpare(QByteArray& spare, QByteArray&& block)
{
    if (block.isDetached() && block.capacity() <= kSpareLimit && block.capacity() > spare.capacity())
        spare = std::move(block);
}

QByteArray TakeSpare(QByteArray& spare)
{
    QByteArray block = std::move(spare);
    spare = QByteArray();
    return block;
}

// The sections of the copy a save replaced, kept for their line vectors: a section the next save
// builds takes one, so its lines need no allocation of their own. Only their capacity counts.
std::vector<Section> g_spareSections;
constexpr std::size_t kSpareSectionsLimit = std::size_t{1} << 16;

void KeepSpareSections(std::vector<Section>&& sections)
{
    if (sections.size() <= kSpareSectionsLimit && sections.size() > g_spareSections.size())
        g_spareSections = std::move(sections);
}

// A section with no header and no lines; its line vector may have room from an earlier save.
Section TakeSpareSection()
{
    if (g_spareSections.empty())
        return Section();
    Section s;
    s.lines = std::move(g_spareSections.back().lines);
    s.lines.clear();
    g_spareSections.pop_back();
    // The spares were last used a save ago. While this section is made, the next spare's line memory
    // is fetched for writing (its vector was fetched by the call before), and so is the vector of
    // the spare after it.
    constexpr std::size_t kFetchedLines = 32;
    const std::size_t left = g_spareSections.size();
    if (left >= 1) {
        const std::vector<Line>& next = g_spareSections[left - 1].lines;
        const char* memory = reinterpret_cast<const char*>(next.data());
        const std::size_t bytes = std::min(next.capacity(), kFetchedLines) * sizeof(Line);
        for (std::size_t at = 0; at < bytes; at += 64)
            __builtin_prefetch(memory + at, 1);
    }
    if (left >= 2)
        __builtin_prefetch(&g_spareSections[left - 2].lines);
    return s;
}

bool StatMatches(const Doc& d, const os::FileInfo& info)
{
    return !d.reparse && d.size == static_cast<qint64>(info.size) && d.mtimeSec == info.modified &&
           d.mtimeNs == info.modifiedNs && d.inode == info.inode && d.device == info.device;
}

void Remember(Doc& d, const os::FileInfo& info)
{
    d.size = static_cast<qint64>(info.size);
    d.mtimeSec = info.modified;
    d.mtimeNs = info.modifiedNs;
    d.inode = info.inode;
    d.device = info.device;
}

void Forget(const std::string& path)
{
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (it->path == path) {
            KeepSpare(g_spareArena, std::move(it->doc.arena));
            KeepSpareSections(std::move(it->doc.sections));
            g_cache.erase(it);
            return;
        }
    }
}

Doc& Keep(const std::string& path, Doc doc)
{
    Forget(path);
    CacheEntry entry;
    entry.path = path;
    entry.doc = std::move(doc);
    g_cache.push_front(std::move(entry));
    while (g_cache.size() > kCacheEntries)
        g_cache.pop_back();
    return g_cache.front().doc;
}

enum class Load { Ok, Missing, Failed };

// The parsed copy of an existing file, re-validated; null when missing or unreadable (a folder
// too). The programs open the file on every call: a file the seam refuses to read is unreadable
// even while its copy is current (one OpenRead rule check per call).
Doc* Lookup(const CString& given, const std::string& path, Load& result)
{
    const os::Path target = OsPath(given, path);
    os::FileInfo info;
    int err = os::Stat(target, info);
    if (!err && info.isDirectory)
        err = EACCES;
    if (err) {
        Forget(path);
        result = err == ENOENT || err == ENOTDIR ? Load::Missing : Load::Failed;
        return nullptr;
    }
    for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
        if (it->path != path)
            continue;
        if (StatMatches(it->doc, info)) {
            // Nothing is opened for a current copy: the engine asks the rule the open would ask.
            if (zumo::FaultInjector::Check(zumo::FaultOp::OpenRead, given, path)) {
                result = Load::Failed;
                return nullptr;
            }
            if (it != g_cache.begin())
                g_cache.splice(g_cache.begin(), g_cache, it);
            result = Load::Ok;
            return &g_cache.front().doc;
        }
        g_cache.erase(it);
        break;
    }
    QByteArray bytes;
    os::FileInfo read;
    if (os::ReadAll(target, bytes, &read) != 0) {
        result = Load::Failed;
        return nullptr;
    }
    Doc doc = Parse(bytes);
    ++g_stats.parses;
    if (bytes.size() == static_cast<qint64>(read.size))
        Remember(doc, read);
    else
        doc.reparse = true; // changed while being read: use it once
    result = Load::Ok;
    return &Keep(path, std::move(doc));
}

// The open save scope whose file the text resolves to, or null.
ScopeState* ScopeOfResolved(const CString& given)
{
    const std::string resolved = zumo::path::ResolveOsPath(given);
    for (ScopeState* s : g_scopes)
        if (s->path == resolved)
            return s;
    return nullptr;
}

// The open save scope of a file, or null. Every write asks: the usual answers (no scope, or the scope
// made with the same text) cost no more than a comparison.
inline ScopeState* ScopeOf(const CString& given, const std::string* path)
{
    if (g_scopes.empty())
        return nullptr;
    // A save's writes name the file by the text its scope was made with, usually sharing it.
    const auto sameText = [&given](const CString& text) {
        const QString& a = text.toQString();
        const QString& b = given.toQString();
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    };
    for (ScopeState* s : g_scopes)
        if (sameText(s->given) || (path && s->path == *path))
            return s;
    return path ? nullptr : ScopeOfResolved(given);
}

// Gives a document that a save builds room for as many more sections as the last copy given up had
// (their line vectors wait as spares; usually the file's own copy before), so that its sections'
// vector and name index do not grow section by section. At most a few thousand: the room is kept
// with the copy, whatever it becomes.
void MakeRoomForSpares(Doc& d)
{
    constexpr std::size_t kMostRoom = 4096;
    const std::size_t expected = d.sections.size() + std::min(g_spareSections.size(), kMostRoom);
    d.sections.reserve(expected);
    if (2 * expected > d.index.size())
        RebuildIndex(d, expected);
}

// Reads the scope's file into it; for a scope neither loaded nor failed yet (EnsureLoaded).
bool LoadScope(ScopeState& s)
{
    Load result = Load::Ok;
    const Doc* d = Lookup(s.given, s.path, result);
    if (d) {
        s.doc = *d;
    } else if (result == Load::Missing) {
        // A new file grows in the memory of an earlier save, unless that is large: the memory stays
        // with the file's copy.
        s.doc = NewDoc();
        constexpr qsizetype kMostSpareForNew = qsizetype{4} << 20;
        if (g_spareArena.capacity() > s.doc.arena.size() && g_spareArena.capacity() <= kMostSpareForNew) {
            QByteArray arena = TakeSpare(g_spareArena);
            arena.resize(0);
            arena.append(s.doc.arena);
            s.doc.arena = std::move(arena);
        }
        MakeRoomForSpares(s.doc);
    } else {
        s.failed = true;
    }
    s.loaded = !s.failed;
    return !s.failed;
}

// Reads the scope's file into it, the first time it is used; every write asks.
inline bool EnsureLoaded(ScopeState& s)
{
    return s.loaded || s.failed ? !s.failed : LoadScope(s);
}

// Writes the whole file beside the old one, under a temporary name, in gathered writes of the
// arena's pieces; `written` gets the new file's status (left empty when it cannot be had: the copy
// is read again then). False (nothing left behind) when that fails.
bool WriteBesideChecked(const CString& given, const std::string& path, const Doc& d, os::Path& temp,
                        os::FileInfo& written)
{
    static std::vector<os::File::Piece> pieces; // working space (the engine's lock is held)
    FilePieces(d, pieces);
    const auto content = [&](os::File& file) {
        if (const int err = file.WriteGatheredAt(pieces, 0))
            return err;
        // Renaming keeps the status a later look-up compares with.
        written = os::FileInfo();
        (void)file.Status(written);
        return 0;
    };
    if (const int err = WriteBeside(OsPath(given, path), content, temp)) {
        SetLastError(ErrnoToWindowsError(err));
        return false;
    }
    g_stats.bytesWritten += static_cast<std::size_t>(d.total);
    return true;
}

// Renames the file written beside over the old one. On failure the file written beside is removed.
bool RenameOverChecked(const CString& given, const std::string& path, os::Path& temp)
{
    const os::Path target = OsPath(given, path);
    if (const int err = os::Rename(temp, target, os::Replace::Yes)) {
        (void)os::RemoveFile(temp);
        temp = os::Path();
        SetLastError(ErrnoToWindowsError(err));
        return false;
    }
    temp = os::Path();
    ++g_stats.wholeWrites;
    SetLastError(ERROR_SUCCESS);
    return true;
}

// Puts the change on disk so that a failure leaves the file as it was: bytes only added at the end
// are appended (and cut off again on failure); any other change writes the whole file beside the
// old one and renames it over. Updates the copy's file status.
bool Store(const CString& given, const std::string& path, Doc& d, const Pos& pos, qint64 oldTotal)
{
    RecomputeTotal(d);
    const bool append =
        d.bomOnDisk && d.size == oldTotal && OffsetOf(d, pos, oldTotal) == oldTotal && d.total >= oldTotal;
    os::FileInfo info;
    if (append) {
        const QByteArray bytes = EncodeFrom(d, pos);
        if (const int err = AppendInPlace(OsPath(given, path), oldTotal, bytes, info)) {
            SetLastError(ErrnoToWindowsError(err));
            return false;
        }
        ++g_stats.appends;
        g_stats.bytesWritten += static_cast<std::size_t>(bytes.size());
    } else {
        os::Path temp;
        if (!WriteBesideChecked(given, path, d, temp, info) || !RenameOverChecked(given, path, temp))
            return false;
        ++g_stats.tailRewrites;
    }
    d.bomOnDisk = true;
    Remember(d, info);
    SetLastError(ERROR_SUCCESS);
    return true;
}

// Resolves the file and returns its document for a change (a new one when the file is missing);
// null when the file cannot be used. `scope` gets the file's open save scope, if any; `path` gets
// the file's OS path, or is left empty where a scope takes the write (nothing reaches the disk by
// it then: Finish does not read it).
Doc* ForWriting(const CString& fileName, std::string& path, bool createMissing, ScopeState*& scope,
                bool* missing = nullptr)
{
    if (missing)
        *missing = false;
    scope = ScopeOf(fileName, nullptr);
    if (scope) {
        path.clear();
        if (!EnsureLoaded(*scope)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return nullptr;
        }
        return &scope->doc;
    }
    bool exists = false;
    path = zumo::path::ResolveOsPath(fileName, &exists);
    if (path.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    Load result = Load::Ok;
    Doc* d = Lookup(fileName, path, result);
    if (d)
        return d;
    if (result == Load::Failed) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (!createMissing) {
        if (missing)
            *missing = true;
        return nullptr;
    }
    if (!os::IsDirectory(OsPath(fileName, path).Parent())) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    return &Keep(path, NewDoc());
}

bool Finish(const CString& fileName, const std::string& path, Doc& d, const Pos& pos, qint64 oldTotal, bool reparse,
            ScopeState* scope)
{
    MaybeCompact(d);
    // An 8-bit file that lost all its lines is empty, and an empty file reads as a new one.
    reparse = reparse || (d.enc == Enc::Ansi && d.sections.size() == 1 && d.sections[0].lines.empty());
    if (scope) {
        // Nothing reaches the disk before the scope commits; text that reads back differently is
        // read back at once, as the file will hold it.
        scope->dirty = true;
        if (reparse) {
            RecomputeTotal(d);
            d = Parse(EncodeAll(d));
        }
        SetLastError(ERROR_SUCCESS);
        return true;
    }
    const bool ok = Store(fileName, path, d, pos, oldTotal);
    if (!ok || reparse)
        Forget(path);
    return ok;
}

// Appends a new section at the end of the document, its header at the end of the arena; `lines`, when
// given, makes its lines there after the header (so the arena keeps the file in order where it
// did). `foldedName`, when given, is the name folded (FoldName), as the caller found it missing.
Pos AppendSection(Doc& d, const QString& name, const std::function<std::vector<Line>()>& lines,
                  const QString* foldedName = nullptr)
{
    Pos pos = TerminateLastLine(d);
    Section s;
    s.hasHeader = true;
    // The name as it reads back from the file: itself in UTF-16.
    const QString folded = foldedName && Unit(d.enc) == 2 ? *foldedName : FoldName(AsStored(d.enc, name));
    s.header = MakeEntryLine(d, u"[", name, HashOf(folded), {}, u"]");
    if (lines)
        s.lines = lines();
    s.inOrder = true; // the lines are made after the header
    ComputeSectionBytes(d, s);
    d.sections.push_back(std::move(s));
    IndexLastSection(d, folded);
    if (pos.atEnd) {
        pos.s = static_cast<int>(d.sections.size()) - 1;
        pos.l = -1;
    }
    return pos;
}

int FindSection(const Doc& d, const CString& section)
{
    // A save writes one section's keys in a row: the same text finds the same section unfolded.
    if (d.lastFound >= 0 && d.asked && d.lastAsked == section.toQString())
        return d.lastFound;
    const QString folded = FoldName(section.toQString());
    const int found = FindSectionNumber(d, folded, HashOf(folded));
    if (found >= 0) {
        d.lastAsked = section.toQString();
        d.asked = true;
    }
    return found;
}

bool ReadDoc(const CString& fileName, const std::function<void(const Doc&)>& use)
{
    if (ScopeState* scope = ScopeOf(fileName, nullptr)) {
        if (!EnsureLoaded(*scope))
            return false;
        use(scope->doc);
        return true;
    }
    bool exists = false;
    const std::string path = zumo::path::ResolveOsPath(fileName, &exists);
    if (!exists)
        return false;
    Load result = Load::Ok;
    const Doc* d = Lookup(fileName, path, result);
    if (!d)
        return false;
    use(*d);
    return true;
}

UINT ParseWindowsInt(const QString& v)
{
    qsizetype i = 0;
    const qsizetype n = v.size();
    while (i < n && v.at(i).unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < n && (v.at(i) == QLatin1Char('+') || v.at(i) == QLatin1Char('-'))) {
        negative = v.at(i) == QLatin1Char('-');
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < n && v.at(i) == QLatin1Char('0')) {
        const QChar c = v.at(i + 1);
        if (c == QLatin1Char('x') || c == QLatin1Char('X')) {
            base = 16;
            i += 2;
        } else if (c == QLatin1Char('o') || c == QLatin1Char('O')) {
            base = 8;
            i += 2;
        } else if (c == QLatin1Char('b') || c == QLatin1Char('B')) {
            base = 2;
            i += 2;
        }
    }
    std::uint32_t value = 0;
    for (; i < n; ++i) {
        const char16_t c = v.at(i).unicode();
        unsigned digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    return negative ? static_cast<UINT>(0u - value) : static_cast<UINT>(value);
}

bool FindValue(const CString& section, const CString& key, QString& value, const CString& fileName)
{
    bool found = false;
    ReadDoc(fileName, [&](const Doc& d) {
        const int si = FindSection(d, section);
        if (si < 0)
            return;
        const Section& s = d.sections[static_cast<std::size_t>(si)];
        const int li = FindKey(d, s, FoldName(key.toQString()));
        if (li < 0)
            return;
        value = ValueOf(TextOf(d, s.lines[static_cast<std::size_t>(li)]));
        found = true;
    });
    return found;
}

} // namespace

DWORD GetPrivateProfileStringW(const CString& section, const CString& key, const CString& defaultValue, CString& out,
                               const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    QString value;
    const bool found = FindValue(section, key, value, fileName);
    out = found ? CString(value) : defaultValue;
    return static_cast<DWORD>(out.GetLength());
}

UINT GetPrivateProfileIntW(const CString& section, const CString& key, INT defaultValue, const CString& fileName)
{
    CString value;
    GetPrivateProfileStringW(section, key, CString(), value, fileName);
    if (value.IsEmpty())
        return static_cast<UINT>(defaultValue);
    return ParseWindowsInt(value.toQString());
}

namespace {

// Whether a key and its value can be written as a plain new line: one that reads back as the same
// key and value, so the parsed copy needs no fresh parse.
bool IsPlainEntry(QStringView trimmedKey, QStringView value)
{
    return !trimmedKey.isEmpty() && !NeedsReparse(value) && !NeedsReparse(trimmedKey) &&
           !trimmedKey.contains(QLatin1Char('=')) && !trimmedKey.startsWith(QLatin1Char('[')) &&
           !trimmedKey.startsWith(QLatin1Char(';'));
}

bool IsPlainSectionName(const QString& section)
{
    const QStringView name(section);
    return !CString::HoldsBreakOr(name.utf16(), name.size(), u']');
}

// The hash a new line of the key gets: that of the key it reads back as (`folded`: the key folded).
quint32 NewKeyHash(const Doc& d, const QString& trimmedKey, const QString& folded)
{
    const QString storedKey = AsStored(d.enc, trimmedKey);
    return HashOf(storedKey == trimmedKey ? folded : FoldName(storedKey));
}

// WritePrivateProfileStringW with the engine's lock held.
bool WriteValue(const CString& section, const CString& key, const CString& value, const CString& fileName)
{
    std::string path;
    ScopeState* scope = nullptr;
    Doc* d = ForWriting(fileName, path, true, scope);
    if (!d)
        return FALSE;
    const qint64 oldTotal = d->total;
    const QString v = value.toQString();
    const QString k = TrimBlanks(key.toQString());
    const QString sectionText = section.toQString();
    const bool reparse = !IsPlainEntry(k, v) || !IsPlainSectionName(sectionText);
    // A new line is found again by the key it reads back as.
    const QString foldedKey = FoldName(k);
    const quint32 newHash = reparse ? 0u : NewKeyHash(*d, k, foldedKey);
    const int si = FindSection(*d, section);
    Pos pos;
    if (si < 0) {
        pos = AppendSection(*d, sectionText, [&] { return std::vector<Line>{MakeEntryLine(*d, k, v, newHash)}; });
    } else {
        Section& s = d->sections[static_cast<std::size_t>(si)];
        const int li = FindKey(*d, s, foldedKey);
        if (li >= 0) {
            Line& line = s.lines[static_cast<std::size_t>(li)];
            const qsizetype eq = EqualsAt(*d, line);
            QByteArray bytes(BytesOf(*d, line), eq < 0 ? line.len : eq);
            AppendText(d->enc, QLatin1Char('=') + v, bytes);
            if (bytes.size() == line.len && std::memcmp(bytes.constData(), BytesOf(*d, line), line.len) == 0)
                return TRUE; // the file already holds these bytes
            Drop(*d, line);
            s.inOrder = false;
            line = MakeLine(*d, bytes, line.hash, static_cast<Term>(line.term));
            pos.s = si;
            pos.l = li;
            ComputeSectionBytes(*d, s);
        } else {
            // After the last non-blank line of the section.
            int at = static_cast<int>(s.lines.size());
            while (at > 0 && IsBlankLine(*d, s.lines[static_cast<std::size_t>(at - 1)]))
                --at;
            Line& before = at > 0 ? s.lines[static_cast<std::size_t>(at - 1)] : s.header;
            const bool lastOfDoc =
                at == static_cast<int>(s.lines.size()) && si == static_cast<int>(d->sections.size()) - 1;
            if (before.term == TermNone) {
                before.term = TermCRLF;
                pos.s = si;
                pos.l = at - 1;
                pos.termOnly = true;
            } else if (lastOfDoc) {
                pos.atEnd = true;
                pos.s = si;
                pos.l = at;
            } else {
                pos.s = si;
                pos.l = at;
            }
            if (!pos.atEnd)
                d->inOrder = false; // the line goes to the arena's end, but not to the file's
            // The section stays in order where it ends the arena and the line goes after its last.
            const qsizetype sectionStart =
                s.hasHeader ? static_cast<qsizetype>(s.header.off)
                            : (s.lines.empty() ? d->arena.size() : static_cast<qsizetype>(s.lines.front().off));
            s.inOrder = s.inOrder && !pos.termOnly && at == static_cast<int>(s.lines.size()) &&
                        sectionStart + s.bytes == d->arena.size();
            const Line line = MakeEntryLine(*d, k, v, newHash);
            s.lines.insert(s.lines.begin() + at, line);
            ComputeSectionBytes(*d, s);
        }
    }
    return Finish(fileName, path, *d, pos, oldTotal, reparse, scope);
}

QStringView TrimmedBlanks(QStringView s)
{
    while (!s.isEmpty() && IsBlank(s.front()))
        s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back()))
        s.chop(1);
    return s;
}

// Whether a trimmed key can begin a plain line (IsPlainEntry's rules for the ends of a key): not
// empty, no blanks around it, no "[" or ";" first.
[[gnu::always_inline]] inline bool PlainKeyEnds(QStringView key)
{
    if (key.isEmpty())
        return false;
    const char16_t first = key.front().unicode(), last = key.back().unicode();
    // The usual key, told in two tests: a letter first, and last a unit above the blanks.
    if (static_cast<char16_t>((first | 0x20) - u'a') < 26 && last > u' ')
        return true;
    return first != u'[' && first != u';' && first != u' ' && first != u'\t' && last != u' ' && last != u'\t';
}

// The hash of a key as FoldName folds it, without a folded copy for an ASCII key; 0 when the key is
// not plain (IsPlainEntry's rules for keys, blanks around it not allowed). `ascii` (optional) tells
// whether the key is all ASCII.
quint32 PlainKeyHashOf(QStringView key, bool* ascii = nullptr)
{
    if (ascii)
        *ascii = true;
    if (!PlainKeyEnds(key) ||
        std::any_of(key.begin(), key.end(), [](QChar c) { return c == u'=' || c == u'\r' || c == u'\n'; }))
        return 0;
    return FoldedHashOf(key, ascii);
}

// The hash of a trimmed key as FoldName folds it, without a copy for an ASCII key; 0 when the key
// is not plain or, in a file that is not UTF-16, not ASCII (it may read back as another text).
quint32 PlainKeyHash(QStringView key, bool utf16)
{
    bool ascii = true;
    const quint32 hash = PlainKeyHashOf(key, &ascii);
    return !utf16 && !ascii ? 0u : hash;
}

// The hash of a section name as FoldName folds it (HashOf(FoldName(name))), without a copy for an
// ASCII name.
quint32 NameHash(QStringView name)
{
    return FoldedHashOf(TrimmedBlanks(name));
}

// A section the document does not hold yet, with every entry plain and no key twice, is added whole;
// `written` tells whether that succeeded. False when the entries need the key-by-key path.
bool AddWholeSection(const CString& section, const std::vector<std::pair<QStringView, QStringView>>& entries,
                     const CString& fileName, bool& written)
{
    const QString& sectionText = section.toQString();
    if (!IsPlainSectionName(sectionText))
        return false;
    std::string path;
    ScopeState* scope = nullptr;
    Doc* d = ForWriting(fileName, path, true, scope);
    if (!d) {
        written = false;
        return true;
    }
    const QString folded = FoldName(sectionText);
    if (FindSectionNumber(*d, folded, HashOf(folded)) >= 0)
        return false;
    const bool utf16 = Unit(d->enc) == 2;
    // Working space kept between calls (the engine's lock is held).
    static std::vector<QStringView> keys;
    static std::vector<quint32> hashes;
    keys.clear();
    hashes.clear();
    constexpr std::size_t kFewKeys = 32;
    for (const auto& [key, value] : entries) {
        const QStringView k = TrimmedBlanks(key);
        const quint32 hash = PlainKeyHash(k, utf16);
        if (hash == 0 || NeedsReparse(value))
            return false;
        // A key written twice keeps its first place (equal hashes count as the same key): the
        // key-by-key path.
        if (entries.size() <= kFewKeys && std::find(hashes.begin(), hashes.end(), hash) != hashes.end())
            return false;
        keys.push_back(k);
        hashes.push_back(hash);
    }
    if (entries.size() > kFewKeys) {
        static std::vector<quint32> sorted;
        sorted = hashes;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return false;
    }
    const qint64 oldTotal = d->total;
    const auto makeLines = [&] {
        std::vector<Line> lines(entries.size());
        if (utf16 && d->enc == Enc::Utf16LE && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            // The same code units: the arena grows once, each line is copied in place, followed by its
            // CR LF.
            qsizetype units = 0;
            for (std::size_t i = 0; i < entries.size(); ++i)
                units += keys[i].size() + 1 + entries[i].second.size() + 2;
            qsizetype at = d->arena.size();
            d->arena.resize(at + 2 * units);
            char* const arena = d->arena.data();
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const QStringView value = entries[i].second;
                Line& l = lines[i];
                l.off = static_cast<quint64>(at);
                l.len = static_cast<quint32>(2 * (keys[i].size() + 1 + value.size()));
                l.hash = hashes[i];
                l.term = TermCRLF;
                char* p = arena + at;
                p = PutUnits(p, keys[i]);
                p = PutUnits(p, u"=");
                p = PutUnits(p, value);
                std::memcpy(p, TermBytesOf(Enc::Utf16LE, TermCRLF).bytes, 4);
                at += l.len + 4;
            }
        } else {
            for (std::size_t i = 0; i < entries.size(); ++i)
                lines[i] = MakeEntryLine(*d, keys[i], entries[i].second, hashes[i]);
        }
        return lines;
    };
    const Pos pos = AppendSection(*d, sectionText, makeLines, &folded);
    written = Finish(fileName, path, *d, pos, oldTotal, false, scope);
    return true;
}

// Whether the units from `at` on begin with the part's units after its first (parts are short:
// compared unit by unit).
[[gnu::always_inline]] inline bool PartRestAt(const char16_t* at, QStringView part)
{
    const char16_t* const p = part.utf16();
    for (qsizetype j = 1; j < part.size(); ++j)
        if (at[j] != p[j])
            return false;
    return true;
}

#if defined(__SSE2__)
// Whether the part (not empty) stands at one of the first sixteen places of the key marked in
// `starts` (bits 2i and 2i + 1 for place i, as _mm_movemask_epi8 marks 16-bit lanes); places where
// the part does not fit are not looked at.
[[gnu::always_inline]] inline bool PartAtStarts(QStringView key, QStringView part, std::uint32_t starts)
{
    const qsizetype last = key.size() - part.size(); // the last place the part can start
    if (last < 0)
        return false;
    if (last < 15)
        starts &= (1u << (2 * (last + 1))) - 1;
    while (starts) {
        const int place = std::countr_zero(starts) / 2;
        if (PartRestAt(key.utf16() + place, part))
            return true;
        starts &= ~(3u << (2 * place));
    }
    return false;
}
#endif

// Whether the key holds the part (every key holds an empty part). `readable`: units that may be read
// from the key's start on (at least the key's own), eight of them letting the first eight places
// be looked at in one step.
bool HoldsPart(QStringView key, QStringView part, qsizetype readable)
{
    const qsizetype m = part.size();
    if (m == 0)
        return true;
    const qsizetype last = key.size() - m; // the last place the part can start
    if (last < 0)
        return false;
    const char16_t* const k = key.utf16();
    const char16_t first = part.front().unicode();
    qsizetype i = 0;
#if defined(__SSE2__)
    if (readable >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k));
        if (PartAtStarts(key, part,
                         static_cast<unsigned>(
                             _mm_movemask_epi8(_mm_cmpeq_epi16(units, _mm_set1_epi16(static_cast<short>(first)))))))
            return true;
        i = 8;
    }
#endif
    for (; i <= last; ++i)
        if (k[i] == first && PartRestAt(k + i, part))
            return true;
    return false;
}

// Units CopyUnitsWithSlack copies in a fixed number of steps, whatever their count.
constexpr qsizetype kSlackCopyUnits = 32;

// Copies `count` units from `from` to `to`, reading no more than `readable` (at least `count`) units
// from `from`: `to` must have room for max(count + 7, kSlackCopyUnits) units. Up to kSlackCopyUnits
// units, where as many are readable, are copied in four steps of eight, so that the copy takes no
// branch on the count; more than kSlackCopyUnits by memcpy (which picks the widest steps the
// processor has); up to kSlackCopyUnits where fewer are readable in steps of eight while eight are
// readable, the rest one by one.
[[gnu::always_inline]] inline void CopyUnitsWithSlack(const char16_t* from, qsizetype count, qsizetype readable,
                                                      char16_t* to)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const auto step = [&] {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        i += 8;
    };
    if (count <= kSlackCopyUnits && readable >= kSlackCopyUnits) {
        static_assert(kSlackCopyUnits == 32);
        step();
        step();
        step();
        step();
        return;
    }
    if (count > kSlackCopyUnits) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(char16_t));
        return;
    }
    while (i < count && i + 8 <= readable)
        step();
#else
    (void)readable;
#endif
    for (; i < count; ++i)
        to[i] = from[i];
}

#if defined(__SSE2__)
// The units of a key of at most eight units, read in place from where eight units are readable,
// the places past its end cleared: the block UnitsHash makes of the key.
inline __m128i KeyBlock(const char16_t* key, qsizetype units)
{
    static constexpr std::uint16_t kKeep[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 8 - units));
    return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(key)), keep);
}
#endif

// ---- the marks of a record -----------------------------------------------------------------------
// Bit i of word w is set where unit 64 w + i of the record is "=", the separator, CR or LF; the
// words cover the record and one more, which holds only bit 0 (a place past the record's end, so a
// walk over the bits needs no other end test); bits of places past the end are clear otherwise.
// A separator from U+0001 to U+00FE is compared on the units' low bytes packed with unsigned
// saturation (a unit above U+00FF packs to 0xFF or 0x00, which are none of the marks), any other
// on the whole units. Words of 64 units are marked 32 units a step with AVX2 where the processor
// has it, else 16 a step with SSE2; the units after the last whole word are marked from the word
// that ends with the record, a record shorter than a word from a padded copy of its last block.

constexpr qsizetype kMarkUnits = 64;

#if defined(__SSE2__)
// The marks of the first `count` (at most 64) units; no unit past them is read.
template <bool Bytes> std::uint64_t MarksOfWordSse2(const char16_t* units, qsizetype count, char16_t separator)
{
    const __m128i eq = Bytes ? _mm_set1_epi8('=') : _mm_set1_epi16(u'=');
    const __m128i sep =
        Bytes ? _mm_set1_epi8(static_cast<char>(separator)) : _mm_set1_epi16(static_cast<short>(separator));
    const __m128i cr = Bytes ? _mm_set1_epi8('\r') : _mm_set1_epi16(u'\r');
    const __m128i lf = Bytes ? _mm_set1_epi8('\n') : _mm_set1_epi16(u'\n');
    std::uint64_t marks = 0;
    for (qsizetype at = 0; at < count; at += 16) {
        // A last block of fewer than sixteen units is read from a copy padded with zeros.
        char16_t padded[16];
        const char16_t* block = units + at;
        if (count - at < 16) {
            std::fill(std::copy(block, units + count, padded), padded + 16, u'\0');
            block = padded;
        }
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8));
        unsigned bits;
        if constexpr (Bytes) {
            const __m128i v = _mm_packus_epi16(a, b);
            bits = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, eq), _mm_cmpeq_epi8(v, sep)),
                                               _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)))));
        } else {
            const auto hits = [&](__m128i v) {
                return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, eq), _mm_cmpeq_epi16(v, sep)),
                                    _mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf)));
            };
            bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(hits(a), hits(b))));
        }
        marks |= std::uint64_t{bits} << at;
    }
    return count < kMarkUnits ? marks & ((std::uint64_t{1} << count) - 1) : marks;
}
#endif

// The marks of the first `count` (at most 64) units.
std::uint64_t MarksOfWordPlain(const char16_t* units, qsizetype count, char16_t separator)
{
#if defined(__SSE2__)
    return separator >= 1 && separator <= 0xFE ? MarksOfWordSse2<true>(units, count, separator)
                                               : MarksOfWordSse2<false>(units, count, separator);
#else
    std::uint64_t marks = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = units[i];
        if (c == u'=' || c == separator || c == u'\r' || c == u'\n')
            marks |= std::uint64_t{1} << i;
    }
    return marks;
#endif
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZUMO_RECORD_MARKS_AVX2 1

// The marks of whole words, for a separator from U+0001 to U+00FE.
__attribute__((target("avx2"))) void MarkWordsAvx2(const char16_t* units, qsizetype words, char16_t separator,
                                                   std::uint64_t* marks)
{
    const __m256i eq = _mm256_set1_epi8('=');
    const __m256i sep = _mm256_set1_epi8(static_cast<char>(separator));
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    for (qsizetype w = 0; w < words; ++w) {
        const char16_t* const at = units + w * kMarkUnits;
        std::uint64_t word = 0;
        for (int half = 0; half < kMarkUnits; half += 32) {
            // The pack works within each 128-bit lane: the permute puts the bytes in record order.
            const __m256i v = _mm256_permute4x64_epi64(
                _mm256_packus_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + half)),
                                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + half + 16))),
                0xD8);
            const __m256i hits = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, eq), _mm256_cmpeq_epi8(v, sep)),
                                                 _mm256_or_si256(_mm256_cmpeq_epi8(v, cr), _mm256_cmpeq_epi8(v, lf)));
            word |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(hits))} << half;
        }
        marks[w] = word;
    }
}
#endif

void MarkRecord(QStringView record, char16_t separator, std::vector<std::uint64_t>& marks)
{
    const char16_t* const units = record.utf16();
    const qsizetype n = record.size();
    const qsizetype whole = n / kMarkUnits;
    marks.resize(static_cast<std::size_t>(whole) + 2);
    qsizetype w = 0;
#ifdef ZUMO_RECORD_MARKS_AVX2
    if (separator >= 1 && separator <= 0xFE && zumo::cpu::CanUseAvx2()) {
        MarkWordsAvx2(units, whole, separator, marks.data());
        w = whole;
    }
#endif
    for (; w < whole; ++w)
        marks[static_cast<std::size_t>(w)] = MarksOfWordPlain(units + w * kMarkUnits, kMarkUnits, separator);
    // The last units: from the word that ends with the record where it has one, shifted into place.
    const qsizetype rest = n - whole * kMarkUnits;
    std::uint64_t last = 0;
    if (rest > 0 && whole > 0) {
        const char16_t* const end = units + n - kMarkUnits;
#ifdef ZUMO_RECORD_MARKS_AVX2
        if (separator >= 1 && separator <= 0xFE && zumo::cpu::CanUseAvx2())
            MarkWordsAvx2(end, 1, separator, &last);
        else
#endif
            last = MarksOfWordPlain(end, kMarkUnits, separator);
        last >>= kMarkUnits - rest;
    } else if (rest > 0) {
        last = MarksOfWordPlain(units, rest, separator);
    }
    marks[static_cast<std::size_t>(whole)] = last;
    marks[static_cast<std::size_t>(whole) + 1] = 1;
}

// ---- the entries of a record -------------------------------------------------------------------
// An entry's key ends at the first "=" or separator; an entry without "=", or without a separator
// after its value, ends the record, as does an empty key. A line break in a value, or in the key of
// an entry whose value a separator ends, makes the record one the key-by-key path writes.

struct EntryBounds {
    qsizetype equals; // the entry's first "="
    qsizetype end;    // the separator after its value
};

// Where a walk over a record's marks stands: `bits` are the marks of the word at `word` not yet
// passed, `wordStart` the place of that word's bit 0.
struct MarkWalk {
    const std::uint64_t* word;
    qsizetype wordStart;
    std::uint64_t bits;
    qsizetype entryStart; // where the next entry starts
};

enum class EntriesFound { More, Last, LineBreak };

// Finds the next entries of the record from the walk on, up to `most` of them, in `found`; `count`
// gets their number and the walk moves past them. More: `most` found, more may follow; Last: the
// record's entries end after those found; LineBreak: the next entry's key or value holds a line
// break. Kept apart from the entries' writing, so that the walk's state stays in registers.
[[gnu::noinline]] EntriesFound FindEntries(QStringView record, char16_t separator, MarkWalk& walk, EntryBounds* found,
                                           int most, int& count)
{
    const char16_t* const units = record.utf16();
    const qsizetype n = record.size();
    const std::uint64_t* word = walk.word;
    qsizetype wordStart = walk.wordStart;
    std::uint64_t bits = walk.bits;
    qsizetype entryStart = walk.entryStart;
    // The place of the next mark; past the record's end (n or more) after the last.
    const auto next = [&]() __attribute__((always_inline))
    {
        while (bits == 0) {
            bits = *++word;
            wordStart += kMarkUnits;
        }
        const qsizetype at = wordStart + std::countr_zero(bits);
        bits &= bits - 1;
        return at;
    };
    EntriesFound result = EntriesFound::More;
    int i = 0;
    for (; i < most; ++i) {
        qsizetype equals = next();
        bool keyBreak = false; // a line break in the key
        char16_t c = 0;
        while (equals < n && (c = units[equals]) != u'=') {
            if (c == separator)
                break;
            keyBreak = true;
            equals = next();
        }
        if (equals >= n || c != u'=' || equals == entryStart) {
            result = EntriesFound::Last;
            break;
        }
        qsizetype mark = next();
        while (mark < n && (c = units[mark]) != separator) {
            if (c != u'=') {
                result = EntriesFound::LineBreak;
                break;
            }
            mark = next();
        }
        if (result == EntriesFound::LineBreak)
            break;
        if (mark >= n) {
            result = EntriesFound::Last;
            break;
        }
        if (keyBreak) {
            result = EntriesFound::LineBreak;
            break;
        }
        found[i] = {equals, mark};
        entryStart = mark + 1;
    }
    count = i;
    walk = {word, wordStart, bits, entryStart};
    return result;
}

// Writes the lines of a record's entries after its section's header, as AddRecordSection describes:
// the arena holds from `start` on the header's `headerUnits` units and its line end, with room for
// `room` units in all from there. True with `used` set to the units of the header and the lines; false
// when the record is not plain. Kept apart from the section's making, so that the loop over the
// entries has the registers.
[[gnu::noinline]] bool WriteRecordLines(QStringView record, char16_t separator,
                                        const zumo::profile::StoredValue& storedValue, QByteArray& arena,
                                        qsizetype start, qsizetype room, qsizetype headerUnits,
                                        std::vector<Line>& lines, qsizetype& used)
{
    const qsizetype n = record.size();
    char16_t* out = reinterpret_cast<char16_t*>(arena.data() + start);
    // Working space kept between calls (the engine's lock is held).
    static std::vector<std::uint64_t> marks;
    static std::vector<quint32> sorted;
    static QString storedText;
    if (!storedText.isEmpty())
        storedText.resize(0);
    MarkRecord(record, separator, marks);
    // A spare section's line vector mostly has room for the lines already; a new one gets room for
    // entries of 32 units, typical of records, so that it seldom grows more than once.
    if (lines.capacity() == 0)
        lines.reserve(static_cast<std::size_t>(n / 32 + 1));
    // A key written twice keeps its first place (equal hashes count as the same key): the key-by-key
    // path. Hashes seen are marked in a small bit set; only a hash whose bit is taken is looked for
    // among the lines before (all compared at the end when there are many).
    constexpr std::size_t kFewKeys = 64;
    std::uint64_t seen[4] = {};
    bool compareAll = false;
    const QStringView keyPart = storedValue ? storedValue.KeyPart() : QStringView();
    const bool askedByPart = storedValue && !keyPart.isEmpty(); // only keys that hold the part are asked
#if defined(__SSE2__)
    const __m128i partFirst = _mm_set1_epi16(keyPart.isEmpty() ? 0 : static_cast<short>(keyPart.front().unicode()));
#endif
    const char16_t* const units = record.utf16();
    // The entries are found a chunk at a time, then written; the entry starts at `entryStart`, and
    // its unit i goes to out[i + shift].
    constexpr int kChunk = 128;
    EntryBounds found[kChunk];
    MarkWalk walk{marks.data(), 0, marks.front(), 0};
    qsizetype entryStart = 0;
    qsizetype shift = headerUnits + 2;
    for (EntriesFound more = EntriesFound::More; more == EntriesFound::More;) {
        int count = 0;
        more = FindEntries(record, separator, walk, found, kChunk, count);
        if (more == EntriesFound::LineBreak)
            return false;
        for (int e = 0; e < count; ++e) {
            const qsizetype equals = found[e].equals;
            const qsizetype mark = found[e].end;
            const QStringView key = record.sliced(entryStart, equals - entryStart);
            if (!PlainKeyEnds(key))
                return false;
            quint32 hash;
            bool asked = static_cast<bool>(storedValue); // whether the StoredValue is asked for the value
#if defined(__SSE2__)
            const auto firstsOf = [&](__m128i block) {
                return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, partFirst)));
            };
            if (key.size() <= 8 && n - entryStart >= 8) {
                // A short key hashed from one block read in place; only a key that holds the part's
                // first unit is looked at for the part.
                const __m128i block = KeyBlock(units + entryStart, key.size());
                const __m128i folded = FoldedLanes(block);
                hash = AllAscii(BlockUnits(folded)) ? HashEnd(MixBlock(HashStart(key.size()), folded))
                                                    : FoldedCopyHash(key);
                if (askedByPart) {
                    const std::uint32_t firsts = firstsOf(block) & ((1u << (2 * key.size())) - 1);
                    asked = firsts != 0 && PartAtStarts(key, keyPart, firsts);
                }
            } else if (key.size() > 8 && key.size() <= 16) {
                // Two blocks, the second ending with the key (UnitsHash's blocks of such a key).
                const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key.utf16()));
                const __m128i back = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key.utf16() + key.size() - 8));
                const __m128i frontFolded = FoldedLanes(front), backFolded = FoldedLanes(back);
                hash = AllAscii(BlockUnits(_mm_or_si128(frontFolded, backFolded)))
                           ? HashEnd(MixBlock(MixBlock(HashStart(key.size()), frontFolded), backFolded))
                           : FoldedCopyHash(key);
                if (askedByPart) {
                    const std::uint32_t firsts = firstsOf(front) | firstsOf(back) << (2 * (key.size() - 8));
                    asked = firsts != 0 && PartAtStarts(key, keyPart, firsts);
                }
            } else
#endif
            {
                hash = FoldedHashOf(key);
                asked = asked && HoldsPart(key, keyPart, n - entryStart);
            }
            const unsigned bit = hash >> 24;
            std::uint64_t& seenWord = seen[bit >> 6];
            const std::uint64_t seenBit = std::uint64_t{1} << (bit & 63);
            if (seenWord & seenBit) {
                if (lines.size() >= kFewKeys)
                    compareAll = true;
                else if (std::any_of(lines.begin(), lines.end(), [hash](const Line& l) { return l.hash == hash; }))
                    return false;
            }
            seenWord |= seenBit;
            CopyUnitsWithSlack(units + entryStart, mark - entryStart, n - entryStart, out + (entryStart + shift));
            qsizetype lineEnd = mark + shift;
            const qsizetype after = mark + 1; // where the next entry starts
            if (asked) {
                const qsizetype at = storedText.size();
                if (storedValue(key, record.sliced(equals + 1, mark - equals - 1), storedText)) {
                    const QStringView stored = QStringView(storedText).sliced(at);
                    const qsizetype valueAt = equals + 1 + shift;
                    lineEnd = valueAt + stored.size();
                    const qsizetype needed = lineEnd + 2 + 2 * (n - after) + 8;
                    if (needed > room) {
                        room = needed;
                        arena.resize(start + 2 * room);
                        out = reinterpret_cast<char16_t*>(arena.data() + start);
                    }
                    if (CString::CopyUnitsFinding(stored.utf16(), stored.size(), out + valueAt, u'\r', u'\n'))
                        return false;
                }
            }
            out[lineEnd] = u'\r';
            out[lineEnd + 1] = u'\n';
            Line line;
            line.off = static_cast<quint64>(start + 2 * (entryStart + shift));
            line.len = static_cast<quint32>(2 * (lineEnd - (entryStart + shift)));
            line.hash = hash;
            lines.push_back(line);
            shift = lineEnd + 2 - after;
            entryStart = after;
        }
    }
    if (lines.empty())
        return false;
    if (compareAll) {
        sorted.clear();
        for (const Line& l : lines)
            sorted.push_back(l.hash);
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return false;
    }

    used = entryStart + shift;
    return true;
}

// WriteRecordSection with the engine's lock held.
zumo::profile::RecordWrite AddRecordSection(const CString& section, QStringView record, char16_t separator,
                                            const zumo::profile::StoredValue& storedValue, const CString& fileName)
{
    using zumo::profile::RecordWrite;
    const QString& sectionText = section.toQString();
    if (!IsPlainSectionName(sectionText) || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return RecordWrite::NotPlain;
    // Kept between calls for its room (the engine's lock is held).
    static std::string path;
    ScopeState* scope = nullptr;
    Doc* d = ForWriting(fileName, path, true, scope);
    if (!d)
        return RecordWrite::Failed;
    if (d->enc != Enc::Utf16LE)
        return RecordWrite::NotPlain;
    // Names are folded only where a section's hash agrees.
    const quint32 nameHash = NameHash(sectionText);
    if (HashIndexed(*d, nameHash)) {
        const QString folded = FoldName(sectionText);
        if (FindSectionNumber(*d, folded, nameHash) >= 0)
            return RecordWrite::NotPlain;
    }

    // The header and the lines are written to the end of the arena as the file will hold them: the
    // record's marks ("=", separator, CR, LF) are found first, then each entry is copied in one
    // piece, its separator becoming a CR LF, a value the StoredValue gives replacing the one copied.
    // Nothing counts before the whole record was found plain: until then the arena is only cut back.
    // The old last line gets its missing line end in front of them, so the arena keeps the file in
    // order. Room: the header, twice the record (a separator becomes two units, and an entry has at
    // least three), and a vector's width; values the StoredValue lengthens get theirs as they come.
    // That room holds a copy's slack too: an entry copied at out[entryStart + shift] with r units of
    // the record readable from it writes at most max(r + 7, 32) units there (CopyUnitsWithSlack),
    // and 2 r + 8 units are left for it, as many as the rest of the record may take.
    const qsizetype base = d->arena.size();
    bool lastOpen = false;     // the old last line has no line end
    bool endsLastLine = false; // ... and ends the arena
    if (d->inOrder) {
        // The arena holds the file: its last line is open where the file does not end with a line
        // end (no line's text holds one), and then ends the arena.
        const qsizetype bom = BomSize(Enc::Utf16LE);
        if (base >= bom + 2) {
            const char16_t lastUnit = static_cast<char16_t>(static_cast<unsigned char>(d->arena[base - 2]) |
                                                            static_cast<unsigned char>(d->arena[base - 1]) << 8);
            lastOpen = endsLastLine = lastUnit != u'\n' && lastUnit != u'\r';
        }
    } else if (int lastSection = 0, lastLine = -1; LastLine(*d, lastSection, lastLine)) {
        const Line& last = LineAt(*d, lastSection, lastLine);
        lastOpen = last.term == TermNone;
        endsLastLine = lastOpen && static_cast<qsizetype>(last.off + last.len) == base;
    }
    qsizetype start = base + (endsLastLine ? 4 : 0);
    start += start & 1; // the lines' units lie on even places
    const qsizetype n = record.size();
    const qsizetype headerUnits = sectionText.size() + 2;
    const qsizetype room = headerUnits + 2 + 2 * n + 8;
    d->arena.resize(start + 2 * room);
    char16_t* out = reinterpret_cast<char16_t*>(d->arena.data() + start);
    // The lines go straight into the section's own vector, which may have room from an earlier save.
    Section sec = TakeSpareSection();
    const auto refuse = [&] {
        d->arena.resize(base);
        if (g_spareSections.size() < kSpareSectionsLimit)
            g_spareSections.push_back(std::move(sec));
        return RecordWrite::NotPlain;
    };
    out[0] = u'[';
    std::copy_n(reinterpret_cast<const char16_t*>(sectionText.utf16()), sectionText.size(), out + 1);
    out[headerUnits - 1] = u']';
    out[headerUnits] = u'\r';
    out[headerUnits + 1] = u'\n';

    qsizetype used = 0; // the units of the header and the lines
    if (!WriteRecordLines(record, separator, storedValue, d->arena, start, room, headerUnits, sec.lines, used))
        return refuse();

    const qint64 oldTotal = d->total;
    d->arena.resize(start + 2 * used);
    if (endsLastLine)
        std::memcpy(d->arena.data() + base, TermBytesOf(Enc::Utf16LE, TermCRLF).bytes, 4);
    if (start != base + (endsLastLine ? 4 : 0))
        d->inOrder = false; // a byte between
    Pos pos;
    pos.atEnd = true;
    if (lastOpen)
        pos = TerminateLastLine(*d);
    sec.hasHeader = true;
    sec.header.off = static_cast<quint64>(start);
    sec.header.len = static_cast<quint32>(2 * headerUnits);
    sec.header.hash = nameHash;
    sec.header.term = TermCRLF;
    sec.bytes = 2 * used;
    sec.inOrder = true;
    d->sections.push_back(std::move(sec));
    IndexNewSection(*d);
    if (pos.atEnd) {
        pos.s = static_cast<int>(d->sections.size()) - 1;
        pos.l = -1;
    }
    return Finish(fileName, path, *d, pos, oldTotal, false, scope) ? RecordWrite::Written : RecordWrite::Failed;
}

} // namespace

BOOL WritePrivateProfileStringW(const CString& section, const CString& key, const CString& value,
                                const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    return WriteValue(section, key, value, fileName) ? TRUE : FALSE;
}

BOOL WritePrivateProfileStringW(const CString& section, const CString& key, std::nullptr_t, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    std::string path;
    bool missing = false;
    ScopeState* scope = nullptr;
    Doc* d = ForWriting(fileName, path, false, scope, &missing);
    if (!d)
        return missing ? TRUE : FALSE; // nothing to delete in a missing file
    const qint64 oldTotal = d->total;
    const int si = FindSection(*d, section);
    if (si < 0)
        return TRUE;
    Section& s = d->sections[static_cast<std::size_t>(si)];
    const int li = FindKey(*d, s, FoldName(key.toQString()));
    if (li < 0)
        return TRUE;
    Drop(*d, s.lines[static_cast<std::size_t>(li)]);
    s.lines.erase(s.lines.begin() + li);
    s.inOrder = false;
    ComputeSectionBytes(*d, s);
    Pos pos; // the bytes change where the removed line began
    pos.s = si;
    pos.l = li;
    return Finish(fileName, path, *d, pos, oldTotal, false, scope) ? TRUE : FALSE;
}

BOOL WritePrivateProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    std::string path;
    bool missing = false;
    ScopeState* scope = nullptr;
    Doc* d = ForWriting(fileName, path, false, scope, &missing);
    if (!d)
        return missing ? TRUE : FALSE; // nothing to delete in a missing file
    const qint64 oldTotal = d->total;
    const int si = FindSection(*d, section);
    if (si < 0)
        return TRUE;
    {
        const Section& gone = d->sections[static_cast<std::size_t>(si)];
        d->garbage += gone.header.len;
        d->inOrder = false;
        for (const Line& l : gone.lines)
            Drop(*d, l);
    }
    d->sections.erase(d->sections.begin() + si);
    RebuildIndex(*d);
    Pos pos;
    if (si < static_cast<int>(d->sections.size())) {
        pos.s = si;
        pos.l = -1;
    } else {
        // It was the last section: the file ends where it began.
        pos.s = si - 1;
        pos.l = static_cast<int>(d->sections[static_cast<std::size_t>(si - 1)].lines.size());
    }
    return Finish(fileName, path, *d, pos, oldTotal, false, scope) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionW(const CString& section, CStringArray& lines, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    lines.RemoveAll();
    ReadDoc(fileName, [&](const Doc& d) {
        const int si = FindSection(d, section);
        if (si < 0)
            return;
        for (const Line& l : d.sections[static_cast<std::size_t>(si)].lines) {
            const QString text = TextOf(d, l);
            const QString t = TrimBlanks(text);
            if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
                continue;
            lines.Add(CString(text));
        }
    });
    return static_cast<DWORD>(lines.GetSize());
}

BOOL WritePrivateProfileSectionW(const CString& section, const CStringArray& lines, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    std::string path;
    ScopeState* scope = nullptr;
    Doc* d = ForWriting(fileName, path, true, scope);
    if (!d)
        return FALSE;
    const qint64 oldTotal = d->total;
    bool reparse = NeedsReparse(section.toQString()) || section.toQString().contains(QLatin1Char(']'));
    const auto makeLines = [&] {
        std::vector<Line> newLines;
        for (const CString& text : lines) {
            const QString stored = AsStored(d->enc, text.toQString());
            QString dummy;
            reparse = reparse || NeedsReparse(stored) || IsHeader(stored, dummy);
            newLines.push_back(MakeLine(*d, Encoded(d->enc, text.toQString()), KeyHash(stored)));
        }
        return newLines;
    };
    const int si = FindSection(*d, section);
    Pos pos;
    if (si < 0) {
        pos = AppendSection(*d, section.toQString(), makeLines);
    } else {
        std::vector<Line> newLines = makeLines();
        d->inOrder = false;
        Section& s = d->sections[static_cast<std::size_t>(si)];
        s.inOrder = false;
        if (s.header.term == TermNone) {
            s.header.term = TermCRLF;
            pos.termOnly = true;
        }
        for (const Line& l : s.lines)
            Drop(*d, l);
        s.lines = std::move(newLines);
        ComputeSectionBytes(*d, s);
        pos.s = si;
        pos.l = -1;
    }
    return Finish(fileName, path, *d, pos, oldTotal, reparse, scope) ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNamesW(CStringArray& names, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    names.RemoveAll();
    ReadDoc(fileName, [&](const Doc& d) {
        for (std::size_t i = 1; i < d.sections.size(); ++i) {
            QString name;
            IsHeader(TextOf(d, d.sections[i].header), name);
            names.Add(CString(name));
        }
    });
    return static_cast<DWORD>(names.GetSize());
}

namespace zumo::profile {

bool WriteKeys(const CString& section, const std::vector<std::pair<QStringView, QStringView>>& entries,
               const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    bool written = false;
    if (!entries.empty() && AddWholeSection(section, entries, fileName, written))
        return written;
    for (const auto& [key, value] : entries)
        if (!WriteValue(section, CString(key.toString()), CString(value.toString()), fileName))
            return false;
    return true;
}

RecordWrite WriteRecordSection(const CString& section, QStringView record, QChar separator, StoredValue storedValue,
                               const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    return AddRecordSection(section, record, separator.unicode(), storedValue, fileName);
}

bool GetValue(const CString& section, const CString& key, CString& value, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    QString v;
    const bool found = FindValue(section, key, v, fileName);
    value = found ? CString(v) : CString();
    return found;
}

void GetValues(const CString& section, const std::vector<QStringView>& keys, std::vector<QString>& values,
               const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    values.assign(keys.size(), QString());
    ReadDoc(fileName, [&](const Doc& d) {
        const int si = FindSection(d, section);
        if (si < 0)
            return;
        const Section& s = d.sections[static_cast<std::size_t>(si)];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const int li = FindKey(d, s, FoldName(keys[i].toString()));
            if (li >= 0)
                values[i] = ValueOf(TextOf(d, s.lines[static_cast<std::size_t>(li)]));
        }
    });
}

DWORD GetKeyNames(const CString& section, CStringArray& keys, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    keys.RemoveAll();
    ReadDoc(fileName, [&](const Doc& d) {
        const int si = FindSection(d, section);
        if (si < 0)
            return;
        for (const Line& l : d.sections[static_cast<std::size_t>(si)].lines) {
            const QString k = KeyOf(TextOf(d, l));
            if (IsIndexedKey(k))
                keys.Add(CString(k));
        }
    });
    return static_cast<DWORD>(keys.GetSize());
}

bool HasSection(const CString& section, const CString& fileName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    bool found = false;
    ReadDoc(fileName, [&](const Doc& d) { found = FindSection(d, section) >= 0; });
    return found;
}

void ClearCache()
{
    std::lock_guard<EngineLock> lock(g_mutex);
    g_cache.clear();
}

void Invalidate(const std::string& osPath)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    Forget(osPath);
}

WriteStats GetWriteStats()
{
    std::lock_guard<EngineLock> lock(g_mutex);
    return g_stats;
}

void ResetWriteStats()
{
    std::lock_guard<EngineLock> lock(g_mutex);
    g_stats = WriteStats();
}

std::size_t ParsedCopyBytes(const CString& fileName)
{
    std::size_t bytes = 0;
    std::lock_guard<EngineLock> lock(g_mutex);
    ReadDoc(fileName, [&](const Doc& d) {
        bytes = sizeof(Doc) + static_cast<std::size_t>(d.arena.capacity()) + d.sections.capacity() * sizeof(Section) +
                d.index.capacity() * sizeof(quint32);
        for (const Section& s : d.sections)
            bytes += s.lines.capacity() * sizeof(Line);
    });
    return bytes;
}

SaveScope::SaveScope(const CString& fileName) : m_state(new SaveScopeState)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    m_state->given = fileName;
    m_state->path = zumo::path::ResolveOsPath(fileName);
    if (m_state->path.empty() || ScopeOf(fileName, &m_state->path)) {
        m_state->failed = true; // no file, or one that is being saved already
        return;
    }
    g_scopes.push_back(m_state);
}

SaveScope::~SaveScope()
{
    std::lock_guard<EngineLock> lock(g_mutex);
    g_scopes.remove(m_state);
    if (!m_state->published && !m_state->temp.IsEmpty())
        (void)zumo::os::RemoveFile(m_state->temp);
    delete m_state;
}

void SaveScope::Replace(const QByteArray& bytes)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    if (m_state->temp.IsEmpty() && !m_state->published) {
        QByteArray arena = TakeSpare(g_spareArena);
        if (arena.capacity() > bytes.size()) {
            // The content grows in the memory of an earlier save.
            arena.resize(0);
            arena.append(bytes.constData(), bytes.size());
            m_state->doc = Parse(arena);
        } else {
            m_state->doc = Parse(bytes);
        }
        MakeRoomForSpares(m_state->doc);
        m_state->loaded = true;
        m_state->dirty = true;
    }
}

bool SaveScope::Bytes(QByteArray& bytes) const
{
    std::lock_guard<EngineLock> lock(g_mutex);
    if (m_state->published || !EnsureLoaded(*m_state))
        return false;
    Doc& d = m_state->doc;
    RecomputeTotal(d);
    if (d.inOrder)
        bytes = d.arena; // shared, not copied
    else
        EncodeInto(d, bytes);
    return true;
}

bool SaveScope::Prepare()
{
    std::lock_guard<EngineLock> lock(g_mutex);
    ScopeState& s = *m_state;
    if (s.failed || s.published)
        return false;
    if (!s.dirty || !s.temp.IsEmpty())
        return true;
    // Writing starts: later writes to the file go to it directly again.
    g_scopes.remove(m_state);
    RecomputeTotal(s.doc);
    if (!WriteBesideChecked(s.given, s.path, s.doc, s.temp, s.written)) {
        s.failed = true;
        return false;
    }
    return true;
}

namespace {

// Renames the prepared file over the old one and keeps the scope's copy as the file's (the
// engine's lock is held).
bool RenameOverOld(ScopeState& s)
{
    g_scopes.remove(&s);
    if (!RenameOverChecked(s.given, s.path, s.temp)) {
        s.failed = true;
        return false;
    }
    s.published = true;
    s.doc.bomOnDisk = true;
    Remember(s.doc, s.written);
    Keep(s.path, std::move(s.doc));
    return true;
}

} // namespace

bool SaveScope::Publish()
{
    std::lock_guard<EngineLock> lock(g_mutex);
    ScopeState& s = *m_state;
    if (s.failed || s.published)
        return false;
    g_scopes.remove(m_state);
    if (s.temp.IsEmpty())
        return !s.dirty; // nothing written: the file stays as it is; unprepared writes: a failure
    return RenameOverOld(s);
}

SaveScope::Backup SaveScope::PublishKeepingOld(const CString& backupName)
{
    std::lock_guard<EngineLock> lock(g_mutex);
    ScopeState& s = *m_state;
    if (s.failed || s.published)
        return Backup::Failed;
    if (s.temp.IsEmpty())
        return Backup::Unsupported; // nothing prepared: the caller's own steps decide
    const os::Path target = OsPath(s.given, s.path);
    os::FileInfo old; // the backup's own status, from the look-up that resolves its name
    const os::Path backup(backupName, old);
    if (backup.IsEmpty() || (old.exists && !old.isRegular))
        return Backup::Unsupported;
    const bool hadBackup = old.exists;
    // The prepared file and the old one swap names: the temporary name then holds the old file.
    if (const int err = os::Exchange(s.temp, target)) {
        if (err == ENOTSUP)
            return Backup::Unsupported;
        if (err == ENOENT && !os::Exists(target))
            return RenameOverOld(s) ? Backup::Made : Backup::Failed; // no old file to keep
        s.failed = true;                                             // the destructor removes the prepared file
        SetLastError(ErrnoToWindowsError(err));
        return Backup::Failed;
    }
    g_scopes.remove(m_state);
    Forget(s.path);
    Forget(backup.Os());
    // The old file takes the backup's name; an older backup swaps into the temporary name. Names are
    // swapped, not renamed over: a rename that replaces a file makes some file systems (ext4) write
    // the renamed file's data out at once, which costs a save more than the swap and the removal.
    const int err = hadBackup ? os::Exchange(s.temp, backup) : os::Rename(s.temp, backup, os::Replace::No);
    if (err) {
        // Back as it was: the old file under its name, the prepared one removed. Should that fail
        // too, the temporary name keeps the old file.
        if (os::Exchange(s.temp, target) == 0)
            (void)os::RemoveFile(s.temp);
        s.temp = os::Path();
        s.failed = true;
        SetLastError(ErrnoToWindowsError(err));
        return Backup::Failed;
    }
    if (hadBackup)
        (void)os::RemoveFile(s.temp); // the older backup; the save stands when it stays
    s.temp = os::Path();
    ++g_stats.wholeWrites;
    s.published = true;
    s.doc.bomOnDisk = true;
    Remember(s.doc, s.written);
    Keep(s.path, std::move(s.doc));
    SetLastError(ERROR_SUCCESS);
    return Backup::Made;
}

bool SaveScope::Commit()
{
    return Prepare() && Publish();
}

} // namespace zumo::profile
