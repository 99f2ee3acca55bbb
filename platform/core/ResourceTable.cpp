#include "ResourceTable.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <limits>

namespace zumo {

namespace {

constexpr char kTableMagic[4] = {'Z', 'R', 'T', 'B'};
constexpr char kTrailerMagic[8] = {'Z', 'U', 'R', 'E', 'S', 'T', 'B', 'L'};
// Version 2 checks the table with CRC-32; version 1 (SHA-1) tables are still read.
constexpr quint32 kFormatVersion = 2;
constexpr quint32 kSha1Version = 1;
constexpr qint64 kTrailerSize = ResourceTable::TrailerSize;
constexpr quint32 kHeaderSize = 8;
constexpr quint32 kDataAlignment = 8;

// CRC-32 (polynomial 0xEDB88320) eight bytes at a time: program files carry megabytes of resources
// and every start of a program that reads them checks the whole table.
quint32 Crc32(const char* data, qint64 size)
{
    static const auto tables = [] {
        std::array<std::array<quint32, 256>, 8> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::size_t s = 1; s < 8; ++s)
            for (std::size_t i = 0; i < 256; ++i)
                t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
        return t;
    }();
    const auto* p = reinterpret_cast<const uchar*>(data);
    quint32 crc = ~0u;
    for (; size >= 8; p += 8, size -= 8) {
        const quint32 low = qFromLittleEndian<quint32>(p) ^ crc;
        const quint32 high = qFromLittleEndian<quint32>(p + 4);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][(high >> 8) & 0xFF] ^
              tables[1][(high >> 16) & 0xFF] ^ tables[0][high >> 24];
    }
    for (; size > 0; ++p, --size)
        crc = tables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

quint32 TableChecksum(quint32 version, const char* data, qint64 size)
{
    if (version == kSha1Version) {
        const QByteArray digest = QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Sha1);
        return qFromLittleEndian<quint32>(digest.constData());
    }
    return Crc32(data, size);
}

quint32 AlignUp(quint32 value, quint32 alignment)
{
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
    void Key(const ResourceId& id)
    {
        U16(id.IsNumber() ? 0 : 1);
        if (id.IsNumber()) {
            U16(id.Number());
            return;
        }
        U16(static_cast<quint16>(id.Text().size()));
        for (QChar c : id.Text())
            U16(c.unicode());
        PadTo(4);
    }
    void PadTo(qsizetype alignment)
    {
        while (m_bytes.size() % alignment)
            m_bytes.append('\0');
    }
    void PatchU32(qsizetype at, quint32 v) { qToLittleEndian(v, m_bytes.data() + at); }
    QByteArray& Bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Reads little-endian fields and fails once anything would pass the end.
class Reader {
public:
    Reader(const QByteArray& bytes, quint32 pos) : m_bytes(bytes), m_pos(pos) {}
    bool U16(quint16& v)
    {
        if (!Has(2))
            return false;
        v = qFromLittleEndian<quint16>(m_bytes.constData() + m_pos);
        m_pos += 2;
        return true;
    }
    bool U32(quint32& v)
    {
        if (!Has(4))
            return false;
        v = qFromLittleEndian<quint32>(m_bytes.constData() + m_pos);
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
        if (value == 0 || !Has(quint64(value) * 2))
            return false;
        QString text(value, Qt::Uninitialized);
        for (quint16 i = 0; i < value; ++i) {
            quint16 unit = 0;
            U16(unit);
            text[i] = QChar(unit);
        }
        id = ResourceId(text);
        const quint32 padded = AlignUp(m_pos, 4);
        if (padded > quint64(m_bytes.size()))
            return false;
        m_pos = padded;
        return true;
    }
    quint32 Pos() const { return m_pos; }

private:
    bool Has(quint64 n) const { return quint64(m_pos) + n <= quint64(m_bytes.size()); }

    const QByteArray& m_bytes;
    quint32 m_pos;
};

} // namespace

const ResourceEntry* ResourceTable::Find(const ResourceId& type, const ResourceId& name, WORD language) const
{
    for (const ResourceEntry& e : m_entries)
        if (e.type == type && e.name == name && e.language == language)
            return &e;
    return nullptr;
}

const ResourceEntry* ResourceTable::FindAnyLanguage(const ResourceId& type, const ResourceId& name) const
{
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
    if (type.Text().size() > kMaxText || name.Text().size() > kMaxText || (!type.IsNumber() && type.Text().isEmpty()) ||
        (!name.IsNumber() && name.Text().isEmpty()))
        return false;
    for (ResourceEntry& e : m_entries)
        if (e.type == type && e.name == name && e.language == language) {
            e.data = data;
            return true;
        }
    m_entries.push_back({type, name, language, data});
    return true;
}

bool ResourceTable::Remove(const ResourceId& type, const ResourceId& name, WORD language)
{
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
        w.PadTo(kDataAlignment);
        w.PatchU32(offsetFields[i], static_cast<quint32>(w.Bytes().size()));
        w.Bytes().append(m_entries[i].data);
    }
    const quint64 tableSize = quint64(w.Bytes().size());
    const quint32 checksum = TableChecksum(kFormatVersion, w.Bytes().constData(), w.Bytes().size());
    w.Bytes().append(kTrailerMagic, 8);
    w.U32(kFormatVersion);
    w.U32(checksum);
    w.U64(tableOffset);
    w.U64(tableSize);
    return w.Bytes();
}

bool ResourceTable::Parse(const QByteArray& bytes, ResourceTable& table, QString* error)
{
    table.m_entries.clear();
    const auto fail = [&](const char* what) {
        table.m_entries.clear();
        SetError(error, QStringLiteral("malformed resource table: %1").arg(QLatin1String(what)));
        return false;
    };
    if (bytes.size() < qsizetype(kHeaderSize) || !std::equal(kTableMagic, kTableMagic + 4, bytes.constData()))
        return fail("no table header");
    if (quint64(bytes.size()) > std::numeric_limits<quint32>::max())
        return fail("table too large");
    Reader r(bytes, 4);
    quint32 count = 0;
    r.U32(count);
    // The smallest directory entry: two number keys and the four fields behind them.
    constexpr quint32 kMinEntrySize = 4 + 4 + 12;
    if (count > (quint32(bytes.size()) - kHeaderSize) / kMinEntrySize)
        return fail("entry count beyond the table");
    struct Span {
        quint32 offset;
        quint32 size;
    };
    std::vector<Span> spans;
    spans.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        ResourceEntry e;
        quint16 language = 0;
        quint16 reserved = 0;
        Span span{};
        if (!r.Key(e.type) || !r.Key(e.name) || !r.U16(language) || !r.U16(reserved) || !r.U32(span.offset) ||
            !r.U32(span.size))
            return fail("directory entry beyond the table");
        e.language = language;
        if (table.Find(e.type, e.name, e.language))
            return fail("duplicate entry");
        table.m_entries.push_back(std::move(e));
        spans.push_back(span);
    }
    const quint32 directoryEnd = r.Pos();
    for (quint32 i = 0; i < count; ++i) {
        const Span& s = spans[i];
        if (s.offset < directoryEnd || quint64(s.offset) + s.size > quint64(bytes.size()))
            return fail("entry data beyond the table");
        table.m_entries[i].data = QByteArray(bytes.constData() + s.offset, s.size);
    }
    return true;
}

bool ResourceTable::Locate(QByteArrayView tail, qint64 fileSize, TableLocation& where, QString* error)
{
    where = TableLocation();
    if (fileSize < kTrailerSize)
        return true;
    if (tail.size() != kTrailerSize) {
        SetError(error, QStringLiteral("cannot read the resource trailer"));
        return false;
    }
    const char* p = tail.data();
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
    if (TableChecksum(where.version, tableBytes.constData(), tableBytes.size()) != where.checksum) {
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
    if (!Locate(tail, size, where, error))
        return false;
    const qint64 imageSize = where.present ? qint64(where.offset) : size;
    result = file.left(imageSize);
    if (m_entries.empty())
        return true;
    quint64 dataSize = 0;
    for (const ResourceEntry& e : m_entries)
        dataSize += quint64(e.data.size()) + kDataAlignment;
    if (dataSize > std::numeric_limits<quint32>::max() / 2) {
        SetError(error, QStringLiteral("resource table too large"));
        return false;
    }
    result += Serialize(quint64(imageSize));
    return true;
}

} // namespace zumo
