/*
 * Checks how the copy tool and the selected media player get into a project. InstallCopyTool
 * copies the tool into an existing Setup folder. CopyMediaPlayerToProject reads a settings record
 * and answers with the player type or -1, plus the path to start. The classic player is copied as
 * a single file, while the home cinema player also needs its folder, which is left to the copy
 * tool as a pending job in m_state. Paths and state come from DeployFixture.
 */
#include "velmora/deploy/CopyToolInstall.h"

#include "DeployTestSupport.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class CopyToolInstallTest : public DeployFixture {
protected:
    // Builds the settings record that CopyMediaPlayerToProject parses: name=value pairs, each
    // closed by a pilcrow sign. Type 0 stands for Windows Media Player, 1 for the classic player
    // and 2 for home cinema; 3 is used as an unknown type.
    static CString Record(int type, const QString& classic, const QString& homeCinema)
    {
        CString record;
        record.Format("MPLAYERC=%s\u00B6MPC-HC=%s\u00B6MPLAYERTYPE=%d\u00B6", CString(classic), CString(homeCinema), type);
        return record;
    }
    // A native program standing in for the copy tool, so that starting it succeeds.
    void InstallCopyToolProgram() { ASSERT_TRUE(QFile::copy("/bin/true", Q("bin/Jostal.exe"))); }
};

// Compares whole command lines, so the order of the switches is fixed too. The source with a space
// shows why the folders are quoted.
TEST(JostalCommandLine, CarriesTheSwitchesOfEachJob)
{
    EXPECT_EQ(JostalCommandLine("/a b/src", "/dst", kCopyJobBackup),
              CString("/SRC=\"/a b/src\" /DST=\"/dst\" /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=1002"));
    EXPECT_EQ(JostalCommandLine("/src", "/dst", kCopyJobMediaPlayer),
              CString("/SRC=\"/src\" /DST=\"/dst\" /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=1003 "
                      "/EXCLUDE=unins000.*"));
    EXPECT_EQ(JostalCommandLine("/src", "/dst", kCopyJobExample),
              CString("/SRC=\"/src\" /DST=\"/dst\" /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /MESSAGE=0 /ID=1004"));
}

TEST_F(CopyToolInstallTest, CopyToolGoesIntoTheSetupFolderWhenThereIsOne)
{
    Write("bin/Jostal.exe", "copy tool");
    CString path("unchanged");
    // Without a Setup folder nothing is copied, and the caller's path keeps its old value.
    EXPECT_FALSE(InstallCopyTool(m_state, path));
    EXPECT_EQ(path, CString("unchanged"));

    QDir().mkpath(R("Setup"));
    EXPECT_TRUE(InstallCopyTool(m_state, path));
    // The returned path starts with the placeholder %CURRENTDIR% and not with the project's real
    // folder, so it does not depend on where the project lies.
    EXPECT_EQ(path, CString("%CURRENTDIR%\\Setup\\Jostal.exe"));
    EXPECT_EQ(zumo::test::ReadAll(R("Setup/Jostal.exe")), QByteArray("copy tool"));
}

// Runs the classic player and the types that copy nothing through one table. The order of the rows
// matters because they share one project folder.
TEST_F(CopyToolInstallTest, MediaPlayerIsCopiedOnlyFromItsOwnProgramFile)
{
    Touch("players/MPC/mplayerc.exe", "classic");
    Touch("players/MPC/notes.txt", "not a player");
    // This creates a folder, not a file, that bears the program's name, so a check for the name or
    // for mere existence would accept it.
    QDir().mkpath(Q("players/folder.exe/mplayerc.exe"));
    const CString copied = m_state.GetRootFolder() + "\\MPlayerC\\mplayerc.exe";
    const struct {
        const char* name;
        int type;
        QString classic;
        int result;
        CString output;
    } cases[] = {
        {"Windows Media Player", 0, Q("players/MPC/mplayerc.exe"), 0, CString("wmplayer.exe")},
        {"an unknown type", 3, Q("players/MPC/mplayerc.exe"), -1, CString()},
        {"no stored path", 1, QString(), -1, CString()},
        {"another file of the player's folder", 1, Q("players/MPC/notes.txt"), -1, CString()},
        {"a folder with the program's name", 1, Q("players/folder.exe/mplayerc.exe"), -1, CString()},
        {"a program that is gone", 1, Q("players/gone/mplayerc.exe"), -1, CString()},
        {"the program", 1, Q("players/MPC/mplayerc.exe"), 1, copied},
        {"the program already in the project", 1, Q("players/gone/mplayerc.exe"), 1, copied},
    };
    // The failing rows come before the first successful copy, as the check for an absent
    // mplayerc.exe could not hold afterwards. The last row names a source that is gone and still
    // yields 1, because the row before it left the program in the project.
    for (const auto& c : cases) {
        // Starting from "stale" shows that the output is also written on failure, where it must
        // become empty.
        CString output("stale");
        EXPECT_EQ(CopyMediaPlayerToProject(m_state, Record(c.type, c.classic, QString()), output), c.result) << c.name;
        EXPECT_EQ(output, c.output) << c.name;
        if (c.result < 0 && c.type == 1) {
            EXPECT_FALSE(QFile::exists(R("MPlayerC/notes.txt"))) << c.name;
            EXPECT_FALSE(QFile::exists(R("MPlayerC/mplayerc.exe"))) << c.name;
        }
    }
    EXPECT_EQ(zumo::test::ReadAll(R("MPlayerC/mplayerc.exe")), QByteArray("classic"));
}

// The program file is copied at once and the rest of its folder is handed to the copy tool, after
// a message that announces the copying.
TEST_F(CopyToolInstallTest, HomeCinemaFolderGoesToTheCopyToolAsJob1003)
{
    InstallCopyToolProgram();
    Touch("players/MPC-HC/mpc-hc.exe", "home cinema");
    const CString record = Record(2, QString(), Q("players/MPC-HC/mpc-hc.exe"));
    zumo::MessageBoxInterceptor boxes;
    zumo::launch::ScopedLaunchRecorder launches;
    CString output;
    EXPECT_EQ(CopyMediaPlayerToProject(m_state, record, output), 2);
    const CString target = m_state.GetRootFolder() + "\\MPC_HC";
    EXPECT_EQ(output, target + "\\mpc-hc.exe");
    EXPECT_EQ(zumo::test::ReadAll(R("MPC_HC/mpc-hc.exe")), QByteArray("home cinema"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_GE(boxes.Last().text.Find(CString("start copying the player software")), 0);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("open"));
    EXPECT_EQ(launches.Records()[0].file, P("bin") + "\\Jostal.exe");
    EXPECT_EQ(launches.Records()[0].parameters,
              JostalCommandLine(P("players/MPC-HC"), target, kCopyJobMediaPlayer));
    // The pending number is what later lets the tool's answer be matched to this job.
    EXPECT_EQ(m_state.m_nCopyJobPending, kCopyJobMediaPlayer);

    // Once the program is there, nothing is copied or started.
    m_state.m_nCopyJobPending = 0;
    EXPECT_EQ(CopyMediaPlayerToProject(m_state, record, output), 2);
    EXPECT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(m_state.m_nCopyJobPending, 0);
}

// The program folder has no Jostal.exe, so the call must fail as a whole: -1, no output path and
// no job left waiting for an answer.
TEST_F(CopyToolInstallTest, HomeCinemaWithoutCopyToolFails)
{
    Touch("players/MPC-HC/mpc-hc.exe", "home cinema");
    zumo::MessageBoxInterceptor boxes;
    zumo::launch::ScopedLaunchRecorder launches;
    CString output;
    EXPECT_EQ(CopyMediaPlayerToProject(m_state, Record(2, QString(), Q("players/MPC-HC/mpc-hc.exe")), output), -1);
    EXPECT_TRUE(output.IsEmpty());
    EXPECT_EQ(m_state.m_nCopyJobPending, 0);
}

} // namespace
