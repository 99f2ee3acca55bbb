// The application's deployment commands reach their steps: the archive tool's information and the
// example project, whose copy job opens the new project when the copy tool reports its end.
#include "VelmoraAppFixture.h"

#include "velmora/app/VelmoraResource.h"

#include "velmora/deploy/CDorrikInfoDlg.h"
#include "velmora/dialogs/CExampleDlg.h"
#include "velmora/dialogs/CProjectNewDlg.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

class DeployCommandsTest : public zumo::test::VelmoraAppFixture {
protected:
    void SetUp() override
    {
        VelmoraAppFixture::SetUp();
        QDir().mkpath(Q("repo"));
        QDir().mkpath(Q("program/Examples/Shop"));
        Touch("program/Examples/Shop/readme.txt", "example");
        Touch("program/Jostal.exe");
        State().m_strProgramFolder = P("program");
        m_app->WriteProfileString(CString(u"SETTINGS"), CString(u"REPOSITORY"), P("repo"));
        Frame();
    }
};

TEST_F(DeployCommandsTest, TheArchiveToolCommandShowsItsInformation)
{
    DialogInterceptor dialogs;
    dialogs.Script(IDD_DORRIK_INFO).Press(IDOK);
    Frame().SendMessage(WM_COMMAND, ID_ADDON_ARCHIVE_TOOL);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().dialogId, IDD_DORRIK_INFO);
}

TEST_F(DeployCommandsTest, TheExampleIsCopiedIntoANewProjectThatOpensWhenItsJobEnds)
{
    DialogInterceptor dialogs;
    dialogs.Script(CExampleDlg::IDD).Select(CExampleDlg::kList, 0).Press(IDOK);
    dialogs.Script(CProjectNewDlg::IDD).Press(IDOK); // the name offered is the example's
    MessageBoxInterceptor boxes; // the program folder holds no packed player: FILE 6 for the runtime
    zumo::launch::ScopedLaunchRecorder launches;
    Frame().SendMessage(WM_COMMAND, ID_PROJECT_EXAMPLE);

    EXPECT_FALSE(State().IsProjectOpen()); // it opens with the copy's end
    EXPECT_EQ(State().m_nCopyJobPending, 1004);
    bool copyToolStarted = false;
    for (const auto& launch : launches.Records())
        copyToolStarted = copyToolStarted || launch.file.Right(10).CompareNoCase(CString("Jostal.exe")) == 0;
    EXPECT_TRUE(copyToolStarted);

    // Another job's answer is not this one's; the example job's answer opens the project.
    m_app->CVelmoraApp::OnCopyJobFinished(false, 1, 1002);
    EXPECT_FALSE(State().IsProjectOpen());
    m_app->CVelmoraApp::OnCopyJobFinished(false, 1, 1004);
    ASSERT_TRUE(State().IsProjectOpen());
    EXPECT_EQ(State().m_project.m_strName, CString("Shop"));
    EXPECT_EQ(State().m_nCopyJobPending, 0);
}

} // namespace
