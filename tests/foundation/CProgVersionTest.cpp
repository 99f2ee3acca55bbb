/*
 * Checks how a CProgVersion fills itself from the version strings and the date of a program file.
 * The fixture tests write a program file, direct ZUMO_MODULE_PATH to it, and only then read with a
 * null argument, so the variable decides which file is meant. The first test sets no variable and
 * reads the running test program. The variable belongs to the whole process, so the fixture clears
 * it after each of its tests.
 */
#include "foundation/CProgVersion.h"

#include "platform/core/Resource.h"
#include "platform/core/VersionBlock.h"

#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Points the running program's module path at a file of the test's making.
class CProgVersionFile : public ::testing::Test {
protected:
    void TearDown() override { qunsetenv("ZUMO_MODULE_PATH"); }

    // A program file in a fresh folder, with a version block when a file version is given.
    QString MakeProgram(const QString& fileVersion, const QString& table = QStringLiteral("040904b0"))
    {
        const QString path = zumo::test::MakeTempFolder() + QStringLiteral("/Velmora.exe");
        zumo::test::WriteAll(path, "program image");
        // Null and empty differ here: QString() leaves the file without a version block, while ""
        // still writes a block whose FileVersion is empty.
        if (!fileVersion.isNull()) {
            zumo::VersionBlockContent content;
            content.stringTable = table;
            content.strings = {{"FileVersion", fileVersion}, {"LegalCopyright", "Copyright (C) Example"}};
            const QByteArray block = zumo::BuildVersionBlock(content);
            // FALSE keeps resources already in the file. The update reaches the file only when
            // EndUpdateResourceW is called with FALSE, so that call has to come before a test
            // reads the block.
            HANDLE h = BeginUpdateResourceW(CString(path), FALSE);
            EXPECT_TRUE(UpdateResourceW(h, RT_VERSION, VS_VERSION_INFO, 0, block.constData(), DWORD(block.size())));
            EXPECT_TRUE(EndUpdateResourceW(h, FALSE));
        }
        qputenv("ZUMO_MODULE_PATH", QFile::encodeName(path));
        return path;
    }
};

TEST(CProgVersion, TheTestProgramReadsItsOwnVersionBlock)
{
    CProgVersion version;
    version.ReadVersionResource(nullptr);
    EXPECT_EQ(version.GetVersion(), "020115");
    EXPECT_EQ(version.GetFileVersion(), "2.1.15.0");
    EXPECT_EQ(version.GetMajor(), 2);
    EXPECT_EQ(version.GetMinor(), 1);
    EXPECT_EQ(version.GetRelease(), 15);
    EXPECT_FALSE(version.GetCopyright().IsEmpty());
    EXPECT_EQ(version.GetProgFolder(), CString(QCoreApplication::applicationDirPath()));
}

TEST_F(CProgVersionFile, TheFirstThreeNumbersMakeTheVersionText)
{
    struct Case {
        const char* fileVersion;
        const char* text;
        int major, minor, release;
    };
    const Case cases[] = {
        {"2.1.15.0", "020115", 2, 1, 15}, {"12.5.101.0", "1205101", 12, 5, 101}, {"1.2.3", "010200", 1, 2, 0},
        {"1.2.3.4", "010203", 1, 2, 3},   {".5.6.7", "000000", 0, 0, 0},         {"3", "000000", 0, 0, 0},
        {"", "000000", 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QString path = MakeProgram(c.fileVersion);
        CProgVersion version;
        version.ReadVersionResource(nullptr);
        EXPECT_EQ(version.GetVersion(), c.text) << c.fileVersion;
        EXPECT_EQ(version.GetFileVersion(), c.fileVersion);
        EXPECT_EQ(version.GetMajor(), c.major) << c.fileVersion;
        EXPECT_EQ(version.GetMinor(), c.minor) << c.fileVersion;
        EXPECT_EQ(version.GetRelease(), c.release) << c.fileVersion;
        EXPECT_EQ(version.GetCopyright(), "Copyright (C) Example");
        EXPECT_EQ(version.GetProgFolder(), CString(QFileInfo(path).path()));
    }
}

TEST_F(CProgVersionFile, AProgramWithoutVersionBlockSetsNothing)
{
    MakeProgram(QString());
    CProgVersion version;
    version.ReadVersionResource(nullptr);
    // Without a block even the folder stays empty, and the version text is empty rather than
    // "000000".
    EXPECT_TRUE(version.GetProgFolder().IsEmpty());
    EXPECT_TRUE(version.GetVersion().IsEmpty());
    EXPECT_TRUE(version.GetFileVersion().IsEmpty());
    EXPECT_TRUE(version.GetCopyright().IsEmpty());
    EXPECT_EQ(version.GetMajor(), 0);
}

TEST_F(CProgVersionFile, TheStringTableReadIsTheOneGiven)
{
    MakeProgram("2.1.15.0", "040704b0");
    // The default object looks in table 040904b0, which this block lacks. The block itself is
    // found, so the version text becomes "000000".
    CProgVersion english;
    english.ReadVersionResource(nullptr);
    EXPECT_TRUE(english.GetFileVersion().IsEmpty());
    EXPECT_EQ(english.GetVersion(), "000000");

    CProgVersion german("040704b0");
    german.ReadVersionResource(nullptr);
    EXPECT_EQ(german.GetVersion(), "020115");
    EXPECT_EQ(german.GetCopyright(), "Copyright (C) Example");
}

TEST_F(CProgVersionFile, TheDateIsTheDayTheProgramFolderWasMade)
{
    // The day is taken before and after, so a run across midnight still matches one of the two.
    const QString before = QDate::currentDate().toString("yyMMdd");
    MakeProgram("2.1.15.0");
    CProgVersion version;
    version.ReadFileDate(nullptr);
    const QString after = QDate::currentDate().toString("yyMMdd");
    EXPECT_TRUE(version.GetDate() == CString(before) || version.GetDate() == CString(after))
        << version.GetDate().toStdString();
    EXPECT_GT(version.GetFolderCreated(), 0);

    // A folder that does not exist leaves the date empty and the time at 0.
    qputenv("ZUMO_MODULE_PATH", "/nonexistent-folder/Velmora.exe");
    CProgVersion missing;
    missing.ReadFileDate(nullptr);
    EXPECT_TRUE(missing.GetDate().IsEmpty());
    EXPECT_EQ(missing.GetFolderCreated(), 0);
}

} // namespace
