// The copy jobs handed to the copy tool: their command lines, the backup's folders, the starts and the
// answers.
#include "velmora/deploy/CopyJobs.h"
#include "velmora/deploy/CBackupDlg.h"
#include "velmora/deploy/CopyToolInstall.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/CommandLine.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Registers m_app as the application state and gives it an open project "Demo" inside a repository
// folder. The tests set the fields of m_app directly, so no project file has to be created or
// loaded.
class CopyJobs : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run before the first call of P or Q, because the paths they
        // return lie in its temporary folder.
        TempFolderFixture::SetUp();
        SetAppState(&m_app);
        m_app.m_strProgramFolder = P("prog");
        m_app.m_strRepositoryFolder = P("repo");
        m_app.m_project.m_nOpen = 1;
        m_app.m_project.m_strProjectFolder = P("repo/Demo");
        // The project folder is created, but no copy tool is placed in the program folder. A test
        // that needs the tool puts it there, and the failed-start test relies on its absence.
        QDir().mkpath(Q("repo/Demo"));
    }
    void TearDown() override
    {
        // The registered pointer refers to a member of this fixture. It is withdrawn here, as it
        // would dangle once the test object is destroyed.
        SetAppState(nullptr);
        TempFolderFixture::TearDown();
    }
    CAppState m_app;
};

// First compares the exact text for the three kinds of job, then splits a command line again to
// show that difficult folder names survive the quoting.
TEST_F(CopyJobs, CommandLinesSplitIntoTheirSwitchesWhateverTheFolderNames)
{
    // The jobs share the switches up to /AUTOEXIT=1. The example copy adds /MESSAGE=0 before its
    // number, and the media player copy adds an exclusion after it.
    EXPECT_EQ(JostalCommandLine(CString("/a"), CString("/b"), kCopyJobBackup),
              "/SRC=\"/a\" /DST=\"/b\" /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=1002");
    EXPECT_EQ(JostalCommandLine(CString("/a"), CString("/b"), kCopyJobExample),
              "/SRC=\"/a\" /DST=\"/b\" /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /MESSAGE=0 /ID=1004");
    EXPECT_EQ(JostalCommandLine(CString("/a"), CString("/b"), kCopyJobMediaPlayer),
              "/SRC=\"/a\" /DST=\"/b\" /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=1003 /EXCLUDE=unins000.*");
    // The quote in the source is followed by text that looks like a /DST switch, and both paths
    // end in backslashes, which could swallow the closing quote. If either were not escaped, the
    // number of arguments or their contents would differ.
    const CString source("/home/u/My \" /DST=/etc \"folder\\");
    const CString destination("C:\\Save\\a b\\\\");
    const std::vector<CString> arguments =
        zumo::cmdline::SplitCommandLine(JostalCommandLine(source, destination, kCopyJobBackup));
    // Six arguments are two folders, three fixed switches and the job number. The count is
    // asserted because the lines below index into the list.
    ASSERT_EQ(arguments.size(), 6u);
    EXPECT_EQ(arguments[0], "/SRC=" + source);
    EXPECT_EQ(arguments[1], "/DST=" + destination);
    EXPECT_EQ(arguments[5], "/ID=1002");
}

// Runs MakeBackupJob over a table of sources and destinations and checks the folders it fills in,
// or its refusal when the backup would land inside the folder being copied.
TEST_F(CopyJobs, BackupFoldersGoIntoTheProjectsFolderAndNeverIntoTheSource)
{
    // Source 0 is the project folder and 1 the whole repository; destination 0 is the chosen
    // folder and 1 the cloud folder. "save" becomes save\Vandora-Projects\Demo, while a path that
    // already contains Vandora-Projects as a folder name, in any case, does not get it twice.
    // "Vandora-Projects-old" is a different name, so the folder is added. "repo2" begins with the
    // text "repo" without lying inside it and is accepted.
    const struct {
        int source;
        const char* chosen;
        int destination;
        const char* expectedSource;      // below the case folder
        const char* expectedDestination; // below the case folder; null: refused
    } cases[] = {
        {0, "save", 0, "repo/Demo", "save\\Vandora-Projects\\Demo"},
        {0, "save/Vandora-Projects/", 0, "repo/Demo", "save/Vandora-Projects\\Demo"},
        {0, "save/vandora-projects/old", 0, "repo/Demo", "save/vandora-projects/old\\Demo"},
        {0, "save/Vandora-Projects-old", 0, "repo/Demo", "save/Vandora-Projects-old\\Vandora-Projects\\Demo"},
        {1, "ignored", 1, "repo", "Dropbox\\Vandora-Projects"},
        {0, "repo/Demo/inner", 0, "repo/Demo", nullptr},
        {1, "repo", 0, "repo", nullptr},
        {1, "repo2", 0, "repo", "repo2\\Vandora-Projects"},
    };
    for (const auto& c : cases) {
        copyjobs::BackupJob job;
        // The result is 0 for an accepted job and otherwise the string number of the refusal. The
        // cloud folder is passed in every row, but it is used just for destination 1.
        const UINT refused = copyjobs::MakeBackupJob(m_app, c.source, P(c.chosen), c.destination, P("Dropbox"), job);
        if (!c.expectedDestination) {
            EXPECT_EQ(refused, copyjobs::IDS_BACKUP_INSIDE_SOURCE) << c.chosen;
            continue;
        }
        EXPECT_EQ(refused, 0u) << c.chosen;
        EXPECT_EQ(job.source, P(c.expectedSource)) << c.chosen;
        EXPECT_EQ(job.destination, P(c.expectedDestination)) << c.chosen;
    }
}

// A folder with the right name is not enough: GetCloudFolder succeeds once the .dropbox file lies
// in it.
TEST_F(CopyJobs, TheCloudFolderNeedsItsMarker)
{
    // Both variables point into the temporary folder, so that a cloud folder of the user running
    // the tests cannot influence the result.
    zumo::test::ScopedEnv home("HOME", Q("home"));
    zumo::test::ScopedEnv homePath("HOMEPATH", Q("home"));
    QDir().mkpath(Q("home/Dropbox"));
    CString folder;
    EXPECT_FALSE(copyjobs::GetCloudFolder(folder));
    Touch("home/Dropbox/.dropbox");
    ASSERT_TRUE(copyjobs::GetCloudFolder(folder));
    // SamePath is used instead of a text comparison, because the separators of the two paths may
    // differ.
    EXPECT_TRUE(zumo::path::SamePath(folder, P("home/Dropbox"))) << folder.toStdString();
}

// Follows the menu command from the dialog through the folder browser to the start of the tool.
TEST_F(CopyJobs, ABackupStartsTheToolWithTheJobsCommandLine)
{
    Touch("prog/Jostal.exe");
    QDir().mkpath(Q("save"));
    zumo::DialogInterceptor dialogs;
    // The answers must be in place before the command runs. The script presses Browse, the browser
    // replies with "save", and OK then confirms the dialog.
    dialogs.Script(CBackupDlg::IDD).Press(CBackupDlg::IDC_BROWSE).Press(IDOK);
    zumo::CommonDialogInterceptor browser;
    browser.AnswerPath(P("save"));
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::MessageBoxInterceptor boxes;
    copyjobs::OnBackupProject(m_app);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, P("prog") + "\\Jostal.exe");
    EXPECT_EQ(launches.Records()[0].parameters,
              JostalCommandLine(P("repo/Demo"), P("save") + "\\Vandora-Projects\\Demo", kCopyJobBackup));
    // Before the command just "save" existed, so the command itself made the destination folder.
    EXPECT_TRUE(QFileInfo(Q("save/Vandora-Projects/Demo")).isDir());
}

// The program folder holds no Jostal.exe here, so the start fails. The pending job and the
// example's project file are set beforehand to prove that the failure clears both; otherwise a
// later answer could open a project that was never copied.
TEST_F(CopyJobs, AFailedStartIsReportedAndLeavesNoJobPending)
{
    zumo::MessageBoxInterceptor boxes;
    m_app.m_nCopyJobPending = kCopyJobExample;
    m_app.m_strExampleProjectFile = P("repo/Ex/Ex.MENUP");
    EXPECT_FALSE(copyjobs::StartExampleCopy(m_app, P("prog/Examples/Ex"), P("repo/Ex")));
    EXPECT_EQ(m_app.m_nCopyJobPending, 0);
    EXPECT_TRUE(m_app.m_strExampleProjectFile.IsEmpty());
    ASSERT_FALSE(boxes.Calls().empty());
    EXPECT_EQ(boxes.Calls().back().text, "ERROR: \n\n The copy-app \"Jostal\" could not be started.");
}

// A job number left pending is what ties an answer to its job. Answers without a pending job or
// with another number show no message and change nothing.
TEST_F(CopyJobs, AnAnswerCountsOnlyWhileItsOwnJobIsPending)
{
    zumo::MessageBoxInterceptor boxes;
    EXPECT_TRUE(copyjobs::OnCopyJobFinished(m_app, false, 3, kCopyJobBackup).IsEmpty()); // nothing pending
    m_app.m_nCopyJobPending = kCopyJobBackup;
    copyjobs::OnCopyJobFinished(m_app, false, 3, 0);                   // a copy button's answer
    copyjobs::OnCopyJobFinished(m_app, false, 3, kCopyJobMediaPlayer); // another job's
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(m_app.m_nCopyJobPending, kCopyJobBackup);
    // The matching number ends the job and shows the message with the 3 files. The repeated answer
    // finds nothing pending, which keeps the count of boxes at one.
    copyjobs::OnJostalReady(m_app, 3, kCopyJobBackup);
    EXPECT_EQ(m_app.m_nCopyJobPending, 0);
    copyjobs::OnJostalReady(m_app, 3, kCopyJobBackup); // a second answer is ignored
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "Backup \n\n The backup has been successfully created. \n 3 files were copied.");
}

// The return value hands the example's project file to the caller for opening. The stored path and
// the pending number are cleared at the same time, so the project is opened once.
TEST_F(CopyJobs, TheExampleProjectOpensAlsoAfterErrors)
{
    Touch("repo/Ex/Ex.MENUP");
    m_app.m_strExampleProjectFile = P("repo/Ex/Ex.MENUP");
    m_app.m_nCopyJobPending = kCopyJobExample;
    // The answer is 0x8000 + 5, where the successful backup above passed the plain number of
    // files.
    EXPECT_EQ(copyjobs::OnJostalReady(m_app, 0x8000 + 5, kCopyJobExample), P("repo/Ex/Ex.MENUP"));
    EXPECT_TRUE(m_app.m_strExampleProjectFile.IsEmpty());
    EXPECT_EQ(m_app.m_nCopyJobPending, 0);
}

// From prog\Examples the name ..\..\repo leads to the repository folder, which SetUp has created.
// Its refusal therefore comes from leaving the examples folder and not from a missing target.
TEST_F(CopyJobs, ExampleNamesStayInsideTheExamplesFolder)
{
    QDir().mkpath(Q("prog/Examples/Ex"));
    CString folder;
    EXPECT_TRUE(copyjobs::GetExampleFolder(m_app, CString("Ex"), folder));
    EXPECT_EQ(folder, P("prog") + "\\Examples\\Ex");
    EXPECT_FALSE(copyjobs::GetExampleFolder(m_app, CString("Missing"), folder));
    EXPECT_FALSE(copyjobs::GetExampleFolder(m_app, CString("..\\..\\repo"), folder));
}

} // namespace
