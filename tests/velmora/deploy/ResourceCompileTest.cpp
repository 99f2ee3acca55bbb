/*
 * Checks the whole compile run of a project. RunResourceCompile packs the files of RESOURCE into
 * MENU.DAT and stores the settings in the project. With nMethod 0 it stops there and leaves the
 * player alone. With nMethod 1 it installs a fresh player from bin/MENU, puts the archive and, if
 * wanted, an icon and file information into its resources, and then deletes MENU.DAT. A failure
 * after packing gives CompiledWithFailure and keeps the archive; with nothing to pack the result
 * is NotCompiled.
 */
#include "velmora/deploy/ResourceCompile.h"

#include "CompileTestSupport.h"

#include "foundation/CFileArchive.h"
#include "velmora/model/CMenuDoc.h"

#include "platform/core/MessageBox.h"
#include "platform/core/VersionInfo.h"

#include "support/ScopedEnv.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

class ResourceCompileTest : public CompileFixture {
protected:
    // Settings for embedding the archive in the player. nMethod counts from 0, so the value 1 is
    // what the test names call method two. The texts take effect once a test also sets
    // bOwnFileInfo.
    CompileRunSettings Embedded()
    {
        CompileRunSettings settings;
        settings.nMethod = 1;
        settings.strCompany = "Example Ltd";
        settings.strDescription = "Our menu";
        settings.strAppName = "Menu";
        settings.strCopyright = "(c) 2026";
        return settings;
    }
    // Returns the archive stored in the installed player, or an empty array if the resource is
    // absent. A comparison therefore needs a non-empty counterpart to prove anything.
    QByteArray EmbeddedArchive() const
    {
        const zumo::ResourceTable table = Resources(PlayerPath());
        const zumo::ResourceEntry* entry = table.Find(CString("PROJECTFILE"), CString("FILE_1"), 0);
        return entry ? entry->data : QByteArray();
    }
};

// The first run compares the embedded bytes with the archive on disk, which is possible just
// because its deletion is made to fail. The second run shows the normal course.
TEST_F(ResourceCompileTest, MethodTwoPutsTheArchiveJustMadeIntoAFreshPlayerAndDeletesIt)
{
    zumo::test::WriteAll(R("MENU.EXE"), "an old player");
    zumo::MessageBoxInterceptor boxes;
    // Keep the archive once, so that its bytes can be compared with the resource.
    zumo::FaultInjector::Fail(zumo::FaultOp::Delete, CString(R("RESOURCE/MENU.DAT")));
    CompileRunSettings settings = Embedded();
    // The archive that could not be deleted does not spoil the result: the run still counts as
    // compiled.
    EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::Compiled);
    const QByteArray archive = zumo::test::ReadAll(R("RESOURCE/MENU.DAT"));
    ASSERT_FALSE(archive.isEmpty());
    EXPECT_EQ(EmbeddedArchive(), archive);
    // The fault is lifted so that the second run can delete its archive.
    zumo::FaultInjector::Clear();

    // The whole run again from edit mode: the archive is gone, the player holds the pages.
    zumo::test::WriteAll(R("RESOURCE/START.MENU"), "[START]\r\npage text\r\n");
    zumo::test::WriteAll(R("RESOURCE/logo.gif"), "GIF89a picture");
    // The first run left this archive behind on purpose. It is removed so that the second run
    // starts from loose pages alone.
    QFile::remove(R("RESOURCE/MENU.DAT"));
    EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::Compiled);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Last().text.toStdString();
    EXPECT_FALSE(QFile::exists(R("RESOURCE/MENU.DAT")));
    const QByteArray embedded = EmbeddedArchive();
    CFileArchive reader;
    // Reads the resource as an archive, which proves more than its presence. FindEntry gives an
    // index from 0 upwards, and "start.menu" finds the page although its file name was in
    // capitals.
    ASSERT_TRUE(reader.LoadFromMemory(reinterpret_cast<const BYTE*>(embedded.constData()), DWORD(embedded.size()),
                                      CString("MENU.DAT")));
    EXPECT_GE(reader.FindEntry(CString("start.menu")), 0);
    EXPECT_GE(reader.FindEntry(CString("logo.gif")), 0);
    EXPECT_FALSE(QFile::exists(R("RESOURCE/START.MENU")));
    // The settings went into the project.
    EXPECT_EQ(m_state.m_project.m_nCompilerMethod, 1);
    EXPECT_EQ(m_state.m_project.m_strCompany, CString("Example Ltd"));
}

// The player is plain text and no program, so an attempt to change its resources would fail or
// alter it. The icon and file information are requested to show that this method ignores them.
TEST_F(ResourceCompileTest, MethodOneLeavesThePlayerByteIdenticalAndTheArchiveBesideIt)
{
    zumo::test::WriteAll(R("MENU.EXE"), "the signed player");
    CompileRunSettings settings = Embedded();
    settings.nMethod = 0;
    settings.bOwnIcon = settings.bOwnFileInfo = true;
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::Compiled);
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), QByteArray("the signed player"));
    EXPECT_TRUE(QFile::exists(R("RESOURCE/MENU.DAT")));
    EXPECT_EQ(boxes.Count(), 0);
}

// Reads the values back through the Windows version functions, as a file properties window would.
TEST_F(ResourceCompileTest, FileInformationIsPatchedIntoTheInstalledPlayer)
{
    CompileRunSettings settings = Embedded();
    settings.bOwnFileInfo = true;
    EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::Compiled);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(PlayerPath(), &handle);
    ASSERT_GT(size, 0u);
    // The block keeps its size, since the new texts go into the space of the old 60-character
    // values. A longer text would not fit there.
    EXPECT_EQ(size, DWORD(PlayerVersionBlock().size()));
    QByteArray block(int(size), '\0');
    ASSERT_TRUE(GetFileVersionInfoW(PlayerPath(), 0, size, block.data()));
    LPVOID text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.constData(), CString("\\StringFileInfo\\040904b0\\CompanyName"), &text, &length));
    // The text is read up to its terminating zero, so whatever follows in the space of the old
    // value plays no part.
    EXPECT_EQ(QString::fromUtf16(static_cast<const char16_t*>(text)), QString("Example Ltd"));
}

// Each row makes a step after packing fail. By then the pages are in the archive, so it must be
// kept, and the settings are already stored.
TEST_F(ResourceCompileTest, AFailedStepAfterPackingIsReportedAndKeepsTheArchiveBesideThePlayer)
{
    // The simulated version reads as platform, major and minor number: 1.4.10 is not NT and 2.4.0
    // is NT 4, and both end in error 1. The third row uses 2.10.0 to get past that point and fails
    // later, at the player without a version block. It comes last because its plain player
    // replaces the fixture's in bin/MENU.
    const struct {
        const char* name;
        const char* osVersion;
        bool ownFileInfo;
        bool plainPlayer; // a player without a version block
        const char* message;
    } cases[] = {
        {"platform 1 (not NT)", "1.4.10", false, false, "error 1"},
        {"NT 4", "2.4.0", false, false, "error 1"},
        {"file information without a version block", "2.10.0", true, true, "no file information"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zumo::test::ScopedEnv os("ZUMO_OS_VERSION", c.osVersion);
        if (c.plainPlayer)
            PackPlayer("a player without resources", CString(packed_format::kDefaultPlayerKey));
        // A run packs the page away, so it is written anew for each row, and the archive kept by
        // the row before is removed.
        zumo::test::WriteAll(R("RESOURCE/START.MENU"), "[START]\r\npage text\r\n");
        QFile::remove(R("RESOURCE/MENU.DAT"));
        zumo::MessageBoxInterceptor boxes;
        CompileRunSettings settings = Embedded();
        settings.bOwnFileInfo = c.ownFileInfo;
        EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::CompiledWithFailure);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Last().text.toQString().contains(c.message)) << boxes.Last().text.toStdString();
        EXPECT_TRUE(QFile::exists(R("RESOURCE/MENU.DAT")));
        EXPECT_EQ(m_state.m_project.m_nCompilerMethod, 1);
    }
}

// Without pages the run must end before it touches the player, the archive or the project's
// settings.
TEST_F(ResourceCompileTest, NothingToPackIsReportedAndChangesNothing)
{
    QFile::remove(R("RESOURCE/START.MENU"));
    QFile::remove(R("RESOURCE/logo.gif"));
    zumo::test::WriteAll(R("MENU.EXE"), "the player");
    zumo::MessageBoxInterceptor boxes;
    CompileRunSettings settings = Embedded();
    EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::NotCompiled);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), QByteArray("the player"));
    EXPECT_FALSE(QFile::exists(R("RESOURCE/MENU.DAT")));
    EXPECT_EQ(m_state.m_project.m_nCompilerMethod, 0) << "settings are stored only after packing";
}

// Builds a minimal icon file by hand, so that the image bytes are known and can be compared with
// the resource.
TEST_F(ResourceCompileTest, TheOwnIconIsCopiedIntoTheBackupFolderAndPutIntoThePlayer)
{
    // One 16-pixel image with 4 bits per pixel: header, 16 colours, colour bits and mask bits.
    QByteArray image(40 + 64 + 8 * 16 + 4 * 16, '\0');
    qToLittleEndian<quint32>(40, image.data());
    qToLittleEndian<qint32>(16, image.data() + 4);
    // The height is 32 for a 16-pixel icon, because the format counts the colour rows and the mask
    // rows together.
    qToLittleEndian<qint32>(32, image.data() + 8);
    qToLittleEndian<quint16>(1, image.data() + 12);
    qToLittleEndian<quint16>(4, image.data() + 14);
    // A file header of 6 bytes and one directory entry of 16. The entry holds the image size at
    // its offset 8 and the image position at 12; the position is 6 + 16 = 22, directly behind the
    // entry.
    QByteArray icon(6 + 16, '\0');
    qToLittleEndian<quint16>(1, icon.data() + 2);
    qToLittleEndian<quint16>(1, icon.data() + 4);
    qToLittleEndian<quint32>(quint32(image.size()), icon.data() + 6 + 8);
    qToLittleEndian<quint32>(22, icon.data() + 6 + 12);
    Write("app.ico", icon + image);

    CompileRunSettings settings = Embedded();
    settings.bOwnIcon = true;
    settings.strIconPath = P("app.ico");
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::Compiled);
    EXPECT_EQ(boxes.Count(), 0);
    // The run changes the caller's settings: the path now names the copy in the backup folder, so
    // that a later run no longer depends on the original file.
    EXPECT_EQ(settings.strIconPath, m_state.m_project.GetBackupPath() + "\\app.ico");
    EXPECT_TRUE(QFile::exists(zumo::path::ToSlashes(settings.strIconPath).toQString()));
    const zumo::ResourceTable table = Resources(PlayerPath());
    // The icon resource holds the bare image without the file header and directory. These are
    // replaced by the group resource, which is looked up as 128 below.
    const zumo::ResourceEntry* stored = table.Find(RT_ICON, 1, 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, image);
    ASSERT_TRUE(table.Find(RT_GROUP_ICON, 128, 0));
    EXPECT_TRUE(table.Find(CString("PROJECTFILE"), CString("FILE_1"), 0));
}

// Works with the real player from a build: patches it, reads the values back, and then runs it to
// see whether it shows the embedded page.
TEST_F(ResourceCompileTest, TheBuiltPlayerTakesTheFileInformationAndPlaysTheEmbeddedProject)
{
    const QString bin = qEnvironmentVariable("ZUMO_BIN_DIR");
    if (bin.isEmpty() || !QFile::exists(bin + "/MENU"))
        GTEST_SKIP() << "the program folder has no packed player (build the target MenuPlayerPacked)";
    m_state.m_strProgramFolder = CString(bin);
    // The fixture's files are placeholders. They make way for a real start page, which the player
    // must be able to load.
    QFile::remove(R("RESOURCE/START.MENU"));
    QFile::remove(R("RESOURCE/logo.gif"));
    CMenuDoc doc;
    doc.SetProject(CString("ZUMO-Vandora-V1"), CString("021500"), CString("ENGLISH"), CString("RESOURCE"));
    ASSERT_TRUE(doc.CreateStartPage(m_state.GetRootFolder()));
    doc.m_MainPage.m_strTitle = "Embedded menu";
    ASSERT_TRUE(doc.m_MainPage.Save());

    CompileRunSettings settings = Embedded();
    settings.bOwnFileInfo = true;
    settings.strCompany = QString(70, QLatin1Char('C')); // longer than the player's value
    zumo::MessageBoxInterceptor boxes;
    ASSERT_EQ(RunResourceCompile(m_state, settings), CompileOutcome::Compiled) << boxes.Last().text.toStdString();
    EXPECT_FALSE(QFile::exists(R("RESOURCE/MENU.DAT")));
    // With RESOURCE empty, the player started below can find the page nowhere but in its own
    // resource.
    EXPECT_TRUE(QDir(R("RESOURCE")).isEmpty());

    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(PlayerPath(), &handle);
    ASSERT_GT(size, 0u);
    QByteArray block(int(size), '\0');
    ASSERT_TRUE(GetFileVersionInfoW(PlayerPath(), 0, size, block.data()));
    // Looks in the English table first and then in the German one, as the built player may carry
    // either. The text "<missing>" makes a failed lookup visible in the comparison.
    const auto value = [&block](const char* key) {
        LPVOID text = nullptr;
        UINT length = 0;
        for (const char* table : {"040904b0", "040704b0"})
            if (VerQueryValueW(block.constData(), CString(QString("\\StringFileInfo\\%1\\%2").arg(table, key)), &text,
                               &length))
                return QString::fromUtf16(static_cast<const char16_t*>(text));
        return QString("<missing>");
    };
    EXPECT_EQ(value("FileDescription"), QString("Our menu"));
    EXPECT_EQ(value("InternalName"), QString("Menu"));
    EXPECT_EQ(value("LegalCopyright"), QString("(c) 2026"));
    // The 70 characters may be cut to the space the player has, but at least 60 must remain, and
    // what is stored must be the beginning of the text.
    EXPECT_GE(value("CompanyName").size(), 60);
    EXPECT_TRUE(QString(70, QLatin1Char('C')).startsWith(value("CompanyName")));

    // The snapshot variable names the picture to write, and the prepared answer keeps a message
    // box from waiting for a user. The page title is then read from the picture's text entry.
    const zumo::test::ChildRun run = zumo::test::RunProgram(
        R("MENU.EXE"), {}, {{"ZUMO_PLAYER_SNAPSHOT", Q("shot.png")}, {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(QImage(Q("shot.png")).text("Title"), QString("Embedded menu"));
}

} // namespace
