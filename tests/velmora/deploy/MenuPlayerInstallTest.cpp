/*
 * Checks how the menu player and its companion files are installed from the program folder. The
 * player lies there packed as bin/MENU; InstallMenuPlayer unpacks it into the project as MENU.EXE
 * and returns the path, or an empty string after showing a message. InstallProjectRuntime adds the
 * viewer and Autorun.inf. PackPlayer of DeployFixture prepares the packed file and Program gives
 * the bytes expected after unpacking.
 */
#include "velmora/deploy/MenuPlayerInstall.h"

#include "DeployTestSupport.h"

#include "velmora/deploy/CCompress.h"

#include "platform/core/MessageBox.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class MenuPlayerInstallTest : public DeployFixture {};

// Installs twice, first without and then with a sound module in the program folder.
TEST_F(MenuPlayerInstallTest, UnpacksThePlayerAsAnExecutableReplacingTheOldOne)
{
    PackPlayer("the menu player program", CString(packed_format::kDefaultPlayerKey));
    zumo::test::WriteAll(R("MENU.EXE"), "old player");
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(InstallMenuPlayer(m_state), m_state.GetRootFolder() + "\\MENU.EXE");
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), Program("the menu player program"));
    EXPECT_TRUE(QFileInfo(R("MENU.EXE")).isExecutable());
    // A program folder without the sound module is no error: no message appears and no file is
    // made.
    EXPECT_FALSE(QFile::exists(R("libzumo_sound.so")));

    // The sound module of the program folder goes with the player.
    zumo::test::WriteAll(m_state.m_strProgramFolder.toQString() + "/libzumo_sound.so", "sound module");
    EXPECT_FALSE(InstallMenuPlayer(m_state).IsEmpty());
    EXPECT_EQ(zumo::test::ReadAll(R("libzumo_sound.so")), QByteArray("sound module"));
    EXPECT_EQ(boxes.Count(), 0);
}

// Three kinds of bad input are each tried with and without an installed player, six runs in all. A
// failed run must show one message that names the packed file, and must leave the project as it
// was.
TEST_F(MenuPlayerInstallTest, MissingOrDamagedPackedPlayerIsReportedAndKeepsTheOldPlayer)
{
    enum class Packed { Missing, Garbage, OtherKey };
    const struct {
        const char* name;
        Packed packed;
        const char* text;
    } cases[] = {
        {"no packed player", Packed::Missing, "do not exist"},
        {"not a packed file", Packed::Garbage, "Cannot copy file"},
        {"packed with another key", Packed::OtherKey, "Cannot copy file"},
    };
    for (const auto& c : cases) {
        // Removes the packed file of the previous row; for the row "Missing" nothing replaces it.
        QFile::remove(Q("bin/MENU"));
        if (c.packed == Packed::Garbage)
            Write("bin/MENU", QByteArray(200, 'x'));
        else if (c.packed == Packed::OtherKey)
            PackPlayer("a player", CString("another key text."));
        // With an old player the test detects a replacement that began too early, and without one
        // a partial file left behind.
        for (const bool oldPlayer : {false, true}) {
            QFile::remove(R("MENU.EXE"));
            if (oldPlayer)
                zumo::test::WriteAll(R("MENU.EXE"), "old player");
            zumo::MessageBoxInterceptor boxes;
            EXPECT_TRUE(InstallMenuPlayer(m_state).IsEmpty()) << c.name;
            ASSERT_EQ(boxes.Count(), 1) << c.name;
            EXPECT_GE(boxes.Last().text.Find(CString(c.text)), 0) << c.name;
            EXPECT_GE(boxes.Last().text.Find(P("bin") + "\\MENU"), 0) << c.name;
            if (oldPlayer)
                EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), QByteArray("old player")) << c.name;
            else
                EXPECT_FALSE(QFile::exists(R("MENU.EXE"))) << c.name;
        }
    }
}

// With no project the root folder is empty, and a path joined to it would point to the root of the
// file system.
TEST_F(MenuPlayerInstallTest, WithoutProjectNothingIsWritten)
{
    PackPlayer("player", CString(packed_format::kDefaultPlayerKey));
    Write("bin/Autorun.inf", "[AutoRun]");
    // Reset alone is not enough here: the folders are derived from the project, so they have to be
    // updated before the root folder is checked for being empty.
    m_state.m_project.Reset();
    m_state.UpdateProjectFolders();
    ASSERT_TRUE(m_state.GetRootFolder().IsEmpty());
    // The machine may have such files of its own, in which case their presence afterwards proves
    // nothing and the checks below are left out.
    const bool existedBefore = QFile::exists("/MENU.EXE") || QFile::exists("/Autorun.inf");
    zumo::MessageBoxInterceptor boxes;
    EXPECT_TRUE(InstallMenuPlayer(m_state).IsEmpty());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_GE(boxes.Last().text.Find(CString("Cannot copy file")), 0);
    InstallProjectRuntime(m_state);
    // The count stays at the one box from InstallMenuPlayer, so InstallProjectRuntime returns
    // without a message of its own.
    EXPECT_EQ(boxes.Count(), 1);
    if (!existedBefore) {
        EXPECT_FALSE(QFile::exists("/MENU.EXE"));
        EXPECT_FALSE(QFile::exists("/Autorun.inf"));
    }
}

// Uses the real packed player when a build has provided one, and compares the unpacked result with
// the MENU.EXE beside it.
TEST_F(MenuPlayerInstallTest, ThePackedPlayerOfTheProgramFolderInstallsAsTheBuiltPlayer)
{
    const QString bin = qEnvironmentVariable("ZUMO_BIN_DIR");
    if (bin.isEmpty() || !QFile::exists(bin + "/MENU"))
        GTEST_SKIP() << "the program folder has no packed player (build the target MenuPlayerPacked)";
    // Replaces the program folder of the fixture, so the player comes from the build while the
    // target stays in the temporary folder.
    m_state.m_strProgramFolder = CString(bin);
    QDir().mkpath(Q("target"));
    const CString installed = InstallMenuPlayerFromDataFolder(m_state, P("target"));
    ASSERT_FALSE(installed.IsEmpty());
    EXPECT_EQ(Read("target/MENU.EXE"), zumo::test::ReadAll(bin + "/MENU.EXE"));
    EXPECT_TRUE(QFileInfo(Q("target/MENU.EXE")).isExecutable());
}

} // namespace

namespace {

class InstallProjectRuntimeTest : public DeployFixture {};

// The player and Autorun.inf go into the project's root folder, the viewer Cobrin.exe into its
// files folder.
TEST_F(InstallProjectRuntimeTest, NewProjectReceivesPlayerViewerAndAutorun)
{
    PackPlayer("player", CString(packed_format::kDefaultPlayerKey));
    Write("bin/Cobrin.exe", "html viewer");
    Write("bin/Autorun.inf", "[AutoRun]\r\nopen=Start.exe\r\n");
    zumo::MessageBoxInterceptor boxes;
    InstallProjectRuntime(m_state);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(zumo::test::ReadAll(R("MENU.EXE")), Program("player"));
    EXPECT_EQ(zumo::test::ReadAll(R("Autorun.inf")), QByteArray("[AutoRun]\r\nopen=Start.exe\r\n"));
    EXPECT_EQ(zumo::test::ReadAll(zumo::path::ToSlashes(m_state.m_strFilesFolder).toQString() + "/Cobrin.exe"),
              QByteArray("html viewer"));
}

// Just the viewer is present, so the player and Autorun.inf are reported in that order. The viewer
// still arrives, which shows that a failed step does not end the installation.
TEST_F(InstallProjectRuntimeTest, EachMissingMasterFileIsReportedAndTheOthersStillArrive)
{
    Write("bin/Cobrin.exe", "html viewer");
    zumo::MessageBoxInterceptor boxes;
    InstallProjectRuntime(m_state);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_GE(boxes.Calls()[0].text.Find(P("bin") + "\\MENU"), 0);
    EXPECT_GE(boxes.Calls()[1].text.Find(P("bin") + "\\Autorun.inf"), 0);
    EXPECT_GE(boxes.Calls()[1].text.Find(CString("do not exist")), 0);
    EXPECT_TRUE(QFile::exists(zumo::path::ToSlashes(m_state.m_strFilesFolder).toQString() + "/Cobrin.exe"));
    EXPECT_FALSE(QFile::exists(R("MENU.EXE")));
}

} // namespace
