// The resource table that the build and the resource-update functions append to a program file.
//
// A program file is its image (what the loader maps) followed, optionally, by one table and a trailer:
//
//   table   "ZRTB", entry count (u32), the directory, then each entry's bytes (8-byte aligned)
//           directory entry: type key, name key, language (u16), 0 (u16), data offset from the
//           table start (u32), data size (u32); a key is kind (u16: 0 number, 1 text), the number
//           or the text length in UTF-16 units (u16), the text's UTF-16LE units, zero padding to 4
//   trailer "ZURESTBL", format version 2 (u32), checksum of the table bytes (u32: CRC-32; the first
//           four bytes of the SHA-1 digest, little-endian, in version 1, which is still read),
//           table offset (u64), table size (u64): 32 bytes, the last of the file
//
// All numbers are little-endian. The loader ignores bytes behind the image, so the table travels
// with every copy of the file.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

// Resource types and the name of the version block.
constexpr WORD RT_ICON = 3;
constexpr WORD RT_RCDATA = 10;
constexpr WORD RT_GROUP_ICON = 14;
constexpr WORD RT_VERSION = 16;
constexpr WORD VS_VERSION_INFO = 1;

namespace zumo {

// A resource type or name: a number or a text. Texts are kept upper-case, so they match without
// regard to case.
class ResourceId {
public:
    ResourceId() = default;
    ResourceId(int number) : m_number(static_cast<WORD>(number)) {}
    ResourceId(const QString& text) : m_text(text.toUpper()), m_isText(true) {}
    ResourceId(const CString& text) : ResourceId(text.toQString()) {}
    ResourceId(const char16_t* text) : ResourceId(QString::fromUtf16(text)) {}
    ResourceId(const char* text) : ResourceId(QString::fromUtf8(text)) {}

    bool IsNumber() const { return !m_isText; }
    WORD Number() const { return m_number; }
    const QString& Text() const { return m_text; }
    // "16" or "PROJECTFILE", for messages.
    QString ToString() const { return m_isText ? m_text : QString::number(m_number); }

    friend bool operator==(const ResourceId&, const ResourceId&) = default;

private:
    WORD m_number = 0;
    QString m_text;
    bool m_isText = false;
};

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    WORD language = 0;
    QByteArray data;
};

class ResourceTable {
public:
    const std::vector<ResourceEntry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

    const ResourceEntry* Find(const ResourceId& type, const ResourceId& name, WORD language) const;
    // The language-neutral entry of this type and name, else the first one in any language.
    const ResourceEntry* FindAnyLanguage(const ResourceId& type, const ResourceId& name) const;
    // Adds the entry, or replaces the data of the entry with the same type, name and language.
    // False for an empty text or one longer than 65535 characters.
    bool Set(const ResourceId& type, const ResourceId& name, WORD language, const QByteArray& data);
    // False when there was no such entry.
    bool Remove(const ResourceId& type, const ResourceId& name, WORD language);

    // The table bytes followed by the trailer, for a table that starts at tableOffset.
    QByteArray Serialize(quint64 tableOffset) const;
    // Parses table bytes (without the trailer); false for anything malformed.
    static bool Parse(const QByteArray& tableBytes, ResourceTable& table, QString* error = nullptr);

    // A program file's end: the trailer's last bytes tell where its table lies.
    static constexpr qint64 TrailerSize = 32;
    struct TableLocation {
        bool present = false; // the file ends in a trailer
        quint64 offset = 0;   // the table's first byte: the image ends here
        quint64 size = 0;     // the table's bytes, without the trailer
        quint32 version = 0;
        quint32 checksum = 0;
    };
    // Reads the trailer: `tail` holds the file's last TrailerSize bytes (anything for a shorter file).
    // A file without the trailer magic has no table (an image as long as the file). False for an
    // unknown version or a table that does not fit the file.
    static bool Locate(QByteArrayView tail, qint64 fileSize, TableLocation& where, QString* error = nullptr);
    // The table bytes that `where` names, checked against its checksum and parsed (an empty table
    // where there is none). False for anything missing, truncated or malformed.
    static bool ParseLocated(const QByteArray& tableBytes, const TableLocation& where, ResourceTable& table,
                             QString* error = nullptr);
    // Reads `count` bytes at `offset` from the table's start into `buffer`; false when they cannot all
    // be read. Called from two threads at once for a large table.
    using ReadTableBytes = std::function<bool(char* buffer, quint32 offset, quint32 count)>;
    // The table that `where` names, read through `read`: the directory first, then each entry's bytes
    // straight into its own buffer, checked against the checksum as they pass (a CRC-32 table with a
    // megabyte or more of data to keep in two halves at once). The same result as ParseLocated on the
    // whole table bytes. With `leave`, the data of the entries it holds for stays out of the table
    // (their bytes pass through the checksum only); `places` (optional) gets where each entry's data
    // lies in the table.
    struct DataPlace {
        quint32 offset = 0;
        quint32 size = 0;
    };
    using LeaveData = std::function<bool(const ResourceEntry&)>;
    static bool ReadLocated(const ReadTableBytes& read, const TableLocation& where, ResourceTable& table,
                            QString* error = nullptr, const LeaveData& leave = {},
                            std::vector<DataPlace>* places = nullptr);
    // A program file's bytes with this table in place of the one it has: its image followed by this
    // table and the trailer (by nothing when this table is empty). False for a malformed trailer or a
    // table too large.
    bool ReplaceIn(const QByteArray& file, QByteArray& result, QString* error = nullptr) const;
    // Reading and writing program files: ReadProgramResources and WriteProgramResources (Resource.h).

private:
    enum class DirectoryResult { Complete, Short, Malformed };
    DirectoryResult ParseDirectory(const char* bytes, quint32 available, quint32 tableSize,
                                   std::vector<DataPlace>& spans, QString* error);

    std::vector<ResourceEntry> m_entries;
};

} // namespace zumo
