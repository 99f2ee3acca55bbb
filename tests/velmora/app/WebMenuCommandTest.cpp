// The web menu command: the notice first, the export of the open project only when it ends with OK.
#include "VelmoraAppFixture.h"

#include "velmora/deploy/WebTemplateArchive.h"
#include "velmora/dialogs/CWebProjectMsg1_Dlg.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using zumo::DialogInterceptor;
using zumo::launch::ScopedLaunchRecorder;

// Gives the command a project folder and a program folder holding a copy of the shipped web
// template archive, so the export works on the case's own files.
class WebMenuCommandTest : public zumo::test::VelmoraAppFixture {
protected:
    void SetUp() override
    {
        VelmoraAppFixture::SetUp();
        UseRepository();
        // QFile::copy creates no folders, so this one must exist before the archive is copied into
        // it.
        QDir().mkpath(Q("program"));
        State().m_strProgramFolder = P("program");
        const QString shipped = qEnvironmentVariable("ZUMO_BIN_DIR") + "/" + kWebTemplateArchiveName;
        ASSERT_TRUE(QFile::copy(shipped, Q(QString("program/") + kWebTemplateArchiveName)));
        CreateEmptyProject("Demo");
    }
    // Forward slashes make the path comparable with the launched file, which the test converts in
    // the same way.
    QString EntryPage()
    {
        return QString(State().GetProjectFolder().toQString()).replace('\\', '/') + "/WEB/WEBSERVER/index.htm";
    }
};

TEST_F(WebMenuCommandTest, ExportsTheOpenProjectOnlyAfterTheNoticeEndsWithOk)
{
    ScopedLaunchRecorder launches;
    DialogInterceptor dialogs;
    // The cancelled run comes first: the page missing after it shows that the page found later was
    // written by the second run.
    dialogs.Script(CWebProjectMsg1_Dlg::IDD).Press(IDCANCEL);
    Frame().SendMessage(WM_COMMAND, ID_PROJECT_WEB_MENU);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_FALSE(QFile::exists(EntryPage()));

    dialogs.Script(CWebProjectMsg1_Dlg::IDD).Set(CWebProjectMsg1_Dlg::kConfirm, "1").Press(IDOK);
    Frame().SendMessage(WM_COMMAND, ID_PROJECT_WEB_MENU);
    EXPECT_TRUE(QFile::exists(EntryPage()));
    // The ASSERT ends the test before front() could read an empty list.
    ASSERT_FALSE(launches.Records().empty());
    EXPECT_EQ(QString(launches.Records().front().file.toQString()).replace('\\', '/'), EntryPage());
}

} // namespace
