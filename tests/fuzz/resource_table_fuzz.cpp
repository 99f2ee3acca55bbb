// Fuzz target: the resource table of a program file and the version block reader over it.
//
// The first byte chooses what the rest is: table bytes, a whole program file, or a version block
// stored as the version resource of a program file and read with the version functions.
#include "FuzzFiles.h"

#include "platform/core/Resource.h"
#include "platform/core/ResourceTable.h"
#include "platform/core/VersionBlock.h"
#include "platform/core/VersionInfo.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Order counts: entries are compared index by index, so the same resources in another order fail.
// The sizes are compared first because the loop uses a's count to index b as well.
void CheckSameEntries(const zumo::ResourceTable& a, const zumo::ResourceTable& b)
{
    FUZZ_CHECK(a.Entries().size() == b.Entries().size());
    for (std::size_t i = 0; i < a.Entries().size(); ++i) {
        FUZZ_CHECK(a.Entries()[i].type == b.Entries()[i].type);
        FUZZ_CHECK(a.Entries()[i].name == b.Entries()[i].name);
        FUZZ_CHECK(a.Entries()[i].language == b.Entries()[i].language);
        FUZZ_CHECK(a.Entries()[i].data == b.Entries()[i].data);
    }
}

// A table that was read is written and read back alike.
void CheckRoundTrip(const zumo::ResourceTable& table)
{
    // The serialized form ends with the 32 bytes that Locate reads from the end of a file. Parse
    // takes the table without them, so they are cut off below, and even an empty table must give
    // at least 32 bytes or the length passed to left() would be negative.
    const QByteArray bytes = table.Serialize(0);
    FUZZ_CHECK(bytes.size() >= 32);
    zumo::ResourceTable again;
    FUZZ_CHECK(zumo::ResourceTable::Parse(bytes.left(bytes.size() - 32), again));
    CheckSameEntries(table, again);
}

void WriteFile(const std::string& path, const QByteArray& bytes)
{
    // Opening for writing truncates, so no bytes of an earlier, longer input remain. The
    // destructor closes the file on return, before the caller has it read by its path.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// Every value found lies inside the block.
void Query(const char* block, quint32 length, const QString& path)
{
    zumo::VersionBlockValue value;
    if (!zumo::QueryVersionBlock(block, path, value))
        return;
    if (value.length == 0)
        return;
    const quint64 bytes = value.length; // at least the bytes of a binary value, half those of a text
    // The pointer comparison comes first, because a negative difference would turn into a huge
    // number in the cast. In a block of 100 bytes, a value at offset 92 may have 8 bytes (92 + 8 =
    // 100) but not 9.
    FUZZ_CHECK(value.data >= block && quint64(value.data - block) + bytes <= length);
    // Reading each byte lets a memory checker report a value that reaches outside the real buffer,
    // even when its numbers agree with the block's length.
    unsigned sum = 0;
    for (quint64 i = 0; i < bytes; ++i)
        sum += static_cast<unsigned char>(value.data[i]);
    (void)sum;
}

void QueryBlock(const char* block, qint64 size)
{
    // The length comes from the block itself, and 0 means there is nothing to query. The queries
    // are held to this length, not to size, so a value found in bytes after the block also fails.
    const quint32 length = zumo::VersionBlockLength(block, size);
    if (length == 0)
        return;
    FUZZ_CHECK(length <= size);
    // The paths cover the root, a string, a string with other letter case in table and name, a
    // path that ends in a separator, and nodes above the values.
    Query(block, length, QStringLiteral("\\"));
    Query(block, length, QStringLiteral("\\StringFileInfo\\040904b0\\FileVersion"));
    Query(block, length, QStringLiteral("\\StringFileInfo\\040704B0\\productname"));
    Query(block, length, QStringLiteral("\\StringFileInfo\\040904b0\\"));
    Query(block, length, QStringLiteral("\\StringFileInfo"));
    Query(block, length, QStringLiteral("\\VarFileInfo"));
    const QString translationPath = QStringLiteral("\\VarFileInfo\\Translation");
    Query(block, length, translationPath);
    zumo::VersionBlockValue translation;
    if (zumo::QueryVersionBlock(block, translationPath, translation)) {
        // One pair of language and code page takes 4 bytes, and a shorter value is not read. The
        // bytes are combined low byte first: 09 04 B0 04 gives 0x0409 and 0x04B0, so the table
        // name is "040904b0". Unsigned bytes keep values from 0x80 up from becoming negative.
        if (translation.length >= 4) {
            const auto* t = reinterpret_cast<const unsigned char*>(translation.data);
            const QString table = QStringLiteral("%1%2")
                                      .arg(t[0] | (t[1] << 8), 4, 16, QLatin1Char('0'))
                                      .arg(t[2] | (t[3] << 8), 4, 16, QLatin1Char('0'));
            Query(block, length, QStringLiteral("\\StringFileInfo\\%1\\CompanyName").arg(table));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzFiles files("resource_table");
    // Without this, data[0] would be read from an empty input and size - 1 would wrap around.
    if (size == 0)
        return 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const qsizetype restSize = static_cast<qsizetype>(size - 1);
    const QByteArray bytes(rest, restSize);
    const QString input = QString::fromStdString(files.input);

    // The remainder picks the case: first bytes 3 and 6 give table bytes, 4 a program file, 5 a
    // version block.
    switch (data[0] % 3) {
    case 0: {
        zumo::ResourceTable table;
        if (zumo::ResourceTable::Parse(bytes, table))
            CheckRoundTrip(table);
        break;
    }
    case 1: {
        WriteFile(files.input, bytes);
        zumo::ResourceTable table;
        // A successful read must replace -1, which lies outside the range checked below.
        qint64 imageSize = -1;
        const bool read = zumo::ReadProgramResources(CString(input), table, &imageSize);
        // Reading the file piece by piece gives what parsing its whole table gives.
        zumo::ResourceTable::TableLocation where;
        // For 100 bytes the tail is bytes 68 to 99. An input shorter than 32 bytes gives an empty
        // view instead of a pointer before its start.
        const QByteArrayView tail = restSize >= 32 ? QByteArrayView(rest + restSize - 32, 32) : QByteArrayView();
        zumo::ResourceTable whole;
        const bool parsed =
            zumo::ResourceTable::Locate(tail, restSize, where) &&
            zumo::ResourceTable::ParseLocated(bytes.mid(qsizetype(where.offset), qsizetype(where.size)), where, whole);
        // Both ways must also reject the same inputs, not only agree on those they accept.
        FUZZ_CHECK(read == parsed);
        // Leaving a resource's data in the file reads the same, and places its bytes.
        zumo::ResourceTable left;
        zumo::FilePlace place;
        FUZZ_CHECK(zumo::ReadProgramResourcesLeaving(CString(input), "PROJECTFILE", "FILE_1", left, place) == read);
        if (read) {
            // Only the number of entries is compared, since the data of the resource left in the
            // file need not be in this table.
            FUZZ_CHECK(left.Entries().size() == table.Entries().size());
            if (const zumo::ResourceEntry* project = table.FindAnyLanguage("PROJECTFILE", "FILE_1")) {
                // The range is checked before the next line reads from it. The file holds the same
                // bytes as rest, so the place can be looked up in memory.
                FUZZ_CHECK(place.offset + place.size <= quint64(restSize));
                FUZZ_CHECK(QByteArray(rest + place.offset, place.size) == project->data);
            }
        }
        if (read) {
            CheckSameEntries(table, whole);
            FUZZ_CHECK(imageSize >= 0 && imageSize <= restSize);
            CheckRoundTrip(table);
            // Writing the table anew keeps the image and the table.
            FUZZ_CHECK(zumo::WriteProgramResources(CString(input), table));
            zumo::ResourceTable again;
            qint64 againSize = -1;
            FUZZ_CHECK(zumo::ReadProgramResources(CString(input), again, &againSize));
            // The image must be as long as before the rewrite. Its length is compared here, not
            // its bytes.
            FUZZ_CHECK(againSize == imageSize);
            CheckSameEntries(table, again);
        }
        break;
    }
    default: {
        // The bytes are first queried as they are, then again after passing through a resource
        // table, a file and the version functions.
        QueryBlock(rest, restSize);
        zumo::ResourceTable table;
        table.Set(RT_VERSION, VS_VERSION_INFO, 0x0409, bytes);
        // This file is a serialized table alone, with no program image in front of it.
        WriteFile(files.input, table.Serialize(0));
        const CString file = CString::FromUtf8(files.input);
        // Starting at 1 shows that the function itself sets the handle to 0.
        DWORD handle = 1;
        const DWORD length = GetFileVersionInfoSizeW(file, &handle);
        FUZZ_CHECK(handle == 0);
        if (length == 0)
            break;
        // The buffer has exactly the size that was asked for, so a memory checker can notice a
        // write beyond it.
        std::vector<char> block(length);
        FUZZ_CHECK(GetFileVersionInfoW(file, 0, length, block.data()));
        QueryBlock(block.data(), qint64(block.size()));
        LPVOID value = nullptr;
        UINT valueLength = 0;
        // The results are ignored because an arbitrary block need not hold these values; the calls
        // only have to finish without a bad access.
        VerQueryValueW(block.data(), CString("\\"), &value, &valueLength);
        VerQueryValueW(block.data(), CString("\\StringFileInfo\\040904b0\\FileVersion"), &value, &valueLength);
        break;
    }
    }
    return 0;
}
