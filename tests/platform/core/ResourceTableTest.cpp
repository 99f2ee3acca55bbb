/*
 * Checks resources kept in a table behind a program's image, from the writing calls down to single
 * bytes of the format. A file is the image, the table (directory, then data) and a 32-byte trailer
 * with magic at 0, version at 8, checksum at 12, table offset at 16 and table size at 24. Updates
 * are gathered on a handle and reach the file when the handle is ended; loading, version queries
 * and ReadProgramResources then read them back. Several tests damage a good file at a computed
 * offset and expect refusal, so a layout change moves those offsets.
 */
#include "platform/core/ResourceTable.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/Resource.h"
#include "platform/core/VersionInfo.h"

#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using zumo::test::ReadAll;
using zumo::test::WriteAll;

namespace {

QByteArray Bytes(const char* text)
{
    return QByteArray(text);
}

QByteArray ResourceBytes(HMODULE module, HRSRC found)
{
    // The locked pointer carries no length, so the size is asked for separately. A null pointer
    // gives an empty array, which a test cannot tell from an empty resource by the bytes alone.
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data ? QByteArray(data, qsizetype(SizeofResource(module, found))) : QByteArray();
}

zumo::VersionBlockContent PlayerVersion()
{
    zumo::VersionBlockContent v;
    v.fileVersion = {2, 1, 15, 0};
    v.productVersion = {2, 1, 15, 0};
    // The name's 5 characters replace the first 5 of 60 spaces, leaving 5 + 55 = 60. The patching
    // test relies on that room to put in a longer text without moving anything.
    v.strings = {{"CompanyName", QString(60, QLatin1Char(' ')).replace(0, 5, QStringLiteral("ZU-MO"))},
                 {"FileDescription", "Menu"},
                 {"FileVersion", "2.1.15.0"},
                 {"LegalCopyright", "Copyright (C) ZU-MO"}};
    return v;
}

// A program file: an image of its own, then whatever table the test gives it.
class ResourceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = zumo::test::MakeTempFolder();
        path = folder + QStringLiteral("/MENU.EXE");
        // The 0x7f stands in a literal of its own because the E after it is a hex digit and would
        // be taken into the escape. One unit is 37 bytes, so the image has 37 * 50 = 1850.
        image = (QByteArray("\x7f") + "ELF image bytes that the loader maps").repeated(50);
        WriteAll(path, image);
        // The execute bit is set so that a test can tell whether rewriting the file keeps its
        // permissions.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
    void TearDown() override { zumo::FaultInjector::Clear(); }

    // Runs one whole update: begin, the caller's changes, then end with FALSE, which writes them.
    // The result is false if the file could not be opened for update or written; failures of
    // single changes do not show in it, so tests that care check them inside the lambda.
    bool Update(const std::function<void(HANDLE)>& changes, BOOL deleteExisting = FALSE)
    {
        HANDLE h = BeginUpdateResourceW(CString(path), deleteExisting);
        if (!h)
            return false;
        changes(h);
        return EndUpdateResourceW(h, FALSE) == TRUE;
    }

    QString folder;
    QString path;
    QByteArray image;
};

TEST_F(ResourceFile, EntriesRoundTripThroughTheFileAndFindByNumberOrTextInAnyCase)
{
    const QByteArray project = Bytes("ZUMO-AR archive").repeated(1000);
    const QByteArray version = zumo::BuildVersionBlock(PlayerVersion());
    ASSERT_TRUE(Update([&](HANDLE h) {
        EXPECT_TRUE(UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, project.constData(), DWORD(project.size())));
        EXPECT_TRUE(UpdateResourceW(h, RT_ICON, 1, 0, "icon", 4));
        EXPECT_TRUE(UpdateResourceW(h, RT_ICON, 1, 7, "german icon", 11));
        EXPECT_TRUE(UpdateResourceW(h, RT_VERSION, VS_VERSION_INFO, 0, version.constData(), DWORD(version.size())));
        // The data pointer is not null, so this stores an entry of size 0. A null pointer with
        // size 0 would delete instead.
        EXPECT_TRUE(UpdateResourceW(h, RT_RCDATA, "EMPTY", 0, "", 0));
    }));

    const QByteArray file = ReadAll(path);
    EXPECT_TRUE(file.startsWith(image)) << "the image stays in front of the table";
    EXPECT_TRUE(QFile::permissions(path) & QFile::ExeOwner);

    // The file was written as MENU.EXE; the lower-case name must find it too, also where the file
    // system tells the two apart.
    HMODULE m = LoadLibraryExW(CString(folder + "/menu.exe"), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr);
    // FindResourceW takes the name before the type, while UpdateResourceW and FindResourceExW take
    // the type first. Swapped arguments would still compile.
    EXPECT_EQ(ResourceBytes(m, FindResourceW(m, u"file_1", u"ProjectFile")), project);
    EXPECT_EQ(ResourceBytes(m, FindResourceW(m, MAKEINTRESOURCE(1), RT_ICON)), "icon") << "neutral language first";
    EXPECT_EQ(ResourceBytes(m, FindResourceExW(m, RT_ICON, 1, 7)), "german icon");
    // A language asked for by number has to match; there is no fall back to the neutral entry,
    // which does exist here.
    EXPECT_EQ(FindResourceExW(m, RT_ICON, 1, 9), nullptr);
    EXPECT_EQ(ResourceBytes(m, FindResourceW(m, VS_VERSION_INFO, RT_VERSION)), version);
    // An empty resource must stay distinct from a missing one: it has a handle and a non-null load
    // result, but size 0.
    const HRSRC empty = FindResourceW(m, "EMPTY", RT_RCDATA);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SizeofResource(m, empty), 0u);
    EXPECT_NE(LoadResource(m, empty), nullptr);
    EXPECT_EQ(FindResourceW(m, "FILE_2", "PROJECTFILE"), nullptr);
    EXPECT_EQ(FindResourceW(m, 1, RT_GROUP_ICON), nullptr);
    EXPECT_TRUE(FreeLibrary(m));
}

TEST_F(ResourceFile, ANewTableReplacesTheOldOneAndDeletingEverythingRestoresTheImage)
{
    ASSERT_TRUE(Update([](HANDLE h) {
        UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, "old project data", 16);
        UpdateResourceW(h, RT_ICON, 1, 0, "icon 1", 6);
        UpdateResourceW(h, RT_ICON, 2, 0, "icon 2", 6);
    }));
    // This second update starts from the entries of the first. FILE_1 is replaced although its
    // name comes in another case, icon 1 goes and icon 2 stays, which leaves two entries.
    ASSERT_TRUE(Update([](HANDLE h) {
        EXPECT_TRUE(UpdateResourceW(h, "projectfile", "file_1", 0, "new", 3));
        EXPECT_TRUE(UpdateResourceW(h, RT_ICON, 1, 0, nullptr, 0));
        EXPECT_TRUE(UpdateResourceW(h, RT_ICON, 9, 0, nullptr, 0)) << "deleting what is not there";
        EXPECT_FALSE(UpdateResourceW(h, RT_ICON, 2, 0, nullptr, 6)) << "no data but a size";
    }));

    zumo::ResourceTable table;
    qint64 imageSize = 0;
    ASSERT_TRUE(zumo::ReadProgramResources(CString(path), table, &imageSize));
    EXPECT_EQ(imageSize, image.size());
    ASSERT_EQ(table.Entries().size(), 2u);
    EXPECT_EQ(table.Find("PROJECTFILE", "FILE_1", 0)->data, "new");
    EXPECT_EQ(table.Find(RT_ICON, 1, 0), nullptr);
    EXPECT_EQ(table.Find(RT_ICON, 2, 0)->data, "icon 2");
    // The length shows that no part of the longer old table is left behind the new one. The
    // argument of Serialize is the table offset stored in the trailer, so 0 gives the same length
    // as the real offset.
    EXPECT_EQ(ReadAll(path).size(), image.size() + table.Serialize(0).size());

    // With TRUE the update starts from an empty table, so FILE_1 and icon 2 are dropped without
    // being named.
    ASSERT_TRUE(Update([](HANDLE h) { UpdateResourceW(h, RT_ICON, 3, 0, "kept", 4); }, TRUE));
    ASSERT_TRUE(zumo::ReadProgramResources(CString(path), table));
    ASSERT_EQ(table.Entries().size(), 1u) << "deleting the existing resources keeps only the new entry";

    // When the last entry goes, table and trailer go with it, and the file is the bare image byte
    // for byte.
    ASSERT_TRUE(Update([](HANDLE h) { UpdateResourceW(h, RT_ICON, 3, 0, nullptr, 0); }));
    EXPECT_EQ(ReadAll(path), image);
}

TEST_F(ResourceFile, DiscardedOrFailedUpdatesLeaveTheFileAsItWas)
{
    ASSERT_TRUE(Update([](HANDLE h) { UpdateResourceW(h, RT_ICON, 1, 0, "icon", 4); }));
    const QByteArray before = ReadAll(path);

    // Deleting the existing entries is part of the pending update too: discarding it must bring
    // the icon through unharmed.
    HANDLE h = BeginUpdateResourceW(CString(path), TRUE);
    ASSERT_NE(h, nullptr);
    UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, "data", 4);
    // TRUE discards the changes; the call still succeeds and ends the handle.
    EXPECT_TRUE(EndUpdateResourceW(h, TRUE));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_FALSE(UpdateResourceW(h, RT_ICON, 2, 0, "x", 1)) << "the handle is gone after the end";
    EXPECT_FALSE(EndUpdateResourceW(h, FALSE));

    // A failed write leaves the file as it was and nothing beside it.
    for (const zumo::FaultOp op : {zumo::FaultOp::Write, zumo::FaultOp::Rename}) {
        // Faults stay armed until cleared, so the one from the round before would otherwise fail
        // this round as well.
        zumo::FaultInjector::Clear();
        zumo::FaultInjector::Fail(op, CString(path));
        h = BeginUpdateResourceW(CString(path), FALSE);
        ASSERT_NE(h, nullptr);
        UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, "data", 4);
        EXPECT_FALSE(EndUpdateResourceW(h, FALSE));
        EXPECT_EQ(ReadAll(path), before);
        // Hidden files are listed too, so a temporary file left by the failed write would show up
        // whatever its name.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"MENU.EXE"});
    }

    EXPECT_EQ(BeginUpdateResourceW(CString(folder + "/missing.exe"), FALSE), nullptr);
    // A file that cannot be opened for writing is refused at the start, before a caller has
    // gathered changes for it.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, CString(path));
    EXPECT_EQ(BeginUpdateResourceW(CString(path), FALSE), nullptr);
}

TEST_F(ResourceFile, TruncatedOrMalformedTablesAreRefused)
{
    ASSERT_TRUE(Update([](HANDLE h) {
        const QByteArray version = zumo::BuildVersionBlock(PlayerVersion());
        UpdateResourceW(h, RT_VERSION, 1, 0, version.constData(), DWORD(version.size()));
        UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, "data", 4);
    }));
    const QByteArray good = ReadAll(path);
    const qsizetype trailer = good.size() - 32;
    // Works on a copy taken by value, so each case has a single field changed and the rest of the
    // good file intact.
    const auto setU64 = [](QByteArray b, qsizetype at, quint64 v) {
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray flipped = good;
    // Byte 40 of the table is past its 8-byte header. One flipped bit leaves all lengths as they
    // were, so only the content is wrong.
    flipped[image.size() + 40] = char(flipped[image.size() + 40] ^ 0x01);
    QByteArray cut = good;
    // The last byte before the trailer goes while the trailer stays whole, so its offset plus size
    // no longer ends where the trailer begins.
    cut.remove(trailer - 1, 1);
    QByteArray version3 = good;
    // Numbers are little-endian, so setting the lowest byte is enough to change the version.
    version3[trailer + 8] = 3;
    const Case cases[] = {
        {"a byte of the table changed", flipped},
        {"a byte cut out of the table", cut},
        {"the front of the file cut off", good.mid(100)},
        {"table offset one too far", setU64(good, trailer + 16, quint64(image.size()) + 1)},
        {"table size beyond the file", setU64(good, trailer + 24, quint64(good.size()))},
        {"table size beyond 32 bits", setU64(good, trailer + 24, quint64(1) << 40)},
        {"unknown format version", version3},
    };
    for (const Case& c : cases) {
        WriteAll(path, c.bytes);
        zumo::ResourceTable table;
        EXPECT_FALSE(zumo::ReadProgramResources(CString(path), table)) << c.what;
        EXPECT_EQ(LoadLibraryExW(CString(path), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr) << c.what;
        // Even an update that would drop all existing entries is refused, since the table is what
        // tells where the image ends. The file must stay as it is, which the last check of the
        // round confirms.
        EXPECT_EQ(BeginUpdateResourceW(CString(path), TRUE), nullptr) << c.what;
        EXPECT_EQ(GetFileVersionInfoSizeW(CString(path), nullptr), 0u) << c.what;
        EXPECT_EQ(ReadAll(path), c.bytes) << c.what;
    }
}

// Files written before the table was checked with CRC-32 carry version 1 and the SHA-1 check.
TEST_F(ResourceFile, TablesOfTheFirstVersionAreStillRead)
{
    ASSERT_TRUE(Update([](HANDLE h) { UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, "data", 4); }));
    const QByteArray current = ReadAll(path);
    const qsizetype trailer = current.size() - 32;
    // The check covers the table alone, so image and trailer are cut away before hashing.
    const QByteArray table = current.mid(image.size(), trailer - image.size());
    QByteArray first = current;
    first[trailer + 8] = 1;
    const QByteArray digest = QCryptographicHash::hash(table, QCryptographicHash::Sha1);
    // The check field has room for 4 bytes, so it holds just the first 4 of the 20-byte SHA-1
    // digest.
    std::memcpy(first.data() + trailer + 12, digest.constData(), 4);
    // The version decides which check applies. A table marked version 1 that still carries the
    // CRC-32 must be refused, or a reader that accepts either check would pass.
    QByteArray firstWithCrc = current;
    firstWithCrc[trailer + 8] = 1;
    for (const auto& [bytes, readable] : {std::pair{first, true}, std::pair{firstWithCrc, false}}) {
        WriteAll(path, bytes);
        HMODULE module = LoadLibraryExW(CString(path), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_EQ(module != nullptr, readable);
        if (!module)
            continue;
        HRSRC found = FindResourceW(module, "FILE_1", "PROJECTFILE");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(ResourceBytes(module, found), Bytes("data"));
        FreeLibrary(module);
    }
}

// The table is read piece by piece into each entry's own buffer; the checksum still covers every byte.
TEST_F(ResourceFile, LargeTablesAreReadInPiecesAndCheckedWhole)
{
    zumo::ResourceTable source;
    QByteArray big(1300 * 1000, Qt::Uninitialized);
    // i * 7 alone repeats every 256 bytes, so a piece copied to a place 64 KiB off would look
    // right. The i / 251 term shifts the pattern and makes such a mistake visible.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 251);
    source.Set(RT_VERSION, 1, 0, "version");
    // A directory longer than the first read.
    source.Set("PROJECTFILE", QString(40000, QLatin1Char('N')), 0, "named");
    // At 1,300,000 bytes this entry spans several reads. The long name before it takes 80,000
    // bytes in UTF-16 and pushes its start away from the front of the table.
    source.Set("PROJECTFILE", "FILE_1", 0, big);
    source.Set(RT_ICON, 1, 0, "icon with an odd length");
    // The trailer stores where the table starts in the file, so the image size must be passed
    // here; the reader refuses a wrong offset.
    const QByteArray table = source.Serialize(quint64(image.size()));
    WriteAll(path, image + table);

    zumo::ResourceTable read;
    qint64 imageSize = 0;
    ASSERT_TRUE(zumo::ReadProgramResources(CString(path), read, &imageSize));
    EXPECT_EQ(imageSize, image.size());
    ASSERT_EQ(read.Entries().size(), source.Entries().size());
    for (std::size_t i = 0; i < source.Entries().size(); ++i)
        EXPECT_EQ(read.Entries()[i].data, source.Entries()[i].data) << "entry " << i;

    const qsizetype tableSize = table.size() - 32;
    // The first 64 bytes of the pattern locate the entry, so the test does not have to compute the
    // directory's length. The offsets of the cases count from the start of the table, and the
    // image size is added when the byte is damaged.
    const qsizetype bigAt = table.indexOf(big.left(64));
    ASSERT_GT(bigAt, 70000) << "the directory is longer than the first read";
    struct Case {
        const char* what;
        qsizetype at;
    };
    const Case cases[] = {
        {"in the directory", 100},
        {"in the third piece of the large entry", bigAt + 600 * 1000},
        {"in the padding behind the large entry", bigAt + big.size()},
        {"the table's last byte", tableSize - 1},
    };
    for (const Case& c : cases) {
        QByteArray damaged = image + table;
        damaged[image.size() + c.at] = char(damaged[image.size() + c.at] ^ 0x20);
        WriteAll(path, damaged);
        EXPECT_FALSE(zumo::ReadProgramResources(CString(path), read)) << c.what;
        // The table still holds the entries of the good read in the first round, so this shows
        // that a failed read empties it and leaves neither old nor half-read entries.
        EXPECT_TRUE(read.IsEmpty()) << c.what;
    }
}

// The trailer carries the CRC-32 of the table bytes, for tables of every length (bytes taken one at
// a time, 64 at a time and the rest).
TEST(ResourceTableChecksum, IsTheCrc32OfTheTableBytes)
{
    // A plain bit-by-bit CRC-32: start with all ones, shift right with the reversed polynomial and
    // invert at the end. It is slow but shares no code with the writer, so both can hardly be
    // wrong in the same way.
    const auto crc32 = [](const QByteArray& bytes) {
        quint32 crc = ~0u;
        for (const char c : bytes) {
            // The cast matters for bytes from 0x80 up: a signed char would be extended and flip
            // the upper 24 bits as well.
            crc ^= quint8(c);
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return ~crc;
    };
    // The lengths lie on and around 16 and 64, where the block sizes change. The checksum runs
    // over more than these bytes, since header and directory put 8 + 20 = 28 in front of them.
    for (const int length : {0, 1, 7, 15, 16, 17, 40, 63, 64, 65, 100, 127, 129, 1000, 4099, 100001}) {
        QByteArray data(length, Qt::Uninitialized);
        for (int i = 0; i < length; ++i)
            data[i] = char(i * 131 + i / 7);
        zumo::ResourceTable table;
        table.Set(RT_RCDATA, 1, 0, data);
        const QByteArray bytes = table.Serialize(0);
        const QByteArray tableBytes = bytes.left(bytes.size() - 32);
        // The check field is at 12 in the 32-byte trailer, which is 20 bytes before the end.
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + bytes.size() - 20), crc32(tableBytes))
            << "entry of " << length << " bytes";
    }
}

// A resource left in the file is in the table without its data, with where its bytes lie; the
// checksum still covers them.
TEST_F(ResourceFile, AResourceLeftInTheFileIsCheckedAndPlaced)
{
    QByteArray menu(300 * 1000, Qt::Uninitialized);
    for (qsizetype i = 0; i < menu.size(); ++i)
        menu[i] = char(i % 253);
    ASSERT_TRUE(Update([&](HANDLE h) {
        UpdateResourceW(h, RT_VERSION, 1, 0, "version", 7);
        UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, menu.constData(), DWORD(menu.size()));
        UpdateResourceW(h, RT_ICON, 1, 0, "icon", 4);
    }));
    const QByteArray file = ReadAll(path);

    zumo::ResourceTable table;
    zumo::FilePlace place;
    // The named entry stays in the directory with empty data while the others are loaded as usual.
    // The place then tells where to read its bytes in the file.
    ASSERT_TRUE(zumo::ReadProgramResourcesLeaving(CString(path), "PROJECTFILE", "FILE_1", table, place));
    ASSERT_EQ(table.Entries().size(), 3u);
    EXPECT_TRUE(table.Find("PROJECTFILE", "FILE_1", 0)->data.isEmpty());
    EXPECT_EQ(table.Find(RT_ICON, 1, 0)->data, "icon");
    EXPECT_EQ(table.Find(RT_VERSION, 1, 0)->data, "version");
    ASSERT_EQ(place.size, quint32(menu.size()));
    // The offset counts from the start of the file, not of the table, so it can be used for a read
    // without knowing the image size.
    EXPECT_EQ(file.mid(qsizetype(place.offset), place.size), menu);

    // Table and place are reused on purpose: a name that is not found must reset the place to size
    // 0, and FILE_1 is now loaded like any other entry.
    ASSERT_TRUE(zumo::ReadProgramResourcesLeaving(CString(path), "PROJECTFILE", "FILE_2", table, place));
    EXPECT_EQ(place.size, 0u) << "no such resource";
    EXPECT_EQ(table.Find("PROJECTFILE", "FILE_1", 0)->data, menu);

    QByteArray damaged = file;
    // The damaged byte is 200,000 bytes into the resource whose data is not kept, so the reader
    // has to pass over those bytes for the checksum all the same.
    const qsizetype inMenu = file.indexOf(menu.left(64)) + 200 * 1000;
    damaged[inMenu] = char(damaged[inMenu] ^ 0x01);
    WriteAll(path, damaged);
    EXPECT_FALSE(zumo::ReadProgramResourcesLeaving(CString(path), "PROJECTFILE", "FILE_1", table, place));
}

// Tables the writer does not make (data in another order than the directory, or shared by two
// entries) read as their bytes parse.
TEST_F(ResourceFile, EntriesOutOfOrderOrSharingDataReadAsTheirBytesParse)
{
    zumo::ResourceTable source;
    source.Set(RT_ICON, 1, 0, "aaaa");
    source.Set(RT_ICON, 2, 0, "bbbb");
    source.Set(RT_ICON, 3, 0, "cccccccc");
    QByteArray serialized = source.Serialize(0);
    const QByteArray good = serialized.left(serialized.size() - 32);
    // Directory: magic, count, then per entry two number keys, language, 0, offset, size (20 bytes).
    const auto field = [](int entry, int at) { return 8 + 20 * entry + at; };
    const auto offsetOf = [&](int entry) { return qFromLittleEndian<quint32>(good.constData() + field(entry, 12)); };
    // Entry 0 now points at "bbbb" and entry 1 at "aaaa", so the data lies in the reverse order of
    // the first two directory entries. Their offset fields are at 8 + 12 = 20 and 8 + 20 + 12 =
    // 40.
    QByteArray swapped = good;
    qToLittleEndian(offsetOf(1), swapped.data() + field(0, 12));
    qToLittleEndian(offsetOf(0), swapped.data() + field(1, 12));
    // Entry 0 gets the first four and entry 1 the last four bytes of the third entry's eight. All
    // three overlap, and the bytes of "aaaa" and "bbbb" belong to no entry.
    QByteArray shared = good;
    qToLittleEndian(offsetOf(2), shared.data() + field(0, 12));
    qToLittleEndian(offsetOf(2) + 4, shared.data() + field(1, 12));
    for (const QByteArray& bytes : {swapped, shared}) {
        zumo::ResourceTable parsed;
        // Parsing from memory gives the expected entries, and the reader that works on the file
        // has to agree with it.
        ASSERT_TRUE(zumo::ResourceTable::Parse(bytes, parsed));
        // The first version's trailer, whose SHA-1 check the test can compute.
        QByteArray trailer("ZURESTBL");
        // Resizing does not set the 24 new bytes; the four fields written below fill them without
        // a gap.
        trailer.resize(32);
        qToLittleEndian(quint32(1), trailer.data() + 8);
        const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        std::memcpy(trailer.data() + 12, digest.constData(), 4);
        qToLittleEndian(quint64(image.size()), trailer.data() + 16);
        qToLittleEndian(quint64(bytes.size()), trailer.data() + 24);
        WriteAll(path, image + bytes + trailer);
        zumo::ResourceTable read;
        ASSERT_TRUE(zumo::ReadProgramResources(CString(path), read));
        ASSERT_EQ(read.Entries().size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(read.Entries()[i].data, parsed.Entries()[i].data) << "entry " << i;
    }
}

TEST(ResourceTableParse, DirectoriesThatPointOutsideTheTableAreRefused)
{
    zumo::ResourceTable source;
    source.Set("PROJECTFILE", "FILE_1", 0, "data");
    const QByteArray full = source.Serialize(0);
    const QByteArray good = full.left(full.size() - 32);
    // Directory: magic, count, type key (kind, length, 11 units, padding), name key (6 units), ...
    const qsizetype typeLength = 10;
    // The type key starts at 8 with kind and length, 2 bytes each. Its 11 units take 22 bytes from
    // 12, and 2 bytes of padding bring the name key to 36.
    const qsizetype nameKey = 12 + 24;
    // The name key takes 4 + 6 * 2 = 16 bytes, language and zero another 4. That puts the data
    // offset at 56 and the data size at 60.
    const qsizetype dataOffset = nameKey + 16 + 4;
    const auto patch16 = [&](qsizetype at, quint16 v) {
        QByteArray b = good;
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    const auto patch32 = [&](qsizetype at, quint32 v) {
        QByteArray b = good;
        qToLittleEndian(v, b.data() + at);
        return b;
    };
    zumo::ResourceTable parsed;
    ASSERT_TRUE(zumo::ResourceTable::Parse(good, parsed));
    ASSERT_EQ(parsed.Find("PROJECTFILE", "FILE_1", 0)->data, "data");

    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Apart from the wrong magic and the bare header, each case changes one field of a table that
    // was just shown to parse. The data size of 5 is one more than the four bytes present, the
    // smallest overrun.
    const Case cases[] = {
        {"no table magic", QByteArray("XRTB") + good.mid(4)},
        {"entry count beyond the table", patch32(4, 1000000)},
        {"text length beyond the table", patch16(typeLength, 0xFFFF)},
        {"empty text", patch16(typeLength, 0)},
        {"unknown key kind", patch16(8, 7)},
        {"data offset beyond the table", patch32(dataOffset, quint32(good.size()))},
        {"data size beyond the table", patch32(dataOffset + 4, 5)},
        {"data inside the directory", patch32(dataOffset, 4)},
        {"only a header", good.left(8)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(zumo::ResourceTable::Parse(c.bytes, parsed)) << c.what;

    zumo::ResourceTable duplicated;
    duplicated.Set(RT_ICON, 1, 0, "a");
    duplicated.Set(RT_ICON, 2, 0, "b");
    QByteArray dup = duplicated.Serialize(0);
    // Parse takes the table without its trailer, so the last 32 bytes are removed.
    dup.chop(32);
    // The second entry's name number 2 becomes 1: the same type, name and language twice.
    const qsizetype secondName = 8 + 20 + 4 + 2;
    // The offset 34 is the header (8), the first entry (20), the second entry's type key (4) and
    // the kind of its name key (2). Finding the 2 there guards against patching some other field
    // after a layout change.
    ASSERT_EQ(qFromLittleEndian<quint16>(dup.constData() + secondName), 2);
    qToLittleEndian(quint16(1), dup.data() + secondName);
    EXPECT_FALSE(zumo::ResourceTable::Parse(dup, parsed)) << "duplicate entry";
}

TEST_F(ResourceFile, PatchingAStringInPlaceKeepsEveryOtherByte)
{
    const QByteArray version = zumo::BuildVersionBlock(PlayerVersion());
    ASSERT_TRUE(Update([&](HANDLE h) {
        UpdateResourceW(h, RT_VERSION, VS_VERSION_INFO, 0, version.constData(), DWORD(version.size()));
        UpdateResourceW(h, "PROJECTFILE", "FILE_1", 0, "project", 7);
    }));

    // As the compile run does it: copy the block, overwrite the value's characters, write it back.
    HMODULE m = LoadLibraryExW(CString(path), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr);
    const HRSRC found = FindResourceW(m, 1, RT_VERSION);
    char block[4000] = {};
    const DWORD size = SizeofResource(m, found);
    ASSERT_LE(size, sizeof block);
    // The pointer belongs to the loaded module, so the bytes are copied before FreeLibrary.
    std::memcpy(block, LockResource(LoadResource(m, found)), size);
    FreeLibrary(m);

    // 22 bytes are the 11 UTF-16 units of the key without its closing zero.
    const QByteArray key = QByteArray::fromRawData(reinterpret_cast<const char*>(u"CompanyName"), 22);
    const qsizetype keyAt = QByteArray::fromRawData(block, size).indexOf(key);
    ASSERT_GT(keyAt, 0);
    const qsizetype valueAt = keyAt + 24 + 2; // the key's zero and the padding to 4 bytes
    // Confirms that the padding was counted rightly; an offset that is wrong by 2 would damage the
    // block's structure instead of its text.
    ASSERT_EQ(qFromLittleEndian<quint16>(block + valueAt), u'Z');
    // All 60 characters are cleared, not just as many as the new text has, so no spaces of the old
    // value remain behind it.
    std::memset(block + valueAt, 0, 60 * 2);
    const char16_t patched[] = u"Example Media Company Ltd.";
    // The literal's own zero is left out, as the cleared bytes already end the text. The 26
    // characters take 52 of the 120 bytes.
    std::memcpy(block + valueAt, patched, sizeof patched - 2);

    ASSERT_TRUE(Update([&](HANDLE h) { EXPECT_TRUE(UpdateResourceW(h, RT_VERSION, 1, 0, block, size)); }));

    zumo::ResourceTable table;
    ASSERT_TRUE(zumo::ReadProgramResources(CString(path), table));
    const QByteArray written = table.Find(RT_VERSION, 1, 0)->data;
    ASSERT_EQ(written.size(), version.size());
    for (qsizetype i = 0; i < version.size(); ++i) {
        // The 120 bytes of the value are the one stretch allowed to differ; lengths and
        // neighbouring strings in the block must be untouched.
        if (i < valueAt || i >= valueAt + 120) {
            ASSERT_EQ(written[i], version[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(table.Find("PROJECTFILE", "FILE_1", 0)->data, "project");
    EXPECT_TRUE(ReadAll(path).startsWith(image));

    const DWORD infoSize = GetFileVersionInfoSizeW(CString(path), nullptr);
    ASSERT_EQ(infoSize, DWORD(version.size()));
    QByteArray info(infoSize, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(CString(path), 0, infoSize, info.data()));
    LPVOID text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.constData(), u"\\StringFileInfo\\040904b0\\CompanyName", &text, &length));
    EXPECT_EQ(CString(static_cast<const char16_t*>(text)), CString(patched));
    // 60 characters and the closing zero. The length is stored in the block and was not patched,
    // while the text itself now ends at the first zero, after 26 characters.
    EXPECT_EQ(length, 61u) << "the value keeps its length";
    ASSERT_TRUE(VerQueryValueW(info.constData(), u"\\StringFileInfo\\040904b0\\FileVersion", &text, &length));
    EXPECT_EQ(CString(static_cast<const char16_t*>(text)), "2.1.15.0");
}

TEST(OwnResources, TheRunningProgramCarriesItsVersionBlock)
{
    // A null module and the handle of the running program must lead to the same resources.
    for (HMODULE self : {HMODULE(nullptr), GetModuleHandleW(nullptr)}) {
        const HRSRC found = FindResourceW(self, VS_VERSION_INFO, RT_VERSION);
        ASSERT_NE(found, nullptr);
        const QByteArray block = ResourceBytes(self, found);
        LPVOID value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.constData(), u"\\StringFileInfo\\040904b0\\FileVersion", &value, &length));
        EXPECT_EQ(CString(static_cast<const char16_t*>(value)), "2.1.15.0");
    }
    EXPECT_EQ(GetModuleHandleW(u"KERNEL32.DLL"), nullptr);
    // Without the data-file flag the call would mean loading code, so it fails even for a file
    // with a readable table.
    EXPECT_EQ(LoadLibraryExW(CString("/proc/self/exe"), nullptr, 0), nullptr) << "only as a data file";
}

TEST(OwnResources, EachEntryLoadsTheBytesOfItsPlaceInTheProgramFile)
{
    zumo::ResourceTable whole;
    ASSERT_TRUE(zumo::ReadProgramResources(CString("/proc/self/exe"), whole));
    ASSERT_FALSE(whole.IsEmpty());
    for (const zumo::ResourceEntry& entry : whole.Entries()) {
        // FindResourceW suits the neutral entries, as it puts language 0 first. An entry in
        // another language has to be asked for by number, or a neutral one of the same name could
        // be returned.
        const HRSRC found = entry.language ? FindResourceExW(nullptr, entry.type, entry.name, entry.language)
                                           : FindResourceW(nullptr, entry.name, entry.type);
        ASSERT_NE(found, nullptr) << entry.type.ToString().toStdString() << "/" << entry.name.ToString().toStdString();
        EXPECT_EQ(ResourceBytes(nullptr, found), entry.data) << entry.name.ToString().toStdString();
        // Comparing the pointers, not the bytes, shows that the second load gives back the first
        // one's buffer.
        EXPECT_EQ(LoadResource(nullptr, found), LoadResource(nullptr, found)) << "read once, kept for the run";
    }
}

// The build step that gives every program its table.
class BuildStep : public ResourceFile {
protected:
    // Runs the tool on the fixture's file, which goes in front of the other arguments, and returns
    // its exit code. Without the environment variable it returns -1, which also passes a check for
    // failure, so a test has to skip first.
    int Run(const QStringList& args)
    {
        const QByteArray tool = qgetenv("ZUMO_RESTABLE");
        if (tool.isEmpty())
            return -1;
        return QProcess::execute(QString::fromLocal8Bit(tool), QStringList{path} + args);
    }
};

TEST_F(BuildStep, WritesTheVersionBlockWithRoomForThePatchedTextsAndExtraEntries)
{
    if (qgetenv("ZUMO_RESTABLE").isEmpty())
        GTEST_SKIP() << "run through ctest, which names the build tool";
    const QString icon = folder + "/icon.bin";
    WriteAll(icon, "icon image");
    const QStringList version{"--file-version", "12.5.101.0", "--string-table", "040704b0", "--text-room", "60"};
    const QStringList strings{"--string", "CompanyName=ZU-MO",
                              "--string", "FileVersion=12.5.101.0",
                              "--string", "LegalCopyright=Copyright (C) ZU-MO"};
    // Each resource is given as type, name, language and the file with its bytes. Type 3 is
    // RT_ICON, so both a numbered and a named key are covered.
    const QStringList extra{"--resource", "3", "1", "0", icon, "--resource", "PROJECTFILE", "FILE_1", "0", icon};
    ASSERT_EQ(Run(version + strings + extra), 0);
    EXPECT_TRUE(ReadAll(path).startsWith(image));

    // The size is 0 when the file has no readable version, so a failed query shows as an empty
    // array.
    QByteArray info(GetFileVersionInfoSizeW(CString(path), nullptr), '\0');
    ASSERT_FALSE(info.isEmpty());
    ASSERT_TRUE(GetFileVersionInfoW(CString(path), 0, DWORD(info.size()), info.data()));
    // A missing key gives "(none)", so a failed lookup shows up in the comparison instead of
    // reading a null pointer.
    const auto text = [&](const char16_t* key) {
        LPVOID value = nullptr;
        UINT length = 0;
        return VerQueryValueW(info.constData(), CString(u"\\StringFileInfo\\040704b0\\") + key, &value, &length)
                   ? CString(static_cast<const char16_t*>(value))
                   : CString("(none)");
    };
    // Padded with spaces to the 60 characters of --text-room: 5 of the name and 55 added.
    EXPECT_EQ(text(u"CompanyName"), CString("ZU-MO") + CString(u' ', 55));
    EXPECT_EQ(text(u"LegalCopyright").GetLength(), 60);
    EXPECT_EQ(text(u"FileVersion"), "12.5.101.0") << "only the patched texts get room";
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.constData(), u"\\", reinterpret_cast<LPVOID*>(&fixed), &length));
    // Two parts share each 32-bit word, the first in the upper half: 12 and 5 give 0x000C0005, 101
    // and 0 give 0x00650000.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x000C0005u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00650000u);

    HMODULE m = LoadLibraryExW(CString(path), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ResourceBytes(m, FindResourceW(m, 1, RT_ICON)), "icon image");
    EXPECT_EQ(ResourceBytes(m, FindResourceW(m, "FILE_1", "PROJECTFILE")), "icon image");
    FreeLibrary(m);

    // This run names no strings or resources, so the version block is the one entry that may
    // remain.
    ASSERT_EQ(Run({"--file-version", "2.1.15.0"}), 0);
    zumo::ResourceTable table;
    ASSERT_TRUE(zumo::ReadProgramResources(CString(path), table));
    EXPECT_EQ(table.Entries().size(), 1u) << "a second run replaces the whole table";

    // A resource without language and file, and a version part that is not a number, must both end
    // in an error code so that a build stops there.
    EXPECT_NE(Run({"--resource", "3", "1"}), 0);
    EXPECT_NE(Run({"--file-version", "2.x"}), 0);
}

} // namespace
