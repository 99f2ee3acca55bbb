/*
 * Writes and reads a tree of length-prefixed nodes held in one byte block. Building goes from the
 * leaves up: each finished child is a byte array that its parent copies in. Reading copies no
 * values: ReadNode checks one node against its parent's end and records offsets, FindChild walks
 * siblings with it, and a query descends one key at a time. VersionBlockLength takes the buffer's
 * size and belongs first, since the other readers get only a pointer and rely on the block's own
 * length.
 */
#include "VersionBlock.h"

#include <QStringList>
#include <QtEndian>

#include <cstring>

namespace zumo {

namespace {

constexpr quint32 kNodeHeader = 6;
const char16_t kEmptyText[1] = {0};

quint32 Align4(quint32 v)
{
    return (v + 3) & ~quint32(3);
}

void AppendU16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void AppendText(QByteArray& out, const QString& text)
{
    for (QChar c : text)
        AppendU16(out, c.unicode());
    AppendU16(out, 0);
}

void Pad4(QByteArray& out)
{
    // Padding counts from the start of this array. It still holds in the finished block because
    // each child is placed at a multiple of 4 in its parent.
    while (out.size() % 4)
        out.append('\0');
}

// One node with its value and children; wLength covers everything but the padding after the last child.
QByteArray Node(const QString& key, quint16 type, const QByteArray& value, quint16 valueLength,
                const std::vector<QByteArray>& children = {})
{
    QByteArray out(kNodeHeader, '\0');
    AppendText(out, key);
    Pad4(out);
    out.append(value);
    for (const QByteArray& child : children) {
        Pad4(out);
        out.append(child);
    }
    // The size is known only now, so the three header words overwrite the zeros reserved at the
    // start.
    qToLittleEndian(quint16(out.size()), out.data());
    qToLittleEndian(valueLength, out.data() + 2);
    qToLittleEndian(type, out.data() + 4);
    return out;
}

DWORD High(const std::array<WORD, 4>& v)
{
    return MAKELONG(v[1], v[0]);
}

DWORD Low(const std::array<WORD, 4>& v)
{
    return MAKELONG(v[3], v[2]);
}

struct NodeView {
    // All offsets in a view count from the start of the block, not of the node, so a view stays
    // usable after its parent is dropped.
    quint32 end = 0;
    quint16 valueLength = 0;
    quint16 type = 0;
    QString key;
    quint32 valueOffset = 0;
    quint32 valueBytes = 0;
    quint32 childrenOffset = 0;
};

// Reads the node at offset, which must lie wholly before limit.
bool ReadNode(const char* block, quint32 offset, quint32 limit, NodeView& node)
{
    if (offset + kNodeHeader > limit)
        return false;
    const quint16 length = qFromLittleEndian<quint16>(block + offset);
    node.valueLength = qFromLittleEndian<quint16>(block + offset + 2);
    node.type = qFromLittleEndian<quint16>(block + offset + 4);
    // The smallest node is 8 bytes: the header and the zero that ends an empty key. This minimum
    // also makes every sibling walk move forward.
    if (length < kNodeHeader + 2 || offset + length > limit || node.type > 1)
        return false;
    node.end = offset + length;
    node.key.clear();
    quint32 p = offset + kNodeHeader;
    for (;; p += 2) {
        if (p + 2 > node.end)
            return false;
        const quint16 unit = qFromLittleEndian<quint16>(block + p);
        if (unit == 0)
            break;
        node.key.append(QChar(unit));
    }
    // For the root at offset 0, the 15-character key ends at 36, its zero at 38, so the value
    // starts at 40; with 52 value bytes the children start at 92.
    node.valueOffset = Align4(p + 2);
    node.valueBytes = node.type == 1 ? quint32(node.valueLength) * 2 : node.valueLength;
    if (node.valueBytes == 0) {
        // A node without a value may end right after its key, where the aligned offset would lie
        // past the end.
        node.valueOffset = std::min(node.valueOffset, node.end);
    } else if (node.valueOffset + node.valueBytes > node.end) {
        return false;
    }
    // For a leaf this can lie beyond the node's end; the loops over children test for a whole
    // header first and then stop.
    node.childrenOffset = Align4(node.valueOffset + node.valueBytes);
    return true;
}

bool FindChild(const char* block, const NodeView& parent, const QString& key, NodeView& child)
{
    // A malformed child ends the search, even if a later sibling would match, because its length
    // can't be trusted to reach the next one.
    for (quint32 at = parent.childrenOffset; at + kNodeHeader <= parent.end;) {
        if (!ReadNode(block, at, parent.end, child))
            return false;
        if (child.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
        at = Align4(child.end);
    }
    return false;
}

} // namespace

QByteArray BuildVersionBlock(const VersionBlockContent& content)
{
    VS_FIXEDFILEINFO fixed{};
    fixed.dwSignature = VS_FFI_SIGNATURE;
    fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    fixed.dwFileVersionMS = High(content.fileVersion);
    fixed.dwFileVersionLS = Low(content.fileVersion);
    fixed.dwProductVersionMS = High(content.productVersion);
    fixed.dwProductVersionLS = Low(content.productVersion);
    fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
    fixed.dwFileOS = VOS_NT_WINDOWS32;
    fixed.dwFileType = VFT_APP;
    QByteArray fixedBytes;
    // Written field by field so that the bytes are little-endian on any machine; the order must
    // stay that of the struct.
    for (DWORD field :
         {fixed.dwSignature, fixed.dwStrucVersion, fixed.dwFileVersionMS, fixed.dwFileVersionLS,
          fixed.dwProductVersionMS, fixed.dwProductVersionLS, fixed.dwFileFlagsMask, fixed.dwFileFlags, fixed.dwFileOS,
          fixed.dwFileType, fixed.dwFileSubtype, fixed.dwFileDateMS, fixed.dwFileDateLS}) {
        char b[4];
        qToLittleEndian(field, b);
        fixedBytes.append(b, 4);
    }

    std::vector<QByteArray> strings;
    for (const auto& [key, text] : content.strings) {
        QByteArray value;
        AppendText(value, text);
        strings.push_back(Node(key, 1, value, quint16(text.size() + 1)));
    }
    const QByteArray table = Node(content.stringTable, 1, {}, 0, strings);

    // "040904b0" becomes the words 0x0409 and 0x04B0, in that order.
    const uint id = content.stringTable.toUInt(nullptr, 16);
    QByteArray translation;
    AppendU16(translation, quint16(id >> 16));
    AppendU16(translation, quint16(id & 0xFFFF));
    const QByteArray var = Node(QStringLiteral("Translation"), 0, translation, 4);

    return Node(QStringLiteral("VS_VERSION_INFO"), 0, fixedBytes, quint16(fixedBytes.size()),
                {Node(QStringLiteral("StringFileInfo"), 1, {}, 0, {table}),
                 Node(QStringLiteral("VarFileInfo"), 1, {}, 0, {var})});
}

bool ParseVersionNumbers(const QString& text, std::array<WORD, 4>& numbers)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4)
        return false;
    // Numbers not given stay 0. After a failure further on, the array may hold the parts read so
    // far.
    numbers = {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint n = parts[i].toUInt(&ok, 10);
        if (!ok || n > 0xFFFF)
            return false;
        numbers[i] = static_cast<WORD>(n);
    }
    return true;
}

quint32 VersionBlockLength(const char* bytes, qint64 size)
{
    NodeView root;
    // A node's length has 16 bits, so nothing past 0xFFFF can belong to the block. A negative size
    // is rejected below before this limit is used.
    const quint32 limit = static_cast<quint32>(std::min<qint64>(size, 0xFFFF));
    if (!bytes || size < 0 || !ReadNode(bytes, 0, limit, root))
        return 0;
    if (root.key != QLatin1String("VS_VERSION_INFO"))
        return 0;
    if (root.valueBytes != 0) {
        if (root.valueBytes < sizeof(VS_FIXEDFILEINFO) ||
            qFromLittleEndian<quint32>(bytes + root.valueOffset) != VS_FFI_SIGNATURE)
            return 0;
    }
    return root.end;
}

bool QueryVersionBlock(const char* block, const QString& path, VersionBlockValue& value)
{
    value = VersionBlockValue();
    if (!block)
        return false;
    NodeView node;
    // No buffer size is passed in, so the block's own length serves as the limit.
    const quint32 rootLength = qFromLittleEndian<quint16>(block);
    if (!ReadNode(block, 0, rootLength, node))
        return false;
    // Skipping empty parts makes "\" an empty path, which leaves the root selected.
    for (const QString& key : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        NodeView child;
        if (!FindChild(block, node, key, child))
            return false;
        node = child;
    }
    // An existing node without a value counts as found: length 0 and a pointer to a static zero,
    // readable as empty text.
    if (node.valueBytes == 0) {
        value.data = reinterpret_cast<const char*>(kEmptyText);
        return true;
    }
    if (node.type == 1) {
        // A text ends with a zero inside its node, so it can be read as a zero-terminated string.
        const char* at = block + node.valueOffset;
        bool terminated = false;
        // The scan runs to the node's end, not the counted length, so a zero just after the count
        // is accepted too.
        for (quint32 p = node.valueOffset; p + 2 <= node.end && !terminated; p += 2)
            terminated = qFromLittleEndian<quint16>(block + p) == 0;
        if (!terminated)
            return false;
        value.data = at;
    } else {
        value.data = block + node.valueOffset;
    }
    value.length = node.valueLength;
    return true;
}

std::vector<QString> VersionStringTables(const char* block)
{
    std::vector<QString> names;
    NodeView root;
    NodeView strings;
    if (!block || !ReadNode(block, 0, qFromLittleEndian<quint16>(block), root) ||
        !FindChild(block, root, QStringLiteral("StringFileInfo"), strings))
        return names;
    // A malformed table ends the walk; the names found before it are kept.
    for (quint32 at = strings.childrenOffset; at + kNodeHeader <= strings.end;) {
        NodeView table;
        if (!ReadNode(block, at, strings.end, table))
            break;
        names.push_back(table.key);
        at = Align4(table.end);
    }
    return names;
}

} // namespace zumo
