/*
 * Tests CFileArchive against a second writer of the same format: BuildArchive lays out header,
 * text field, directory and scrambled data byte by byte, and the tests compare whole files with
 * its result or let the archive read it. Reading and writing are thus checked independently and
 * not just against each other. The fixture supplies two temporary folders, m_base for sources and
 * archives and m_target for output and for files outside the base folder. The key text is a static
 * setting shared by the archives, so the test that changes it puts it back.
 */
#include "foundation/CFileArchive.h"

#include "foundation/CCrc32.h"
#include "platform/core/CFile.h"
#include "platform/core/FaultInjector.h"
#include "support/SaveFaultWalk.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zumo::test::ReadAll;
using zumo::test::WriteAll;

// One entry for BuildArchive. The name goes into the record as it stands, so a test can store
// names that AddFile would refuse or change, such as one with forward slashes or parent steps.
struct FixtureEntry {
    QByteArray name;
    QByteArray data;
    DWORD sizeAgain = 0xFFFFFFFF; // the second size field; by default the data's size
};

// Stores the value with its low byte first. It overwrites four bytes in place and does not grow
// the array, so at + 4 must not exceed the size; 1001 at offset 12 becomes E9 03 00 00.
void PutU32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

// Stretches a password to a key of 32 bytes by putting its length in front and doubling the result
// until it is long enough. With geheim123 the start is 9geheim123, 10 bytes, which grows to 20 and
// 40 and is cut to 32. The length in front also keeps the array from being empty, on which the
// doubling loop would never end.
QByteArray PasswordKey(const QByteArray& password)
{
    QByteArray key = QByteArray::number(password.size()) + password;
    while (key.size() < 32)
        key += key;
    return key.left(32);
}

// An archive built from the format's byte layout alone.
QByteArray BuildArchive(const std::vector<FixtureEntry>& entries, const QByteArray& password = {},
                        const QByteArray& textField = {}, const char* keyText = CFileArchive::kBuiltInKeyText)
{
    // The header takes 32 bytes and the text field the next 64, so the directory starts at 96.
    // Each record takes 256 bytes, and the data blocks follow in the order of the records.
    QByteArray file(32, '\0');
    file.replace(0, 8, QByteArray("ZUMO-AR\0", 8));
    file.replace(8, 4, QByteArray("001\0", 4));
    PutU32(file, 12, static_cast<quint32>(entries.size()));
    PutU32(file, 16, 32);
    // For two entries this gives 544, while the data begins at 608: the 64 bytes of the text field
    // are not counted in.
    PutU32(file, 20, static_cast<quint32>(entries.size() * 256 + 32));
    const QByteArray pwKey = password.isEmpty() ? QByteArray() : PasswordKey(password);
    if (!password.isEmpty()) {
        // The header keeps a checksum of the stretched key and not of the password itself, so a
        // reader has to stretch a password the same way before it can compare. The byte at 28 is
        // set only in archives with a password.
        const CCrc32 crc;
        PutU32(file, 24, crc.CalcStringCrc(32, CString::FromLatin1(pwKey.constData(), 32)));
        file[28] = 1;
    }
    // Padded with zeros or cut to exactly 64 bytes, as the offsets of everything behind it depend
    // on that length.
    file += textField.leftJustified(64, '\0', true);
    for (const FixtureEntry& e : entries) {
        QByteArray record(256, '\0');
        // Taking out as many bytes as are put in keeps the record at 256 bytes. The name has to
        // end before the first size field at 240.
        record.replace(0, static_cast<int>(e.name.size()), e.name);
        PutU32(record, 240, static_cast<quint32>(e.data.size()));
        PutU32(record, 244, e.sizeAgain != 0xFFFFFFFF ? e.sizeAgain : static_cast<quint32>(e.data.size()));
        file += record;
    }
    for (const FixtureEntry& e : entries) {
        QByteArray block = e.data;
        // Adds 1 to 32 zero bytes up to a multiple of 32: 0 bytes of data become 32, 10 become 32,
        // and 32 become 64. Data that already fills its last block still gets a whole block of
        // padding.
        block.resize((e.data.size() / 32 + 1) * 32, '\0');
        for (int i = 0; i < block.size(); ++i) {
            const int j = i % 32;
            // The key position starts over with each block, so 32 key characters cover data of any
            // length. A key character A, 0x41, at position 2 gives 0xBE + 2 = 0xC0. XOR undoes
            // itself, so the same step scrambles and unscrambles, and the padding goes through it
            // as well.
            block[i] = static_cast<char>(block[i] ^ static_cast<char>(static_cast<BYTE>(~keyText[j]) + j));
            if (!pwKey.isEmpty())
                block[i] = static_cast<char>(block[i] ^ pwKey[j]);
        }
        file += block;
    }
    return file;
}

// gtest builds a new fixture object for each test, so no test sees the two folder members of
// another. An archive loaded from a file in m_base gets that folder as its base folder.
class CFileArchiveTest : public ::testing::Test {
protected:
    // A file below the base folder (folders created); its path.
    CString MakeFile(const QString& relative, const QByteArray& data)
    {
        const QString path = m_base + '/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        WriteAll(path, data);
        return CString(path);
    }
    // A file of the given size without writing its bytes.
    CString MakeSparseFile(const QString& relative, qint64 size)
    {
        // Setting just the length keeps files of 16 MB cheap to create. Unlike MakeFile this makes
        // no folders, so the one named in the path must exist already.
        const QString path = m_base + '/' + relative;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(f.resize(size));
        return CString(path);
    }
    // Calls without a name share one file, so a test that needs two archives side by side has to
    // pass names.
    CString WriteArchive(const QByteArray& bytes, const QString& name = "fixture.zumoar")
    {
        WriteAll(m_base + '/' + name, bytes);
        return CString(m_base + '/' + name);
    }

    QString m_base = zumo::test::MakeTempFolder();
    QString m_target = zumo::test::MakeTempFolder();
};

TEST_F(CFileArchiveTest, ReadsAnArchiveBuiltFromTheByteLayout)
{
    // The explicit length is needed because the data contains zero bytes, at the first of which
    // the constructor would otherwise stop.
    const QByteArray binary("\x00\x01\xFF\xFE\x00 tail", 10);
    const std::vector<FixtureEntry> entries = {
        {"readme.txt", "Read me first.\r\n"},
        {"sub\\logo.png", binary},
        {"exact32.bin", QByteArray(32, 'x')},
        {"empty.dat", QByteArray()},
    };
    const CString path = WriteArchive(BuildArchive(entries));

    CFileArchive archive;
    // The second argument of Load decides whether the archive can be changed and saved. With false
    // it can still be listed, read and extracted.
    ASSERT_TRUE(archive.Load(path, false));
    EXPECT_TRUE(archive.IsLoaded());
    EXPECT_FALSE(archive.IsWritable());
    EXPECT_EQ(archive.GetEntryCount(), 4);
    EXPECT_EQ(archive.GetTotalSize(), 16u + 10u + 32u);
    EXPECT_EQ(archive.GetBaseFolder(), CString(m_base));

    CString names;
    EXPECT_EQ(archive.GetEntryNames(names), 4);
    EXPECT_EQ(names, CString("readme.txt|sub\\logo.png|exact32.bin|empty.dat|"));
    for (const FixtureEntry& e : entries) {
        // Starts with a wrong value, so the empty entry passes only if its size is really set to
        // 0. Its pointer must still not be null, since null is the sign for a missing entry.
        DWORD size = 12345;
        const BYTE* data = archive.GetEntryData(CString::FromLatin1(e.name.constData(), int(e.name.size())), size);
        ASSERT_NE(data, nullptr) << e.name.constData();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), e.data);
    }
    // The search ignores case and takes either slash, though the entry is stored with a backslash.
    EXPECT_EQ(archive.FindEntry("SUB/LOGO.PNG"), 1);
    // A failed lookup leaves the size variable alone, so a caller must test the pointer and not
    // the size.
    DWORD untouched = 7;
    EXPECT_EQ(archive.GetEntryData("missing", untouched), nullptr);
    EXPECT_EQ(untouched, 7u);

    CString name;
    CString folder;
    DWORD size = 0;
    int flag = -1;
    ASSERT_TRUE(archive.GetEntryInfo(1, name, folder, size, flag));
    EXPECT_EQ(name, CString("logo.png"));
    EXPECT_EQ(folder, CString("sub\\"));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(flag, 0);
    ASSERT_TRUE(archive.GetEntryInfo(0, name, folder, size, flag));
    EXPECT_EQ(folder, CString());
    EXPECT_FALSE(archive.GetEntryInfo(4, name, folder, size, flag));
}

TEST_F(CFileArchiveTest, WritesTheByteLayoutAndReadsItsOwnArchivesBackIdentically)
{
    const QByteArray text = "[START]\r\nPAGE=1\r\n";
    const QByteArray picture(1000, '\x7f');
    const CString textPath = MakeFile("START.MENU", text);
    const CString picturePath = MakeFile("img/back.bmp", picture);
    // This file lies outside the base folder, so only its bare name, elsewhere.txt, goes into the
    // archive.
    const CString outside = CString(m_target + "/elsewhere.txt");
    WriteAll(outside.toQString(), "outside");

    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    ASSERT_TRUE(archive.IsWritable());
    ASSERT_TRUE(archive.AddFile(textPath));
    ASSERT_TRUE(archive.AddFile(picturePath));
    ASSERT_TRUE(archive.AddFile(outside));
    const CString first = CString(m_base + "/first.zumoar");
    ASSERT_TRUE(archive.Save(first));

    const QByteArray written = ReadAll(first.toQString());
    EXPECT_EQ(written, BuildArchive({{"START.MENU", text}, {"img\\back.bmp", picture}, {"elsewhere.txt", "outside"}}));

    CFileArchive loaded;
    // Loading and saving again must give the same bytes, which would fail if the order, the
    // padding or a header field got lost on the way.
    ASSERT_TRUE(loaded.Load(first, true));
    const CString second = CString(m_base + "/second.zumoar");
    ASSERT_TRUE(loaded.Save(second));
    EXPECT_EQ(ReadAll(second.toQString()), written);

    // The text field of a loaded archive is written back as it was read.
    const QByteArray withText = BuildArchive({{"a.txt", "a"}}, {}, "field text");
    CFileArchive fielded;
    ASSERT_TRUE(fielded.Load(WriteArchive(withText, "text.zumoar"), true));
    ASSERT_TRUE(fielded.Save(CString(m_base + "/text-again.zumoar")));
    EXPECT_EQ(ReadAll(m_base + "/text-again.zumoar"), withText);
}

TEST_F(CFileArchiveTest, EmptyArchivesAndSmallEntriesHaveTheirFixedSizes)
{
    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    // An empty password counts as none, so the result equals an unprotected archive of header and
    // text field alone: 32 + 64 = 96 bytes.
    archive.SetPassword(CString());
    ASSERT_TRUE(archive.Save(CString(m_base + "/new.zumoar")));
    EXPECT_EQ(ReadAll(m_base + "/new.zumoar"), BuildArchive({}));
    EXPECT_EQ(ReadAll(m_base + "/new.zumoar").size(), 96);

    ASSERT_TRUE(archive.AddFile(MakeFile("zero.bin", QByteArray())));
    ASSERT_TRUE(archive.Save(CString(m_base + "/zero.zumoar")));
    // 96 bytes in front, one record of 256 and a single padding block of 32, which even an entry
    // without data gets.
    EXPECT_EQ(ReadAll(m_base + "/zero.zumoar").size(), 384);

    // Setting the base folder again drops the entries added so far. The size below shows it: 96 +
    // 256 + 64 is exact32.bin alone, while zero.bin would add another 256 + 32.
    archive.SetBaseFolder(CString(m_base));
    ASSERT_TRUE(archive.AddFile(MakeFile("exact32.bin", QByteArray(32, 'x'))));
    ASSERT_TRUE(archive.Save(CString(m_base + "/exact32.zumoar")));
    EXPECT_EQ(ReadAll(m_base + "/exact32.zumoar").size(), 96 + 256 + 64);

    // Without a base folder nothing is added or saved.
    CFileArchive unbased;
    unbased.SetBaseFolder(CString(m_base + "/missing"));
    EXPECT_FALSE(unbased.IsWritable());
    EXPECT_FALSE(unbased.AddFile(MakeFile("x.txt", "x")));
    EXPECT_FALSE(unbased.Save(CString(m_base + "/never.zumoar")));
    EXPECT_FALSE(QFile::exists(m_base + "/never.zumoar"));
}

TEST_F(CFileArchiveTest, ASaveThatFailsKeepsTheOldArchive)
{
    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    ASSERT_TRUE(archive.AddFile(MakeFile("page.menu", QByteArray(5000, 'p'))));
    const QString path = m_target + "/MENU.DAT";
    WriteAll(path, "the old archive");
    // The rule names the whole folder and not just MENU.DAT. Afterwards MENU.DAT must be the only
    // file there, so a failed save may not leave a partly written file of another name behind.
    zumo::FaultInjector::Fail(zumo::FaultOp::Write, CString(m_target));
    EXPECT_FALSE(archive.Save(CString(path)));
    // The rule has to go before the last save, which shows that the failure left the archive
    // object usable and its entry complete.
    zumo::FaultInjector::Clear();
    EXPECT_EQ(ReadAll(path), QByteArray("the old archive"));
    EXPECT_EQ(QDir(m_target).entryList(QDir::Files), QStringList{"MENU.DAT"});
    EXPECT_TRUE(archive.Save(CString(path)));
    EXPECT_EQ(ReadAll(path), BuildArchive({{"page.menu", QByteArray(5000, 'p')}}));
}

TEST_F(CFileArchiveTest, PasswordProtectedArchivesNeedTheirPassword)
{
    // With 56 bytes the text spans two blocks of 32, so the password key has to start over in the
    // second one.
    const QByteArray secret = "confidential bytes, more than one block long: 0123456789";
    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    archive.SetPassword("geheim123");
    ASSERT_TRUE(archive.AddFile(MakeFile("secret.txt", secret)));
    const CString path = CString(m_base + "/locked.zumoar");
    ASSERT_TRUE(archive.Save(path));
    EXPECT_EQ(ReadAll(path.toQString()), BuildArchive({{"secret.txt", secret}}, "geheim123"));

    struct Attempt {
        const char* password;
        bool opens;
    };
    // No password, one that differs in its last character, and the right one. IsWrongPassword is
    // true for both failures, so it tells a caller that the right password is needed but not
    // whether one was given.
    for (const Attempt& a : {Attempt{"", false}, Attempt{"geheim124", false}, Attempt{"geheim123", true}}) {
        SCOPED_TRACE(a.password);
        CFileArchive reader;
        EXPECT_EQ(reader.Load(path, true, a.password), a.opens);
        EXPECT_EQ(reader.IsWrongPassword(), !a.opens);
        DWORD size = 0;
        const BYTE* data = reader.GetEntryData("secret.txt", size);
        if (a.opens) {
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), secret);
        } else {
            // The names stay listable so the caller can ask for the password.
            EXPECT_EQ(data, nullptr);
            CString names;
            EXPECT_EQ(reader.GetEntryNames(names), 1);
            // In this state the archive has names but no readable data, so a save must fail
            // instead of writing an archive without its contents.
            EXPECT_FALSE(reader.Save(CString(m_base + "/not-saved.zumoar")));
        }
    }

    CFileArchive asking;
    EXPECT_FALSE(asking.Load(path, true, CString()));
    // CheckPassword only compares. Even the right password does not become the archive's own, so
    // HasPassword stays false, and a caller has to pass the password to Load to get at the data.
    EXPECT_FALSE(asking.CheckPassword("wrong one"));
    EXPECT_FALSE(asking.HasPassword());
    EXPECT_EQ(asking.GetPasswordCrc(), 0u);
    EXPECT_TRUE(asking.CheckPassword("geheim123"));
    EXPECT_FALSE(asking.HasPassword());

    // A damaged protected archive is refused as damaged, not taken for one that wants its password.
    const QByteArray bytes = ReadAll(path.toQString());
    CFileArchive damaged;
    // One missing byte of padding is enough for a refusal. No password is given here either, so
    // IsWrongPassword can stay false only if the damage is noticed ahead of the password question.
    EXPECT_FALSE(damaged.Load(WriteArchive(bytes.left(bytes.size() - 1), "cut.zumoar"), true));
    EXPECT_FALSE(damaged.IsWrongPassword());
    CString none;
    EXPECT_EQ(damaged.GetEntryNames(none), 0);
}

TEST_F(CFileArchiveTest, APasswordGivenForAnUnprotectedArchiveIsIgnored)
{
    const QByteArray data = "plain data of an archive without password";
    const CString path = WriteArchive(BuildArchive({{"plain.txt", data}}));
    CFileArchive archive;
    // The header decides whether the data is protected, not the argument. The password is dropped,
    // so the later save gives an unprotected copy equal to the source.
    ASSERT_TRUE(archive.Load(path, true, "some password"));
    DWORD size = 0;
    const BYTE* bytes = archive.GetEntryData("plain.txt", size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), int(size)), data);
    EXPECT_FALSE(archive.HasPassword());
    ASSERT_TRUE(archive.Save(CString(m_base + "/again.zumoar")));
    EXPECT_EQ(ReadAll(m_base + "/again.zumoar"), ReadAll(path.toQString()));
}

TEST_F(CFileArchiveTest, RefusesFilesWhoseCountsSizesOrDataDoNotFit)
{
    const QByteArray good = BuildArchive({{"a.txt", "alpha"}, {"b.txt", QByteArray(40, 'b')}});
    // Takes the bytes by value and returns the changed copy, so good stays intact for the next
    // case and two calls can be nested to set two fields.
    auto withU32 = [](QByteArray bytes, int at, quint32 value) {
        PutU32(bytes, at, value);
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The archive in good is 96 + 2 * 256 + 32 + 64 = 704 bytes long. A count of 3 needs a
    // directory that ends at 864 and cannot fit. The negative count is 0xFFFFFFFF read as a signed
    // number. For the size above 16 MB both fields get the same value, so that case does not rest
    // on a difference between them.
    const Case cases[] = {
        {"shorter than the header", good.left(31)},
        {"an empty archive cut inside its text field", BuildArchive({}).left(95)},
        {"cut inside the directory", good.left(96 + 256 + 100)},
        {"cut inside the last entry's padding", good.left(good.size() - 1)},
        {"no magic", "ZUMO-XX" + good.mid(7)},
        {"a count above 1000", withU32(good, 12, 1001)},
        {"a negative count", withU32(good, 12, 0xFFFFFFFF)},
        {"a count beyond the directory in the file", withU32(good, 12, 3)},
        {"size fields that differ", BuildArchive({{"a.txt", "alpha", 200}})},
        {"a second size field that is smaller", BuildArchive({{"a.txt", QByteArray(100, 'a'), 3}})},
        {"a size above 16 MB", withU32(withU32(good, 96 + 240, 16777217), 96 + 244, 16777217)},
    };
    // Load and LoadFromBytes must refuse the same input. IsWrongPassword has to stay false, or a
    // caller would ask for a password that cannot help.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileArchive archive;
        EXPECT_FALSE(archive.Load(WriteArchive(c.bytes), true));
        EXPECT_FALSE(archive.IsLoaded());
        EXPECT_FALSE(archive.IsWrongPassword());
        EXPECT_FALSE(archive.Save(CString(m_base + "/out.zumoar")));
        CFileArchive inMemory;
        EXPECT_FALSE(inMemory.LoadFromBytes(c.bytes, CString(m_base + "/MENU.EXE")));
        EXPECT_FALSE(inMemory.IsLoaded());
    }
    CFileArchive archive;
    EXPECT_FALSE(archive.Load(CString(m_base + "/missing.zumoar"), true));

    // Sizes at the limits, in files long enough to hold the data they claim.
    QByteArray limits = BuildArchive({{"1", {}}, {"2", {}}, {"3", {}}, {"4", {}}, {"5", {}}});
    // Both size fields get 16777216, the largest size allowed, since a difference between them
    // would be refused by itself.
    for (int i = 0; i < 5; ++i) {
        PutU32(limits, 96 + i * 256 + 240, 16777216);
        PutU32(limits, 96 + i * 256 + 244, 16777216);
    }
    // Only header and directory are written. The resize then adds 16777216 + 32 bytes for each
    // entry, its data and the extra padding block that full blocks get.
    const CString sparse = WriteArchive(limits.left(96 + 5 * 256), "limits.zumoar");
    QFile file(sparse.toQString());
    ASSERT_TRUE(file.resize(96 + 5 * 256 + 5 * (16777216 + 32)));
    EXPECT_FALSE(archive.Load(sparse, true)); // the fifth entry starts at a total of 64 MB
    // Four entries make exactly 64 MB and are accepted, since the limit applies to the total in
    // front of an entry: the fourth starts at 48 MB, a fifth at 64 MB. The field at offset 20
    // still holds 5 * 256 + 32 = 1312, which does not stop the load.
    PutU32(limits, 12, 4);
    WriteAll(m_base + "/four.zumoar", limits.left(96 + 4 * 256));
    QFile four(m_base + "/four.zumoar");
    ASSERT_TRUE(four.resize(96 + 4 * 256 + 4 * (16777216 + 32)));
    EXPECT_TRUE(archive.Load(CString(four.fileName()), true));
    EXPECT_EQ(archive.GetTotalSize(), 4u * 16777216u);
}

TEST_F(CFileArchiveTest, AddFileKeepsTheLimitsOfSizeCountAndName)
{
    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    // The total is checked before a file is added, not after. 16 + 15 + 15 + 14 gives 60 MB, which
    // is below 64, so another 16 MB is taken and the total rises to 76 MB. From there on even a
    // file of one byte is refused.
    EXPECT_TRUE(archive.AddFile(MakeSparseFile("exact16mb.bin", 16777216)));
    EXPECT_FALSE(archive.AddFile(MakeSparseFile("over16mb.bin", 16777217)));
    EXPECT_FALSE(archive.AddFile(CString(m_base + "/missing.bin")));
    EXPECT_TRUE(archive.AddFile(MakeSparseFile("b.bin", 15 * 1048576)));
    EXPECT_TRUE(archive.AddFile(MakeSparseFile("c.bin", 15 * 1048576)));
    EXPECT_TRUE(archive.AddFile(MakeSparseFile("d.bin", 14 * 1048576))); // 60 MB in all
    EXPECT_TRUE(archive.AddFile(MakeSparseFile("e.bin", 16777216)));     // takes the total above 64 MB
    EXPECT_FALSE(archive.AddFile(MakeFile("f.txt", "f")));
    EXPECT_EQ(archive.GetEntryCount(), 5);

    // Names: relative below the base folder, the bare name elsewhere, 238 characters at most, and
    // nothing that could not be stored as it is or would lead out of the folder.
    archive.SetBaseFolder(CString(m_base));
    // The two folders with their separators take 202 characters, so a name of 36 reaches 238 and
    // one of 37 goes beyond it.
    const QString longFolder = QString(100, 'a') + '/' + QString(100, 'b');
    EXPECT_TRUE(archive.AddFile(MakeFile(longFolder + '/' + QString(36, 'c'), "238")));
    EXPECT_FALSE(archive.AddFile(MakeFile(longFolder + '/' + QString(37, 'c'), "239")));
    EXPECT_TRUE(archive.AddFile(MakeFile("sub/a.png", "png")));
    const QString elsewhere = m_target + "/other/b.png";
    QDir().mkpath(m_target + "/other");
    WriteAll(elsewhere, "b");
    EXPECT_TRUE(archive.AddFile(CString(elsewhere)));
    EXPECT_TRUE(archive.AddFile(MakeFile("a..b.txt", "dots")));
    // This path leads to a file that exists in the base folder and is refused for the parent step
    // between its slashes. Two dots within a name, as in a..b.txt, are allowed.
    EXPECT_FALSE(archive.AddFile(CString(m_base + "/sub/../a..b.txt")));
    EXPECT_FALSE(archive.AddFile(MakeFile(QString::fromUtf8("\xe2\x82\xac.txt"), "euro")));
    CString names;
    EXPECT_EQ(archive.GetEntryNames(names), 4);
    EXPECT_EQ(names, CString(QString(100, 'a') + '\\' + QString(100, 'b') + '\\' + QString(36, 'c') +
                             "|sub\\a.png|b.png|a..b.txt|"));

    CFileArchive full;
    full.SetBaseFolder(CString(m_base));
    const CString one = MakeFile("one.txt", "1");
    // The same file goes in 1000 times, so AddFile accepts duplicate names. The limit agrees with
    // the one of Load, which refuses a count of 1001.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(full.AddFile(one)) << i;
    EXPECT_FALSE(full.AddFile(one));
}

TEST_F(CFileArchiveTest, FindsRemovesAndReadsEntriesByName)
{
    // Both UTF-16 entries need an explicit length for their zero bytes. The little-endian literal
    // is split in two because A is a hex digit and would otherwise be read as part of the escape
    // in front of it.
    const CString path = WriteArchive(BuildArchive({
        {"Readme.TXT", "first"},
        {"sub\\file.txt", "second"},
        {"README.txt", "third"},
        {"utf16le.txt", QByteArray("\xFF\xFE"
                                   "A\0\xE4\0",
                                   6)},
        {"utf16be.txt", QByteArray("\xFE\xFF\0B\0\xF6", 6)},
        {"latin.txt", "\xE4\xF6\xFC"},
    }));
    CFileArchive archive;
    ASSERT_TRUE(archive.Load(path, true));
    // Two entries match when case is ignored. FindEntry gives the later one, 2, and
    // FindEntryByPath the earlier one, 0, so the two methods cannot replace each other where names
    // repeat.
    EXPECT_EQ(archive.FindEntry("readme.txt"), 2);
    EXPECT_EQ(archive.FindEntryByPath("readme.txt"), 0);
    EXPECT_EQ(archive.FindEntryByPath("sub\\FILE.TXT"), 1);
    EXPECT_EQ(archive.FindEntryByPath("sub/file.txt"), 1);
    // An absolute path is accepted if it lies below the base folder, which Load took from the
    // archive's own location. The same relative part below another folder finds nothing.
    EXPECT_EQ(archive.FindEntryByPath(CString(m_base + "/sub/file.txt")), 1);
    EXPECT_EQ(archive.FindEntryByPath(CString(m_target + "/sub/file.txt")), -1);

    // The first two bytes choose the decoding: FF FE means low byte first, FE FF high byte first,
    // and without such a mark each byte becomes one character. A missing entry must empty the
    // text, or the result of the previous call would pass for its content.
    CString text = "stale";
    archive.GetEntryText("utf16le.txt", text);
    EXPECT_EQ(text, CString(u"A\u00e4"));
    archive.GetEntryText("utf16be.txt", text);
    EXPECT_EQ(text, CString(u"B\u00f6"));
    archive.GetEntryText("latin.txt", text);
    EXPECT_EQ(text, CString(u"\u00e4\u00f6\u00fc"));
    archive.GetEntryText("missing.txt", text);
    EXPECT_TRUE(text.IsEmpty());

    // After this removal the valid indexes are 0 to 4, so -1 and 5 lie just outside and must
    // change nothing.
    archive.RemoveEntry(0);
    archive.RemoveEntry(-1);
    archive.RemoveEntry(5);
    ASSERT_EQ(archive.GetEntryCount(), 5);
    EXPECT_EQ(archive.GetTotalSize(), 6u + 5u + 6u + 6u + 3u);
    DWORD size = 0;
    const BYTE* data = archive.GetEntryData("sub\\file.txt", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), QByteArray("second"));
    data = archive.GetEntryData("readme.txt", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), QByteArray("third"));

    // Folder and name are passed apart, as GetEntryInfo returns them: the folder with its closing
    // backslash, or empty for an entry at the top level. Case is ignored here too.
    archive.RemoveEntryByName("sub\\", "FILE.txt");
    archive.RemoveEntryByName("", "latin.txt");
    CString names;
    EXPECT_EQ(archive.GetEntryNames(names), 3);
    EXPECT_EQ(names, CString("README.txt|utf16le.txt|utf16be.txt|"));
    ASSERT_TRUE(archive.Save(CString(m_base + "/smaller.zumoar")));
    EXPECT_EQ(ReadAll(m_base + "/smaller.zumoar"), BuildArchive({{"README.txt", "third"},
                                                                 {"utf16le.txt", QByteArray("\xFF\xFE"
                                                                                            "A\0\xE4\0",
                                                                                            6)},
                                                                 {"utf16be.txt", QByteArray("\xFE\xFF\0B\0\xF6", 6)}}));
}

// Removing an entry moves every later record and its data down one place, whether the entries were
// added from files or read from an archive, and a removed entry's place is free again.
TEST_F(CFileArchiveTest, RemovingTheFirstOfThreeKeepsTheOtherTwoWithTheirDataInOrder)
{
    const std::vector<FixtureEntry> three = {
        {"first.txt", QByteArray(40, '1')}, {"sub\\second.txt", "two"}, {"third.bin", QByteArray(70, '3')}};
    CFileArchive added;
    added.SetBaseFolder(CString(m_base));
    // The backslashes become slashes to create the files on disk, and AddFile turns them back into
    // the stored form.
    for (const FixtureEntry& e : three)
        ASSERT_TRUE(added.AddFile(MakeFile(QString::fromLatin1(e.name).replace('\\', '/'), e.data)));
    CFileArchive loaded;
    ASSERT_TRUE(loaded.Load(WriteArchive(BuildArchive(three)), true));

    for (CFileArchive* archive : {&added, &loaded}) {
        archive->RemoveEntry(0);
        ASSERT_EQ(archive->GetEntryCount(), 2);
        // 3 bytes of sub\second.txt and 70 of third.bin are left.
        EXPECT_EQ(archive->GetTotalSize(), 73u);
        CString name;
        CString folder;
        DWORD size = 0;
        int flag = 0;
        ASSERT_TRUE(archive->GetEntryInfo(0, name, folder, size, flag));
        EXPECT_EQ(folder + name, CString("sub\\second.txt"));
        EXPECT_EQ(size, 3u);
        ASSERT_TRUE(archive->GetEntryInfo(1, name, folder, size, flag));
        EXPECT_EQ(folder + name, CString("third.bin"));
        EXPECT_FALSE(archive->GetEntryInfo(2, name, folder, size, flag));
        EXPECT_EQ(archive->FindEntryByPath("first.txt"), -1);
        EXPECT_EQ(archive->FindEntryByPath("sub\\SECOND.txt"), 0);

        ASSERT_TRUE(archive->Save(CString(m_target + "/two.zumoar")));
        // Comparing the whole file shows that each record moved together with its data; a record
        // paired with the bytes of its neighbour would give a different file.
        EXPECT_EQ(ReadAll(m_target + "/two.zumoar"), BuildArchive({three[1], three[2]}));
        // The freed place takes a new entry.
        ASSERT_TRUE(archive->AddFile(MakeFile("fourth.txt", "4")));
        EXPECT_EQ(archive->GetEntryCount(), 3);
        EXPECT_EQ(archive->FindEntryByPath("fourth.txt"), 2);
    }
}

// Bytes held in memory, or a part of another file, read as the file does; each entry is read and
// unscrambled when first asked for.
TEST_F(CFileArchiveTest, ReadsArchiveBytesInMemoryOrInsideAFileEntryByEntry)
{
    const std::vector<FixtureEntry> entries = {
        {"START.MENU", "[START]\r\n"},
        {"img\\back.jpg", QByteArray(1000, '\x9c')},
        {"exact32.bin", QByteArray(32, 'x')},
        {"empty.dat", QByteArray()},
        {"last.txt", "last"},
    };
    const QByteArray original = BuildArchive(entries);
    const CString program(m_base + "/MENU.EXE");
    QByteArray bytes = original;
    CFileArchive shared;
    // MENU.EXE does not exist yet at this point. The path gives the archive its base folder and is
    // not the source of the bytes.
    ASSERT_TRUE(shared.LoadFromBytes(bytes, program));
    bytes.fill('\0'); // the caller's later changes do not reach the archive
    CFileArchive copied;
    ASSERT_TRUE(copied.LoadFromMemory(reinterpret_cast<const BYTE*>(original.constData()),
                                      static_cast<DWORD>(original.size()), program));
    // The archive inside a program file, between the image and what follows it.
    const QByteArray image(777, '\x7f');
    WriteAll(m_base + "/MENU.EXE", image + original + QByteArray("trailer bytes"));
    CFileArchive inFile;
    // The archive starts behind 777 bytes and is 2560 bytes long: 96 in front, five records of
    // 256, and blocks of 32, 1024, 64, 32 and 32.
    ASSERT_TRUE(inFile.LoadFromFilePart(program, image.size(), original.size(), program));
    for (CFileArchive* archive : {&shared, &copied, &inFile}) {
        EXPECT_TRUE(archive->IsLoaded());
        EXPECT_FALSE(archive->IsWritable());
        EXPECT_EQ(archive->GetEntryCount(), 5);
        EXPECT_EQ(archive->GetTotalSize(), 9u + 1000u + 32u + 4u);
        EXPECT_EQ(archive->GetBaseFolder(), CString(m_base));
        for (const FixtureEntry& e : entries) {
            const CString name = CString::FromLatin1(e.name.constData(), int(e.name.size()));
            DWORD size = 0;
            const BYTE* data = archive->GetEntryData(name, size);
            ASSERT_NE(data, nullptr) << e.name.constData();
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), e.data);
            // The second request must return the same address, so an entry is kept once it is
            // unscrambled and not built anew for each call.
            DWORD again = 0;
            EXPECT_EQ(archive->GetEntryData(name, again), data);
        }
    }
    CString text;
    shared.GetEntryText("start.menu", text);
    EXPECT_EQ(text, CString("[START]\r\n"));

    DWORD size = 0;
    // A part that the file does not hold is no archive; one shifted off the archive's start neither.
    CFileArchive part;
    // Just 13 bytes follow the archive, so a part 100 bytes longer runs past the end of the file.
    // The part shifted by one still fits into the file but does not begin with the magic bytes.
    EXPECT_FALSE(part.LoadFromFilePart(program, image.size(), original.size() + 100, program));
    EXPECT_FALSE(part.LoadFromFilePart(program, image.size() + 1, original.size(), program));
    EXPECT_FALSE(part.LoadFromFilePart(CString(m_base + "/missing.exe"), 0, original.size(), program));
    // Cut short after loading, the file gives no entry that was not read yet; those read stay.
    ASSERT_TRUE(part.LoadFromFilePart(program, image.size(), original.size(), program));
    ASSERT_NE(part.GetEntryData("START.MENU", size), nullptr);
    // This leaves 200 bytes of the archive, which end inside the directory and before the data of
    // the first entry. START.MENU can then only come from what was kept in memory.
    ASSERT_TRUE(QFile::resize(m_base + "/MENU.EXE", image.size() + 200));
    EXPECT_EQ(part.GetEntryData("last.txt", size), nullptr);
    EXPECT_NE(part.GetEntryData("START.MENU", size), nullptr);

    // Entries behind a removed one, never read before, keep their own bytes.
    CFileArchive removed;
    ASSERT_TRUE(removed.LoadFromBytes(original, program));
    // The data of last.txt starts 2528 bytes into the archive. Adding up just the blocks of the
    // entries that remain would give 1504, as the removed picture took 1024, so an entry's
    // position must not be worked out from its current neighbours.
    removed.RemoveEntry(1);
    const BYTE* data = removed.GetEntryData("last.txt", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data), int(size)), QByteArray("last"));
    EXPECT_TRUE(removed.ExtractFile("exact32.bin", CString(m_target + "/exact32.bin")));
    EXPECT_EQ(ReadAll(m_target + "/exact32.bin"), QByteArray(32, 'x'));
    EXPECT_EQ(removed.GetEntryData("img\\back.jpg", size), nullptr);
}

TEST_F(CFileArchiveTest, ExtractsEverythingBelowTheTargetFolderAndNothingOutsideIt)
{
    // The refused names leave the target folder by parent steps, by a leading slash of either kind
    // or by a drive letter.
    const std::vector<FixtureEntry> entries = {
        {"START.MENU", "start page"}, {"img\\deep\\back.bmp", "picture"},
        {"a..b.txt", "legal dots"},   {"empty.txt", ""},
        {"..\\escape.txt", "evil"},   {"img/../../escape2.txt", "evil"},
        {"\\rooted.txt", "evil"},     {"/rooted2.txt", "evil"},
        {"C:\\drive.txt", "evil"},
    };
    CFileArchive archive;
    ASSERT_TRUE(archive.Load(WriteArchive(BuildArchive(entries)), false));
    // The target lies one level below m_target, so a file written one step up would land where the
    // listing below finds it.
    const QString target = m_target + "/out";
    QDir().mkpath(target);
    // False means that at least one entry was not extracted. The others are on disk all the same,
    // so a caller must not take it for an empty folder.
    EXPECT_FALSE(archive.ExtractAll(CString(target))); // the unsafe entries are refused
    EXPECT_EQ(ReadAll(target + "/START.MENU"), QByteArray("start page"));
    EXPECT_EQ(ReadAll(target + "/img/deep/back.bmp"), QByteArray("picture"));
    EXPECT_EQ(ReadAll(target + "/a..b.txt"), QByteArray("legal dots"));
    EXPECT_TRUE(QFile::exists(target + "/empty.txt"));
    EXPECT_EQ(QFileInfo(target + "/empty.txt").size(), 0);
    EXPECT_FALSE(QFile::exists(m_target + "/escape.txt"));
    EXPECT_FALSE(QFile::exists(m_target + "/escape2.txt"));
    EXPECT_FALSE(QFile::exists("/rooted.txt"));
    EXPECT_FALSE(QFile::exists("/rooted2.txt"));
    QStringList everything;
    for (const QFileInfo& info : QDir(m_target).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
        everything << info.fileName();
    EXPECT_EQ(everything, QStringList{"out"});

    EXPECT_TRUE(archive.ExtractFile("start.menu", CString(m_target + "/copy.menu")));
    EXPECT_EQ(ReadAll(m_target + "/copy.menu"), QByteArray("start page"));
    // Refused although the caller names the destination itself and the same call worked for
    // start.menu: the stored name counts here too.
    EXPECT_FALSE(archive.ExtractFile("..\\escape.txt", CString(m_target + "/escape.txt")));
    EXPECT_FALSE(archive.ExtractFile("missing", CString(m_target + "/missing")));
    // ExtractFile does not create a missing folder, while ExtractAll made img/deep by itself.
    EXPECT_FALSE(archive.ExtractFile("START.MENU", CString(m_target + "/no-folder/x")));

    CFileArchive nothing;
    EXPECT_FALSE(nothing.ExtractFile("START.MENU", CString(m_target + "/none")));
}

TEST_F(CFileArchiveTest, TheKeyTextIsASettingWithTheBuiltInDefault)
{
    // BuildArchive uses the first 32 characters of a key text, so a replacement must not be
    // shorter than that.
    const char* other = "Another key text of fifty characters, for a test.";
    EXPECT_EQ(CFileArchive::GetKeyTextSetting(), CString(CFileArchive::kBuiltInKeyText));
    CFileArchive::SetKeyTextSetting(other);
    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    ASSERT_TRUE(archive.AddFile(MakeFile("k.txt", "keyed with another text")));
    // The result is stored and the setting put back before it is checked, because a failing
    // ASSERT_TRUE returns at once and would leave the other text in force for later tests.
    const bool saved = archive.Save(CString(m_base + "/other.zumoar"));
    CFileArchive::SetKeyTextSetting(CFileArchive::kBuiltInKeyText);
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadAll(m_base + "/other.zumoar"), BuildArchive({{"k.txt", "keyed with another text"}}, {}, {}, other));
}

// Every file operation of a save fails in turn: the old archive stays as it was.
TEST_F(CFileArchiveTest, ASaveThatFailsAtAnyStepKeepsTheOldArchive)
{
    CFileArchive archive;
    archive.SetBaseFolder(CString(m_base));
    ASSERT_TRUE(archive.AddFile(MakeFile("page.menu", QByteArray(5000, 'p'))));
    ASSERT_TRUE(archive.AddFile(MakeFile("RESOURCE/a.png", QByteArray(300, 'a'))));
    const QString path = m_target + "/MENU.DAT";
    WriteAll(path, "the old archive");
    zumo::test::SaveFaultWalk walk;
    walk.folder = m_target;
    walk.watched = QStringList{path};
    // Puts the old bytes back, as a save that goes through replaces them and the next attempt
    // could no longer be compared with them.
    walk.prepare = [&] { WriteAll(path, "the old archive"); };
    walk.save = [&] { return archive.Save(CString(path)); };
    EXPECT_GT(walk.Run(), 1);
    CFileArchive saved;
    // The text that prepare writes is no archive, so this load succeeds only if a save of the walk
    // went through in the end.
    ASSERT_TRUE(saved.Load(CString(path), true, CString()));
    EXPECT_EQ(saved.GetEntryCount(), 2);
}

} // namespace
