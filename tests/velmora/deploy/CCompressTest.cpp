/*
 * Packs data with CPacker, unpacks it with CCompress and compares the bytes, sizes and error
 * codes. A packed file is a 64-byte text header followed by a body; the tests keep one part and
 * alter the other to reach a particular refusal. A key takes part twice: as a check text in the
 * header and as a mask over the body's whole 256-byte blocks. Failed runs are also checked for
 * what they leave behind: an old target keeps its content and no extra file stays in the folder.
 */
#include "velmora/deploy/CCompress.h"

#include "buildtools/zumopack/CPacker.h"
#include "platform/core/FaultInjector.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using zumo::test::ReadAll;
using zumo::test::WriteAll;

// The 17 characters do not divide 256 evenly, so the repeated key ends in a partial round, which
// the key tests rely on.
const char* const kKey = "ABCDEFGHIJKLMNOPQ";

QByteArray ToQt(const Bytes& bytes)
{
    // The length is passed explicitly because packed data may hold zero bytes.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Repeated text packs well below its own size. That matters because a body larger than its
// unpacked data is refused.
QByteArray TextOf(int size)
{
    const QByteArray line = "[BUTTON-000]\r\nTEXT=Start\xb6LINK=FUNC=OPENDOC\xa6\r\n";
    QByteArray out;
    while (out.size() < size)
        out += line;
    return out.left(size);
}

// Returns a whole packed file, header included; an empty key gives a file with ten dashes in the
// check field.
QByteArray PackBytes(const QByteArray& data, const CString& key)
{
    return ToQt(CPacker::Pack(reinterpret_cast<const BYTE*>(data.constData()), static_cast<DWORD>(data.size()), key));
}

// The 64-byte header text of the format, built field by field.
QByteArray Header(const char* marker, const char* version, DWORD unpacked, DWORD packed, const char* keyCheck)
{
    // Offsets that the cases below use: marker 0 to 13, version 14 to 16, unpacked size 17 to 24,
    // packed size 26 to 33, key check from 35, with a space after each size.
    QByteArray text = QByteArray(marker).leftJustified(14, ' ');
    text += QByteArray(version).leftJustified(3, ' ');
    text += QByteArray::number(unpacked).rightJustified(8, '0') + ' ';
    text += QByteArray::number(packed).rightJustified(8, '0') + ' ';
    text += keyCheck;
    // Zero bytes fill the rest, and the truncate flag holds the header to exactly 64 bytes.
    return text.leftJustified(64, '\0', true);
}

class CCompressTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so an injected fault cannot reach the next test.
    void TearDown() override { zumo::FaultInjector::Clear(); }

    // Under the default name a later call overwrites the earlier source, which keeps the folder
    // listing at two files.
    CString Write(const QByteArray& bytes, const char* name = "MENU")
    {
        const QString path = m_folder + '/' + name;
        WriteAll(path, bytes);
        return CString(path);
    }

    // The body of a packed file with the given header in front of it.
    CString WithHeader(const QByteArray& packedFile, const QByteArray& header)
    {
        return Write(header + packedFile.mid(64));
    }

    CString Target() const { return CString(m_folder + "/MENU.EXE"); }
    bool TargetExists() const { return QFile::exists(m_folder + "/MENU.EXE"); }
    // Sorted by name, so that it can be compared with a fixed list; a temporary file left behind
    // would show up here.
    QStringList Files() const { return QDir(m_folder).entryList(QDir::Files, QDir::Name); }

    QString m_folder = zumo::test::MakeTempFolder();
};

TEST_F(CCompressTest, UnpacksWhatThePackerWroteWithAndWithoutKey)
{
    QFile self(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    // Up to 600000 bytes of the running test program serve as real binary data.
    const QByteArray program = self.read(600000);

    struct Case {
        const char* what;
        QByteArray data;
        const char* key;
    };
    const Case cases[] = {
        {"page text", TextOf(5000), kKey},
        {"page text without key", TextOf(5000), ""},
        {"executable data", program, kKey},
        {"a long run", QByteArray(300000, '\0'), kKey},
        {"2041 bytes: the first rescaling on the last byte", TextOf(2041), kKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray packed = PackBytes(c.data, c.key);
        CCompress compress;
        // The key is set even for the file packed without one; the dashes in its header make the
        // unpacker skip it.
        compress.SetKey(kKey);
        ASSERT_EQ(compress.UnpackFile(Write(packed), Target()), 1) << compress.GetErrorCode();
        EXPECT_EQ(compress.GetErrorCode(), 0);
        EXPECT_EQ(ReadAll(Target().toQString()), c.data);
        EXPECT_EQ(compress.GetUnpackedSize(), static_cast<DWORD>(c.data.size()));
        // The packed size counts the body without the 64 header bytes, and the ratio divides that
        // by the unpacked size.
        EXPECT_EQ(compress.GetPackedSize(), static_cast<DWORD>(packed.size() - 64));
        EXPECT_DOUBLE_EQ(compress.GetRatio(), double(packed.size() - 64) / double(c.data.size()));
        EXPECT_EQ(Files(), QStringList({"MENU", "MENU.EXE"}));
    }
}

TEST_F(CCompressTest, BodiesOfWholeAndPartBlocksRoundTrip)
{
    // Find texts whose body is a multiple of 256 bytes, and others that are not.
    int whole = 0;
    int part = 0;
    // The packed length cannot be told from the text length, so sizes are tried until there are
    // two bodies of each kind. The counts after the loop fail the test if the range does not yield
    // them.
    for (int size = 3000; size < 12000 && (whole < 2 || part < 2); size += 37) {
        // The appended number changes the content along with the length.
        const QByteArray data = TextOf(size) + QByteArray::number(size * 7919);
        const QByteArray packed = PackBytes(data, kKey);
        const bool isWhole = (packed.size() - 64) % 256 == 0;
        if ((isWhole && whole >= 2) || (!isWhole && part >= 2))
            continue;
        (isWhole ? whole : part)++;
        CCompress compress;
        compress.SetKey(kKey);
        ASSERT_EQ(compress.UnpackFile(Write(packed), Target()), 1) << "size " << size;
        EXPECT_EQ(ReadAll(Target().toQString()), data);
    }
    EXPECT_EQ(whole, 2);
    EXPECT_EQ(part, 2);
}

TEST_F(CCompressTest, RefusesHeadersAsTheFormatSays)
{
    const QByteArray data = TextOf(4000);
    const QByteArray plain = PackBytes(data, "");
    // The true body size, so that a built header differs from a valid one just in the field under
    // test.
    const DWORD packedSize = static_cast<DWORD>(plain.size() - 64);
    const QByteArray keyed = PackBytes(data, kKey);

    struct Case {
        const char* what;
        QByteArray file;
        const char* key; // set before unpacking, or null
        int error;       // 0: unpacks
    };
    // Error 3 stands for lengths and sizes that do not fit, 7 for the marker, 8 for the version
    // and 9 for the key check. The negative size replaces eight characters at offset 17, the
    // unpacked size field. Version 10 passes as well as 02, so the version is not tested for
    // equality.
    const Case cases[] = {
        {"63 bytes", plain.left(63), kKey, 3},
        {"a valid header and a packed size of 0", Header("ZUMO-COMPRESS", "02", 10, 0, "----------"), kKey, 3},
        {"unpacked size below the packed size",
         Header("ZUMO-COMPRESS", "02", packedSize - 1, packedSize, "-") + plain.mid(64), nullptr, 3},
        {"a negative size", Header("ZUMO-COMPRESS", "02", 0, 0, "-").replace(17, 8, "-0000010"), nullptr, 3},
        {"a body shorter than its size", plain.left(plain.size() - 1), nullptr, 3},
        {"the marker at position 1", " " + plain.left(63) + plain.mid(64), nullptr, 7},
        {"no marker", "ZUMO-COMPRES  " + plain.mid(14), nullptr, 7},
        {"version 01", Header("ZUMO-COMPRESS", "01", data.size(), packedSize, "-") + plain.mid(64), nullptr, 8},
        {"version 02", Header("ZUMO-COMPRESS", "02", data.size(), packedSize, "-") + plain.mid(64), nullptr, 0},
        {"version 10", Header("ZUMO-COMPRESS", "10", data.size(), packedSize, "-") + plain.mid(64), nullptr, 0},
        {"a field of one dash skips a set key",
         Header("ZUMO-COMPRESS", "02", data.size(), packedSize, "-") + plain.mid(64), kKey, 0},
        {"ten dashes skip a set key", plain, kKey, 0},
        {"the key's own check", keyed, kKey, 0},
        {"another ten-digit check",
         Header("ZUMO-COMPRESS", "02", data.size(), packedSize, "0123456789") + keyed.mid(64), kKey, 9},
        {"a ten-digit check with no key set", keyed, nullptr, 9},
        {"a key text other than the packer's", keyed, "ABCDEFGHIJKLMNOPq", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCompress compress;
        // With a null key SetKey is not called, which differs from setting a key that the header
        // then skips.
        if (c.key)
            compress.SetKey(c.key);
        const int result = compress.UnpackFile(Write(c.file), Target());
        EXPECT_EQ(result, c.error == 0 ? 1 : 0);
        EXPECT_EQ(compress.GetErrorCode(), c.error);
        EXPECT_EQ(TargetExists(), c.error == 0);
        if (c.error == 0)
            EXPECT_EQ(ReadAll(Target().toQString()), data);
        else
            EXPECT_EQ(compress.GetUnpackedSize(), 0u);
        // A target left by this case would make the next one's TargetExists check meaningless.
        QFile::remove(Target().toQString());
    }
}

TEST_F(CCompressTest, RandomDataPacksLargerThanItselfAndIsRefused)
{
    // The fixed seed gives the same bytes on each run.
    std::mt19937 random(5);
    QByteArray data(20000, '\0');
    for (char& b : data)
        b = static_cast<char>(random());
    const QByteArray packed = PackBytes(data, kKey);
    // The refusal below depends on this: the header then states an unpacked size below the packed
    // size, which is error 3.
    ASSERT_GT(packed.size() - 64, data.size());
    CCompress compress;
    compress.SetKey(kKey);
    EXPECT_EQ(compress.UnpackFile(Write(packed), Target()), 0);
    EXPECT_EQ(compress.GetErrorCode(), 3);

    CString error;
    // PackFile refuses such data when writing, whereas Pack returns it, which is why the first
    // half of the test could build the file.
    EXPECT_FALSE(CPacker::PackFile(Write(data, "random.bin"), CString(m_folder + "/random.packed"), kKey, error));
    EXPECT_FALSE(error.IsEmpty());
}

TEST_F(CCompressTest, FailedDecodingLeavesNoTargetAndKeepsAnOldOne)
{
    const QByteArray data = TextOf(6000);
    QByteArray packed = PackBytes(data, "");
    CCompress compress;

    // The first body bytes decide the first symbol: a code at the top lies outside the total.
    QByteArray outside = packed;
    // The bytes written are FF, FE, FD and FC. UnscrambleByIndex works 0, 1, 2 and 3 into them, so
    // the decoder sees four FF bytes.
    for (int i = 64; i < 68; ++i)
        outside[i] = static_cast<char>(0xFF ^ (i - 64));
    EXPECT_EQ(compress.UnpackFile(Write(outside), Target()), 0);
    EXPECT_EQ(compress.GetErrorCode(), 5);
    EXPECT_EQ(compress.GetZipper().GetErrorCode(), 1);
    EXPECT_FALSE(TargetExists());

    // A stream that needs more than its packed size (the size field claims more output).
    const DWORD packedSize = static_cast<DWORD>(packed.size() - 64);
    // The header claims 18000 bytes for a body that holds 6000. The sizes still pass the header
    // test, so the failure comes from the decoder running out of input.
    const QByteArray greedy = Header("ZUMO-COMPRESS", "02", data.size() * 3, packedSize, "-") + packed.mid(64);
    WriteAll(Target().toQString(), "old player");
    EXPECT_EQ(compress.UnpackFile(Write(greedy), Target()), 0);
    EXPECT_EQ(compress.GetErrorCode(), 5);
    EXPECT_EQ(compress.GetZipper().GetErrorCode(), 2);
    EXPECT_EQ(ReadAll(Target().toQString()), QByteArray("old player"));
    // The listing shows that the partial output was removed as well.
    EXPECT_EQ(Files(), QStringList({"MENU", "MENU.EXE"}));
}

TEST_F(CCompressTest, ReportsSourceAndTargetFailures)
{
    const QByteArray data = TextOf(3000);
    const CString source = Write(PackBytes(data, kKey));
    CCompress compress;
    compress.SetKey(kKey);

    EXPECT_EQ(compress.UnpackFile(CString(m_folder + "/missing"), Target()), 0);
    EXPECT_EQ(compress.GetErrorCode(), 2);

    EXPECT_EQ(compress.UnpackFile(source, CString(m_folder + "/no-such-folder/MENU.EXE")), 0);
    EXPECT_EQ(compress.GetErrorCode(), 6);

    // A write that fails leaves the old target as it was.
    const QString writeFolder = m_folder + "/write";
    // A folder of its own lets the fault be set for the target's place and lets the listing show
    // leftovers of this write alone.
    QDir().mkpath(writeFolder);
    const CString writeTarget = CString(writeFolder + "/MENU.EXE");
    WriteAll(writeTarget.toQString(), "old player");
    zumo::FaultInjector::Fail(zumo::FaultOp::Write, CString(writeFolder));
    EXPECT_EQ(compress.UnpackFile(source, writeTarget), 0);
    EXPECT_EQ(compress.GetErrorCode(), 6);
    // Cleared here and not left to TearDown, because the test goes on to unpack successfully.
    zumo::FaultInjector::Clear();
    EXPECT_EQ(ReadAll(writeTarget.toQString()), QByteArray("old player"));
    EXPECT_EQ(QDir(writeFolder).entryList(QDir::Files), QStringList{"MENU.EXE"});

    // An existing target is replaced.
    WriteAll(Target().toQString(), "old player");
    // The same object has just failed several times, so this also shows that an earlier error does
    // not stick.
    EXPECT_EQ(compress.UnpackFile(source, Target()), 1);
    EXPECT_EQ(ReadAll(Target().toQString()), data);
}

TEST_F(CCompressTest, ThePackedPlayerOfTheProgramFolderUnpacksWithThePlayerKey)
{
    const QString bin = qEnvironmentVariable("ZUMO_BIN_DIR");
    // The packed player comes from a separate build target, so its absence skips the test instead
    // of failing it.
    if (bin.isEmpty() || !QFile::exists(bin + "/MENU"))
        GTEST_SKIP() << "the program folder has no packed player (build the target MenuPlayerPacked)";
    CCompress compress;
    compress.SetKey(packed_format::kDefaultPlayerKey);
    ASSERT_EQ(compress.UnpackFile(CString(bin + "/MENU"), Target()), 1) << compress.GetErrorCode();
    EXPECT_EQ(ReadAll(Target().toQString()), ReadAll(bin + "/MENU.EXE"));
}

TEST(CCompressKey, RepeatsTheKeyTextTo256CharactersAndChecksItsCrc)
{
    CString keyString;
    CString keyCheck;
    ASSERT_TRUE(CCompress::BuildKey(kKey, keyString, keyCheck));
    CString expected;
    // Fifteen rounds of 17 characters make 255; the single "A" after them fills position 256.
    for (int i = 0; i < 15; ++i)
        expected += kKey;
    expected += "A";
    EXPECT_EQ(keyString, expected);
    EXPECT_EQ(keyCheck, CString("3336788797"));

    // Characters count by their low byte; text past 256 characters takes no part.
    CString wide;
    wide += char16_t(0x0141); // low byte 'A'
    wide += "BCDEFGHIJKLMNOPQ";
    CString wideString;
    CString wideCheck;
    ASSERT_TRUE(CCompress::BuildKey(wide, wideString, wideCheck));
    EXPECT_EQ(wideString, keyString);
    EXPECT_EQ(wideCheck, keyCheck);

    CString longText(u'x', 256);
    CString longString;
    CString longCheck;
    CString longerString;
    CString longerCheck;
    ASSERT_TRUE(CCompress::BuildKey(longText, longString, longCheck));
    ASSERT_TRUE(CCompress::BuildKey(longText + "tail", longerString, longerCheck));
    EXPECT_EQ(longerString, longString);
    EXPECT_EQ(longerCheck, longCheck);

    EXPECT_FALSE(CCompress::BuildKey(CString(), keyString, keyCheck));
    CCompress unkeyed;
    // An empty key gives the same ten dashes that the packer writes for a file without a key.
    unkeyed.SetKey(CString());
    EXPECT_EQ(unkeyed.GetKeyCheckText(), CString("----------"));
}

TEST(CCompressScramble, TouchesOnlyTheWholeBlocks)
{
    // One whole block and 44 bytes over. Starting from zeros, the result shows the mask itself.
    Bytes buffer(300, 0);
    CCompress::UnscrambleByIndex(buffer.data(), 300);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(buffer[i], static_cast<BYTE>(i));
    for (int i = 256; i < 300; ++i)
        ASSERT_EQ(buffer[i], 0);

    Bytes keyed(300, 0);
    CString keyString;
    CString keyCheck;
    ASSERT_TRUE(CCompress::BuildKey(kKey, keyString, keyCheck));
    CCompress::UnscrambleByKey(keyed.data(), 300, keyString);
    EXPECT_EQ(keyed[0], 'A');
    // The key restarts after 17 characters, so positions 17 and 255 (15 times 17) hold its first
    // character again.
    EXPECT_EQ(keyed[17], 'A');
    EXPECT_EQ(keyed[255], 'A');
    EXPECT_EQ(keyed[256], 0);
    // A second pass with the same key takes the first one back, so one routine can serve both
    // directions.
    CCompress::UnscrambleByKey(keyed.data(), 300, keyString);
    EXPECT_EQ(keyed, Bytes(300, 0));
}

} // namespace
