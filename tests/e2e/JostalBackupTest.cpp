// The authoring program's copy jobs with the real copy tool: the job functions start "Jostal.exe"
// from the program folder, the tool copies and answers "JOSTAL_READY" on the bus, and the answer
// handed to the job functions shows the backup's outcome or names the example project to open.
#include "velmora/deploy/CBackupDlg.h"
#include "velmora/deploy/CopyJobs.h"
#include "velmora/deploy/CopyToolInstall.h"
#include "velmora/shell/CAppState.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include "support/BusRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {

class JostalBackup : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Jostal.exe")).isFile());
        SetAppState(&m_app);
        m_app.m_strProgramFolder = CString(QFileInfo(zumo::test::ProgramFolder()).absoluteFilePath());
        m_app.m_strRepositoryFolder = P("repo");
        m_app.m_project.m_nOpen = 1;
        m_app.m_project.m_strProjectFolder = P("repo/Demo");
        for (int i = 0; i < 5; ++i)
            Touch(QString("repo/Demo/RESOURCE/p%1.MENU").arg(i), QByteArray(10 + i, 'p'));
        QDir().mkpath(Q("save"));
        // The tool's own closing box, answered and logged.
        m_boxLog.emplace("ZUMO_MESSAGEBOX_LOG", Q("jostal-boxes.log"));
        m_answers.emplace("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        m_language.emplace("ZUMO_LANGUAGE", "ENGLISH");
    }
    void TearDown() override
    {
        SetAppState(nullptr);
        TempFolderFixture::TearDown();
    }

    // The backup command with "this project" into the chosen folder "save".
    void BackUp()
    {
        zumo::DialogInterceptor dialogs;
        dialogs.Script(CBackupDlg::IDD).Press(CBackupDlg::IDC_BROWSE).Press(IDOK);
        zumo::CommonDialogInterceptor browser;
        browser.AnswerPath(P("save"));
        copyjobs::OnBackupProject(m_app);
    }

    // Waits for the tool's answer and hands it to the job functions, as the main frame does.
    CString DeliverAnswer(zumo::test::BusRecorder& bus)
    {
        EXPECT_TRUE(bus.WaitFor(1, 30000));
        for (const zumo::bus::BusMessage& message : bus.Messages())
            if (message.name.CompareNoCase(CString("JOSTAL_READY")) == 0)
                return copyjobs::OnJostalReady(m_app, message.wParam, message.lParam);
        ADD_FAILURE() << "no answer";
        return CString();
    }

    CAppState m_app;
    std::optional<zumo::test::ScopedEnv> m_boxLog;
    std::optional<zumo::test::ScopedEnv> m_answers;
    std::optional<zumo::test::ScopedEnv> m_language;
};

TEST_F(JostalBackup, TheBackupIsCopiedAndItsCountShown)
{
    zumo::test::BusRecorder bus;
    zumo::MessageBoxInterceptor boxes;
    BackUp();
    EXPECT_EQ(m_app.m_nCopyJobPending, kCopyJobBackup);
    DeliverAnswer(bus);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Backup \n\n The backup has been successfully created. \n 5 files were copied.");
    EXPECT_EQ(m_app.m_nCopyJobPending, 0);
    EXPECT_EQ(Read("save/Vandora-Projects/Demo/RESOURCE/p4.MENU"), QByteArray(14, 'p'));
    EXPECT_TRUE(Read("jostal-boxes.log").contains("5 files have been copied."));
}

TEST_F(JostalBackup, CopyErrorsShowTheFailureTexts)
{
    zumo::test::ScopedEnv faults("ZUMO_FAULTS", "openwrite=" + Q("save/Vandora-Projects/Demo/RESOURCE/p2.MENU"));
    zumo::test::BusRecorder bus;
    zumo::MessageBoxInterceptor boxes;
    BackUp();
    DeliverAnswer(bus);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text,
              "ERROR \n\n When copying errors occurred. \nPlease verify if you have write permission for the backup "
              "folder and whether the storage capacity is sufficient. \n\nYou may choose a different drive / folder.");
    EXPECT_TRUE(QFileInfo(Q("save/Vandora-Projects/Demo/RESOURCE/p3.MENU")).isFile());
}

TEST_F(JostalBackup, TheCopiedExampleIsOpenedWhenItsJobEnds)
{
    Touch("examples/Tour/RESOURCE/START.MENU", "start");
    Touch("examples/Tour/FILES/guide.htm", "guide");
    Touch("repo/Tour/Tour.MENUP", "project");
    m_app.m_strExampleProjectFile = P("repo/Tour/Tour.MENUP");
    zumo::test::BusRecorder bus;
    zumo::MessageBoxInterceptor boxes; // the packed player may be missing beside the tool
    ASSERT_TRUE(copyjobs::StartExampleCopy(m_app, P("examples/Tour"), P("repo/Tour")));
    EXPECT_EQ(DeliverAnswer(bus), P("repo/Tour/Tour.MENUP"));
    EXPECT_EQ(Read("repo/Tour/RESOURCE/START.MENU"), "start");
    EXPECT_EQ(Read("repo/Tour/FILES/guide.htm"), "guide");
    EXPECT_FALSE(Read("jostal-boxes.log").contains("copied")); // the example job shows no box
}

} // namespace
