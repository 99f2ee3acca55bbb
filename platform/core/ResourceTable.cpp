/*
 * Finds, checks, reads and rewrites a table of binary entries, keyed by type, name and language,
 * that sits behind a program image and ends in a fixed-size trailer. Reading starts with Locate,
 * which decodes the trailer; ReadLocated then pulls the table through a callback, parses the
 * directory, and puts the data into the entries while the checksum runs over the same bytes.
 * ParseLocated does the same job for a table already in memory. Writing goes through ReplaceIn,
 * which cuts the file back to its image and appends what Serialize builds. Locate must come first,
 * because the later steps rely on its limits for size and offset.
 */
#include "ResourceTable.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <thread>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
// The folding path needs per-function target attributes and __builtin_cpu_supports, hence the test
// for the compiler as well as the processor family.
#define ZUMO_CRC_FOLDING 1
#include <immintrin.h>
#else
#define ZUMO_CRC_FOLDING 0
#endif

namespace zumo {

namespace {

constexpr char kTableMagic[4] = {'Z', 'R', 'T', 'B'};
// A file whose last bytes do not start with this mark counts as having no table, which is not an
// error.
constexpr char kTrailerMagic[8] = {'Z', 'U', 'R', 'E', 'S', 'T', 'B', 'L'};
// Version 2 checks the table with CRC-32; version 1 (SHA-1) tables are still read.
constexpr quint32 kFormatVersion = 2;
constexpr quint32 kSha1Version = 1;
constexpr qint64 kTrailerSize = ResourceTable::TrailerSize;
// The table mark and the entry count, four bytes each.
constexpr quint32 kHeaderSize = 8;
// Counted from the start of the table, not of the file.
constexpr quint32 kDataAlignment = 8;

#if ZUMO_CRC_FOLDING
__attribute__((target("pclmul,sse4.1"))) __m128i Load(const uchar* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// x folded over 128 bits onto `next`.
__attribute__((target("pclmul,sse4.1"))) __m128i Fold(__m128i x, __m128i k, __m128i next)
{
    // 0x11 multiplies the two high halves and 0x00 the two low halves; each half has its own
    // constant in `k`.
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

// CRC-32 (reflected 0xEDB88320) by carry-less multiplication, folding 64 bytes at a time; `crc` is the
// running value (not inverted); `size` at least 64 and a multiple of 16.
__attribute__((target("pclmul,sse4.1"))) quint32 Crc32Folded(quint32 crc, const uchar* p, qint64 size)
{
    // Remainders of x to the power of the fold distances modulo the polynomial, bit-reflected: 512 and
    // 576 bits (k1, k2), 128 and 192 (k3, k4), 64 (k5); then the polynomial and its Barrett quotient.
    const __m128i k1k2 = _mm_set_epi64x(0x01c6e41596, 0x0154442bd4);
    const __m128i k3k4 = _mm_set_epi64x(0x00ccaa009e, 0x01751997d0);
    const __m128i k5 = _mm_set_epi64x(0, 0x0163cd6124);
    const __m128i poly = _mm_set_epi64x(0x01f7011641, 0x01db710641);
    // The running value enters through the first four bytes, so a run can continue where an
    // earlier one stopped.
    __m128i x1 = _mm_xor_si128(Load(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = Load(p + 16);
    __m128i x3 = Load(p + 32);
    __m128i x4 = Load(p + 48);
    p += 64;
    size -= 64;
    // Four independent lanes each jump 64 bytes per round, so they need the 512-bit constants; the
    // joins below move 16 bytes and need the 128-bit ones.
    for (; size >= 64; p += 64, size -= 64) {
        x1 = Fold(x1, k1k2, Load(p));
        x2 = Fold(x2, k1k2, Load(p + 16));
        x3 = Fold(x3, k1k2, Load(p + 32));
        x4 = Fold(x4, k1k2, Load(p + 48));
    }
    x1 = Fold(x1, k3k4, x2);
    x1 = Fold(x1, k3k4, x3);
    x1 = Fold(x1, k3k4, x4);
    // At most three blocks are left here: with a size of 112, 64 bytes were loaded at the start
    // and the remaining 48 take three folds.
    for (; size >= 16; p += 16, size -= 16)
        x1 = Fold(x1, k3k4, Load(p));
    // 128 bits to 64, then Barrett reduction to 32.
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
    // 0x10 picks the low half of x1 and the high constant; the product lands on the high half,
    // which the next line shifts down.
    x2 = _mm_clmulepi64_si128(x1, k3k4, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
    x2 = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k5, 0x00), x2);
    // First the multiplication by the quotient constant (high half of `poly`), then by the
    // polynomial itself (low half); the xor cancels the low 32 bits and leaves the remainder in
    // the second 32-bit lane.
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), poly, 0x10);
    x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, low32), poly, 0x00);
    x1 = _mm_xor_si128(x1, x2);
    return static_cast<quint32>(_mm_extract_epi32(x1, 1));
}
#endif

// CRC-32 (polynomial 0xEDB88320) eight bytes at a time, or, where the processor multiplies without
// carry, 64 bytes at a time (Crc32Folded): program files carry megabytes of resources and every start
// of a program that reads them checks the whole table. `crc` is the running value
// (start with ~0u, finish with ~).
quint32 Crc32Update(quint32 crc, const char* data, qint64 size)
{
    // Built at the first call; initialization of a local static is thread-safe, which matters
    // because ReadLocated may compute two checksums at once.
    static const auto tables = [] {
        std::array<std::array<quint32, 256>, 8> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Table s holds the effect of a byte that is followed by s zero bytes, which lets eight
        // lookups be xored together in one step.
        for (std::size_t s = 1; s < 8; ++s)
            for (std::size_t i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
        return t;
    }();
    const auto* p = reinterpret_cast<const uchar*>(data);
#if ZUMO_CRC_FOLDING
    static const bool folding = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    if (folding && size >= 64) {
        // The folding code takes multiples of 16 only: of 100 bytes it gets 96, and the byte loop
        // at the end handles the other 4.
        const qint64 folded = size & ~qint64(15);
        crc = Crc32Folded(crc, p, folded);
        p += folded;
        size -= folded;
    }
#endif
    for (; size >= 8; p += 8, size -= 8) {
        // The running value overlaps the first four bytes only. The first byte has seven more
        // behind it in the group, so it uses table 7, and the last uses table 0.
        const quint32 low = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 high = qFromLittleEndian<quint32>(p + 4);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][(high >> 8) & 0xFF] ^
              tables[1][(high >> 16) & 0xFF] ^ tables[0][high >> 24];
    }
    for (; size > 0; ++p, --size)
        crc = tables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    // Returned without the final inversion, so that the next piece can carry on from it.
    return crc;
}

// The table's checksum of its format version, taken over the bytes as they come.
class TableChecksum {
public:
    // Any version other than 1 selects CRC-32; Locate has already turned away the versions it does
    // not know.
    explicit TableChecksum(quint32 version) : m_sha1(version == kSha1Version) {}
    void Add(const char* data, qint64 size)
    {
        if (m_sha1)
            m_hash.addData(QByteArrayView(data, size));
        else
            m_crc = Crc32Update(m_crc, data, size);
    }
    quint32 Result() const
    {
        // Of the SHA-1 digest only the first four bytes count, since the trailer has one 32-bit
        // checksum field for both versions.
        if (m_sha1)
            return qFromLittleEndian<quint32>(m_hash.result().constData());
        // The inversion is not stored, so more bytes may be added after a call. With no bytes
        // added the result is 0.
        return ~m_crc;
    }
    static quint32 Of(quint32 version, const char* data, qint64 size)
    {
        TableChecksum sum(version);
        sum.Add(data, size);
        return sum.Result();
    }

private:
    bool m_sha1;
    quint32 m_crc = ~0u;
    QCryptographicHash m_hash{QCryptographicHash::Sha1};
};

// The CRC-32 of two byte runs one after the other, from the CRC of each and the second's length
// (the zero-operator method: the first CRC shifted by the second run's length in GF(2)).
quint32 Gf2Times(const std::array<quint32, 32>& matrix, quint32 vector)
{
    // Each set bit of the vector selects one matrix column, and the xor of those columns is the
    // product; the loop ends once no bits remain.
    quint32 sum = 0;
    for (std::size_t i = 0; vector; vector >>= 1, ++i)
        if (vector & 1)
            sum ^= matrix[i];
    return sum;
}

std::array<quint32, 32> Gf2Square(const std::array<quint32, 32>& matrix)
{
    // Applying an operator to its own columns gives the operator for twice as many zero bits.
    std::array<quint32, 32> square{};
    for (std::size_t i = 0; i < 32; ++i)
        square[i] = Gf2Times(matrix, matrix[i]);
    return square;
}

quint32 Crc32Combine(quint32 first, quint32 second, quint64 secondLength)
{
    // The operator for one zero bit, then for two and four.
    std::array<quint32, 32> odd{};
    // Shifting one zero bit through the CRC moves each bit down by one, and a bit falling out at
    // the bottom brings in the polynomial.
    odd[0] = 0xEDB88320u;
    for (std::size_t i = 1; i < 32; ++i)
        odd[i] = quint32(1) << (i - 1);
    std::array<quint32, 32> even = Gf2Square(odd);
    odd = Gf2Square(even);
    // Squared on for one, two, four... zero bytes, applied where the length has a bit.
    while (secondLength) {
        // The first squaring turns four zero bits into eight, one byte. For a length of 5 (binary
        // 101) the operators for 1 and 4 bytes are applied and the one for 2 is skipped.
        even = Gf2Square(odd);
        if (secondLength & 1)
            first = Gf2Times(even, first);
        secondLength >>= 1;
        if (!secondLength)
            break;
        odd = Gf2Square(even);
        if (secondLength & 1)
            first = Gf2Times(odd, first);
        secondLength >>= 1;
    }
    // Works on finished, inverted CRCs, because the inversions cancel out. An empty second run has
    // CRC 0 and length 0, which leaves `first` unchanged.
    return first ^ second;
}

// Table bytes read: `count` bytes from `from`, into an entry's buffer or (null) only through the
// checksum.
struct Segment {
    quint32 from;
    quint32 count;
    char* into;
};
// Pieces in which the bytes behind the table's front are read and checked while still in the cache.
constexpr quint32 kPiece = 256 * 1024;
// From this much data read into entries on, the table is read and checked in two halves at once: the
// fresh buffers' page faults are what two threads share well (bytes that only pass through the
// checksum are read faster by one).
constexpr quint64 kHalvesFrom = 1024 * 1024;

// The segments' bytes, in order, through the checksum: those within `front` (the table's first bytes,
// already read) taken from it, the rest read.
bool StreamSegments(const ResourceTable::ReadTableBytes& read, const QByteArray& front,
                    const std::vector<Segment>& segments, TableChecksum& checksum)
{
    const auto frontSize = static_cast<quint32>(front.size());
    QByteArray scratch;
    // Taken by value, because the loop advances the segment as it consumes it.
    for (Segment s : segments) {
        while (s.count > 0) {
            const char* piece = nullptr;
            quint32 n = 0;
            if (s.from < frontSize) {
                // A segment may straddle the end of the front: with 65536 bytes in front, one of
                // 2000 bytes from 65000 takes 536 from memory and reads the other 1464.
                n = std::min(s.count, frontSize - s.from);
                piece = front.constData() + s.from;
                if (s.into)
                    std::memcpy(s.into, piece, n);
            } else {
                n = std::min(s.count, kPiece);
                // The scratch buffer is allocated at the first skipped piece that must be read,
                // then reused; its content matters only until the checksum has seen it.
                if (!s.into && scratch.isEmpty())
                    scratch.resize(kPiece);
                char* target = s.into ? s.into : scratch.data();
                if (!read(target, s.from, n))
                    return false;
                piece = target;
            }
            checksum.Add(piece, n);
            s.from += n;
            s.count -= n;
            if (s.into)
                s.into += n;
        }
    }
    return true;
}

quint32 AlignUp(quint32 value, quint32 alignment)
{
    // For example 13 aligned to 4 gives (13 + 3) / 4 * 4 = 16, while 12 stays 12.
    return (value + alignment - 1) / alignment * alignment;
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

class Writer {
public:
    void U16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        m_bytes.append(b, 2);
    }
    void U32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_bytes.append(b, 4);
    }
    void U64(quint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_bytes.append(b, 8);
    }
    // A number key takes four bytes: kind 0 and the value. A text key is kind 1, its length in
    // UTF-16 units, the units, then zeros up to a multiple of 4; three letters take 2 + 2 + 6 = 10
    // bytes, padded to 12. Reader::Key must mirror this exactly.
    void Key(const ResourceId& id)
    {
        U16(id.IsNumber() ? 0 : 1);
        if (id.IsNumber()) {
            U16(id.Number());
            return;
        }
        // Nothing is cut off here, because Set refuses texts longer than 16 bits can count.
        U16(static_cast<quint16>(id.Text().size()));
        for (QChar c : id.Text())
            U16(c.unicode());
        PadTo(4);
    }
    void PadTo(qsizetype alignment)
    {
        // Alignment is measured from the start of the buffer, so the table must be the first thing
        // written into it.
        while (m_bytes.size() % alignment)
            m_bytes.append('\0');
    }
    // Overwrites four bytes that have already been written; it does not extend the buffer.
    void PatchU32(qsizetype at, quint32 v) { qToLittleEndian(v, m_bytes.data() + at); }
    QByteArray& Bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads little-endian fields and fails once anything would pass the end.
class Reader {
public:
    // The bytes are not copied and must outlive the reader. Positions count from the start of the
    // table, which the padding of keys depends on.
    Reader(const char* bytes, quint32 size, quint32 pos) : m_bytes(bytes), m_size(size), m_pos(pos) {}
    bool U16(quint16& v)
    {
        if (!Has(2))
            return false;
        v = qFromLittleEndian<quint16>(m_bytes + m_pos);
        m_pos += 2;
        return true;
    }
    bool U32(quint32& v)
    {
        if (!Has(4))
            return false;
        v = qFromLittleEndian<quint32>(m_bytes + m_pos);
        m_pos += 4;
        return true;
    }
    bool Key(ResourceId& id)
    {
        quint16 kind = 0;
        quint16 value = 0;
        if (!U16(kind) || !U16(value) || kind > 1)
            return false;
        if (kind == 0) {
            id = ResourceId(static_cast<int>(value));
            return true;
        }
        // The length is checked against the remaining bytes before the string is allocated. Empty
        // texts are refused, just as Set refuses them.
        if (value == 0 || !Has(quint64(value) * 2))
            return false;
        QString text(value, Qt::Uninitialized);
        for (quint16 i = 0; i < value; ++i) {
            quint16 unit = 0;
            // The result needs no check, since Has covered all the units above.
            U16(unit);
            text[i] = QChar(unit);
        }
        id = ResourceId(text);
        const quint32 padded = AlignUp(m_pos, 4);
        if (padded > m_size)
            return false;
        m_pos = padded;
        return true;
    }
    quint32 Pos() const { return m_pos; }

private:
    // Added in 64 bits, so that a large count cannot wrap around and seem to fit.
    bool Has(quint64 n) const { return quint64(m_pos) + n <= m_size; }

    const char* m_bytes;
    quint32 m_size;
    quint32 m_pos;
};

} // namespace

const ResourceEntry* ResourceTable::Find(const ResourceId& type, const ResourceId& name, WORD language) const
{
    // The pointer returned leads into the entry list, so adding or removing entries may invalidate
    // it.
    for (const ResourceEntry& e : m_entries)
        if (e.type == type && e.name == name && e.language == language)
            return &e;
    return nullptr;
}

const ResourceEntry* ResourceTable::FindAnyLanguage(const ResourceId& type, const ResourceId& name) const
{
    // Language 0 wins wherever it stands in the table; otherwise the order of the entries decides.
    if (const ResourceEntry* neutral = Find(type, name, 0))
        return neutral;
    for (const ResourceEntry& e : m_entries)
        if (e.type == type && e.name == name)
            return &e;
    return nullptr;
}

bool ResourceTable::Set(const ResourceId& type, const ResourceId& name, WORD language, const QByteArray& data)
{
    constexpr qsizetype kMaxText = std::numeric_limits<quint16>::max();
    // Lengths have to fit the 16-bit field of a text key, and an empty text would make a table
    // that the reader rejects.
    if (type.Text().size() > kMaxText || name.Text().size() > kMaxText || (!type.IsNumber() && type.Text().isEmpty()) ||
        (!name.IsNumber() && name.Text().isEmpty()))
        return false;
    for (ResourceEntry& e : m_entries)
        if (e.type == type && e.name == name && e.language == language) {
            // A replaced entry keeps its position, so the answer of FindAnyLanguage for other
            // languages does not shift.
            e.data = data;
            return true;
        }
    m_entries.push_back({type, name, language, data});
    return true;
}

bool ResourceTable::Remove(const ResourceId& type, const ResourceId& name, WORD language)
{
    // The language must match exactly; there is no falling back to another one as in
    // FindAnyLanguage.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const ResourceEntry& e) {
        return e.type == type && e.name == name && e.language == language;
    });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    return true;
}

QByteArray ResourceTable::Serialize(quint64 tableOffset) const
{
    Writer w;
    w.Bytes().append(kTableMagic, 4);
    w.U32(static_cast<quint32>(m_entries.size()));
    // Where each entry's offset field stands. The data positions are unknown until the whole
    // directory is written, so zeros go in first and are patched below.
    std::vector<qsizetype> offsetFields;
    for (const ResourceEntry& e : m_entries) {
        w.Key(e.type);
        w.Key(e.name);
        w.U16(e.language);
        w.U16(0);
        offsetFields.push_back(w.Bytes().size());
        w.U32(0);
        w.U32(static_cast<quint32>(e.data.size()));
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // With one entry under two number keys the directory ends at 8 + 4 + 4 + 12 = 28, so its
        // data starts at 32; 5 bytes of data make a table of 37.
        w.PadTo(kDataAlignment);
        w.PatchU32(offsetFields[i], static_cast<quint32>(w.Bytes().size()));
        w.Bytes().append(m_entries[i].data);
    }
    // Size and checksum are taken before the trailer is appended, because they cover the table
    // alone.
    const quint64 tableSize = quint64(w.Bytes().size());
    const quint32 checksum = TableChecksum::Of(kFormatVersion, w.Bytes().constData(), w.Bytes().size());
    // Locate reads these fields at fixed positions: the mark at 0, version at 8, checksum at 12,
    // offset at 16 and size at 24.
    w.Bytes().append(kTrailerMagic, 8);
    w.U32(kFormatVersion);
    w.U32(checksum);
    w.U64(tableOffset);
    w.U64(tableSize);
    return w.Bytes();
}

// The directory of a table of `tableSize` bytes read from its first `available` bytes: the entries
// without their data, and where each one's data lies. Short when the directory runs past the bytes
// available but not past the table.
ResourceTable::DirectoryResult ResourceTable::ParseDirectory(const char* bytes, quint32 available, quint32 tableSize,
                                                             std::vector<DataPlace>& spans, QString* error)
{
    m_entries.clear();
    spans.clear();
    const auto fail = [&](const char* what) {
        m_entries.clear();
        spans.clear();
        SetError(error, QStringLiteral("malformed resource table: %1").arg(QLatin1String(what)));
        return DirectoryResult::Malformed;
    };
    // Running out of bytes is a defect only when the whole table was at hand; otherwise the caller
    // is told to come back with more.
    const auto shortOr = [&](const char* what) {
        if (available < tableSize) {
            m_entries.clear();
            spans.clear();
            return DirectoryResult::Short;
        }
        return fail(what);
    };
    if (tableSize < kHeaderSize)
        return fail("no table header");
    if (available < kHeaderSize)
        return shortOr("no table header");
    if (!std::equal(kTableMagic, kTableMagic + 4, bytes))
        return fail("no table header");
    Reader r(bytes, available, 4);
    quint32 count = 0;
    // Cannot fail, as the header's eight bytes were checked above.
    r.U32(count);
    // The smallest directory entry: two number keys and the four fields behind them.
    constexpr quint32 kMinEntrySize = 4 + 4 + 12;
    // Bounds the count before memory is reserved for it: a table of 108 bytes can hold at most
    // (108 - 8) / 20 = 5 entries.
    if (count > (tableSize - kHeaderSize) / kMinEntrySize)
        return fail("entry count beyond the table");
    spans.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ResourceEntry e;
        quint16 language = 0;
        quint16 reserved = 0;
        DataPlace span{};
        if (!r.Key(e.type) || !r.Key(e.name) || !r.U16(language) || !r.U16(reserved) || !r.U32(span.offset) ||
            !r.U32(span.size))
            return shortOr("directory entry beyond the table");
        e.language = language;
        // Looks through the entries parsed so far, so the work grows with the square of the count.
        if (Find(e.type, e.name, e.language))
            return fail("duplicate entry");
        m_entries.push_back(std::move(e));
        spans.push_back(span);
    }
    const quint32 directoryEnd = r.Pos();
    // Has to wait until the end of the directory is known. Overlap between entries is not refused
    // here; ReadLocated deals with it.
    for (const DataPlace& span : spans)
        if (span.offset < directoryEnd || quint64(span.offset) + span.size > tableSize)
            return fail("entry data beyond the table");
    return DirectoryResult::Complete;
}

// Checks the structure but no checksum; ParseLocated compares that before calling here.
bool ResourceTable::Parse(const QByteArray& bytes, ResourceTable& table, QString* error)
{
    table.m_entries.clear();
    if (quint64(bytes.size()) > std::numeric_limits<quint32>::max()) {
        SetError(error, QStringLiteral("malformed resource table: table too large"));
        return false;
    }
    const auto size = static_cast<quint32>(bytes.size());
    std::vector<DataPlace> spans;
    // The whole table is passed as available, so Short cannot come back.
    if (table.ParseDirectory(bytes.constData(), size, size, spans, error) != DirectoryResult::Complete)
        return false;
    for (std::size_t i = 0; i < spans.size(); ++i)
        table.m_entries[i].data = QByteArray(bytes.constData() + spans[i].offset, spans[i].size);
    return true;
}

bool ResourceTable::ReadLocated(const ReadTableBytes& read, const TableLocation& where, ResourceTable& table,
                                QString* error, const LeaveData& leave, std::vector<DataPlace>* places)
{
    table.m_entries.clear();
    // Without a table the result is empty and successful; nothing is read and `places` is not
    // touched.
    if (!where.present)
        return true;
    const auto tableSize = static_cast<quint32>(where.size); // Locate keeps it within 32 bits
    const auto cannotRead = [&] {
        table.m_entries.clear();
        SetError(error, QStringLiteral("cannot read the resource table"));
        return false;
    };
    // The front of the table, grown until it holds the whole directory.
    constexpr quint32 kFirstRead = 64 * 1024;
    QByteArray front;
    std::vector<DataPlace> spans;
    // Each round reads again from the start of the table: for 600 KB the sizes are 64, 256 and 600
    // KB. It ends there at the latest, because with the whole table at hand ParseDirectory no
    // longer answers Short.
    for (quint32 wanted = std::min(kFirstRead, tableSize);;
         wanted = static_cast<quint32>(std::min<quint64>(tableSize, quint64(wanted) * 4))) {
        front.resize(wanted);
        if (!read(front.data(), 0, wanted))
            return cannotRead();
        const DirectoryResult result = table.ParseDirectory(front.constData(), wanted, tableSize, spans, error);
        if (result == DirectoryResult::Malformed)
            return false;
        if (result == DirectoryResult::Complete)
            break;
    }
    // The directory may list data in any order. Sorting indices instead of the entries keeps
    // `spans` and the entries matched by position.
    std::vector<std::size_t> order(spans.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].offset < spans[b].offset; });
    // Data that overlaps is no table the writer makes; it is checked and copied out of the whole table.
    for (std::size_t i = 1; i < order.size(); ++i)
        if (spans[order[i]].offset < quint64(spans[order[i - 1]].offset) + spans[order[i - 1]].size) {
            // The segments below need ranges that do not overlap; otherwise the gap from `cursor`
            // to the next offset would wrap below zero.
            QByteArray whole(qsizetype(tableSize), Qt::Uninitialized);
            if (!read(whole.data(), 0, tableSize))
                return cannotRead();
            if (!ParseLocated(whole, where, table, error))
                return false;
            if (places)
                *places = spans;
            // Data to be left out is dropped only afterwards, since the checksum needed all the
            // bytes.
            if (leave)
                for (ResourceEntry& e : table.m_entries)
                    if (leave(e))
                        e.data = QByteArray();
            return true;
        }

    // The bytes in table order: the entries' straight into their buffers, the others (the
    // directory, padding) only through the checksum.
    std::vector<Segment> segments;
    quint32 cursor = 0;
    quint64 kept = 0;
    for (const std::size_t i : order) {
        QByteArray& data = table.m_entries[i].data;
        // An unset `leave` keeps the data of all entries.
        const bool left = leave && leave(table.m_entries[i]);
        if (!left) {
            data = QByteArray(qsizetype(spans[i].size), Qt::Uninitialized);
            kept += spans[i].size;
        }
        // Covers the bytes between the previous data and this one; a gap of zero bytes is
        // harmless, as StreamSegments passes over it.
        segments.push_back({cursor, spans[i].offset - cursor, nullptr});
        segments.push_back({spans[i].offset, spans[i].size, left ? nullptr : data.data()});
        cursor = spans[i].offset + spans[i].size;
    }
    // Whatever follows the last data, or the whole table when there are no entries; together the
    // segments cover every byte once.
    segments.push_back({cursor, tableSize - cursor, nullptr});

    quint32 checksum = 0;
    // Only CRC-32 halves can be joined afterwards, so SHA-1 tables go through in one run.
    if (where.version == kFormatVersion && kept >= kHalvesFrom) {
        // Two halves at once, their CRCs joined.
        const quint32 middle = tableSize / 2;
        std::vector<Segment> first, second;
        for (const Segment& s : segments) {
            if (s.from + s.count <= middle) {
                first.push_back(s);
            } else if (s.from >= middle) {
                second.push_back(s);
            } else {
                // With the middle at 1000000, a segment of 300000 bytes from 900000 gives 100000
                // to the first half and 200000 to the second, which writes 100000 bytes further
                // into the same buffer.
                const quint32 before = middle - s.from;
                first.push_back({s.from, before, s.into});
                second.push_back({middle, s.count - before, s.into ? s.into + before : nullptr});
            }
        }
        TableChecksum firstSum(where.version);
        TableChecksum secondSum(where.version);
        bool secondRead = false;
        // `read` is now called from two threads at once, so the callback must support that. The
        // halves write to separate bytes and have their own checksums.
        std::thread other([&] { secondRead = StreamSegments(read, front, second, secondSum); });
        const bool firstRead = StreamSegments(read, front, first, firstSum);
        // Must come before `secondRead` and `secondSum` are looked at, also when the first half
        // failed.
        other.join();
        if (!firstRead || !secondRead)
            return cannotRead();
        checksum = Crc32Combine(firstSum.Result(), secondSum.Result(), tableSize - middle);
    } else {
        TableChecksum sum(where.version);
        if (!StreamSegments(read, front, segments, sum))
            return cannotRead();
        checksum = sum.Result();
    }
    // The entries already hold their data at this point, so they are cleared to keep unverified
    // bytes from the caller.
    if (checksum != where.checksum) {
        table.m_entries.clear();
        SetError(error, QStringLiteral("resource table checksum mismatch"));
        return false;
    }
    if (places)
        *places = spans;
    return true;
}

bool ResourceTable::Locate(QByteArrayView tail, qint64 fileSize, TableLocation& where, QString* error)
{
    where = TableLocation();
    // Too short for a trailer means no table, reported as success with `present` false.
    if (fileSize < kTrailerSize)
        return true;
    if (tail.size() != kTrailerSize) {
        SetError(error, QStringLiteral("cannot read the resource trailer"));
        return false;
    }
    const char* p = tail.data();
    // Up to here the file may simply carry no table; once the mark is found, anything wrong is an
    // error.
    if (!std::equal(kTrailerMagic, kTrailerMagic + 8, p))
        return true;
    where.present = true;
    const quint32 version = qFromLittleEndian<quint32>(p + 8);
    where.version = version;
    where.checksum = qFromLittleEndian<quint32>(p + 12);
    where.offset = qFromLittleEndian<quint64>(p + 16);
    where.size = qFromLittleEndian<quint64>(p + 24);
    if (version != kFormatVersion && version != kSha1Version) {
        SetError(error, QStringLiteral("unknown resource table version %1").arg(version));
        return false;
    }
    const quint64 room = quint64(fileSize - kTrailerSize);
    // The table must end right where the trailer begins: an image of 1000, a table of 37 and a
    // trailer of 32 bytes leave room 1037, and 1037 - 37 is the offset 1000. Comparing the size
    // with the room first keeps the subtraction from wrapping, and the 32-bit limit is what
    // ReadLocated's cast relies on.
    if (where.size < kHeaderSize || where.size > room || where.size > std::numeric_limits<quint32>::max() ||
        where.offset != room - where.size) {
        SetError(error, QStringLiteral("resource table does not fit the file"));
        return false;
    }
    return true;
}

bool ResourceTable::ParseLocated(const QByteArray& tableBytes, const TableLocation& where, ResourceTable& table,
                                 QString* error)
{
    table.m_entries.clear();
    if (!where.present)
        return true;
    if (quint64(tableBytes.size()) != where.size) {
        SetError(error, QStringLiteral("cannot read the resource table"));
        return false;
    }
    // Compared before parsing, so damage is reported as a mismatch. ReadLocated needs the
    // directory first and may call the same damage malformed.
    if (TableChecksum::Of(where.version, tableBytes.constData(), tableBytes.size()) != where.checksum) {
        SetError(error, QStringLiteral("resource table checksum mismatch"));
        return false;
    }
    return Parse(tableBytes, table, error);
}

bool ResourceTable::ReplaceIn(const QByteArray& file, QByteArray& result, QString* error) const
{
    const qint64 size = file.size();
    TableLocation where;
    const QByteArrayView tail =
        size >= kTrailerSize ? QByteArrayView(file.constData() + size - kTrailerSize, kTrailerSize) : QByteArrayView();
    // A damaged trailer stops the replacement, because the end of the image would be uncertain.
    if (!Locate(tail, size, where, error))
        return false;
    const qint64 imageSize = where.present ? qint64(where.offset) : size;
    result = file.left(imageSize);
    // An empty table leaves the bare image, without even a trailer.
    if (m_entries.empty())
        return true;
    quint64 dataSize = 0;
    // The added 8 per entry covers its padding, which is at most 7 bytes. Keys and directory
    // fields are not counted; the limit of half the 32-bit range leaves space for them.
    for (const ResourceEntry& e : m_entries)
        dataSize += quint64(e.data.size()) + kDataAlignment;
    if (dataSize > std::numeric_limits<quint32>::max() / 2) {
        SetError(error, QStringLiteral("resource table too large"));
        return false;
    }
    // The table starts exactly where the image ends, which is the offset Locate will demand when
    // the file is read back.
    result += Serialize(quint64(imageSize));
    return true;
}

} // namespace zumo
