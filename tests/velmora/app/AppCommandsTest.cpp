// The application's Help commands: the help viewer, the web links, the support dialog and the update
// search, which closes the program without the closing message once the update launcher runs.
#include "VelmoraAppFixture.h"

#include "velmora/app/CSupportDlg.h"

#include "velmora/shell/HelpCommands.h"
#include "velmora/shell/ProductSettings.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include "support/BusTool.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using zumo::MessageBoxInterceptor;
using zumo::launch::ScopedLaunchRecorder;

// Adds nothing to the shared fixture but a suite name. Its Frame() and State() give the main
// window the commands are sent to and the settings those commands read.
class AppCommandsTest : public zumo::test::VelmoraAppFixture {};

TEST_F(AppCommandsTest, HelpMenuCommandsStartTheHelpViewerAndTheWebPages)
{
    // The expected addresses come from the same settings the program uses, so a changed site does
    // not break the test.
    const ProductSettings& settings = DefaultProductSettings();
    struct Case {
        UINT command;
        const char* language;
        CString file;
        CString parameters;
    };
    // The manual opens with the same viewer in both languages and differs in the parameter. For a
    // web page the address itself is the launched file and the parameters are empty.
    const Case cases[] = {
        {ID_HELP_MANUAL, "ENGLISH", GetOstrelPath(State()), "Help.qbvf"},
        {ID_HELP_MANUAL, "GERMAN", GetOstrelPath(State()), "Help_ger.qbvf"},
        {ID_HELP_WEBSITE, "ENGLISH", settings.webSiteEnglish, ""},
        {ID_HELP_WEBSITE, "GERMAN", settings.webSiteGerman, ""},
        {ID_HELP_DOWNLOAD, "ENGLISH", settings.webSiteEnglish + "/download.htm", ""},
        {ID_HELP_VIDEO, "GERMAN", settings.webSiteGerman + "/demovideo.htm", ""},
    };
    for (const Case& c : cases) {
        // The language is changed while the frame exists, so each command has to look it up when
        // it runs.
        State().SetUiLanguage(CString(c.language));
        // A recorder for each case, so that the count of one covers this command alone.
        ScopedLaunchRecorder launches;
        Frame().SendMessage(WM_COMMAND, c.command);
        // Stops the test on a wrong count, because front() on an empty list is undefined.
        ASSERT_EQ(launches.Records().size(), 1u) << c.command;
        EXPECT_EQ(launches.Records().front().file, c.file) << c.command;
        EXPECT_EQ(launches.Records().front().parameters, c.parameters) << c.command;
    }
}

TEST_F(AppCommandsTest, SupportButtonHandsTheMessageToTheMailProgram)
{
    zumo::DialogInterceptor dialogs;
    // Scripted before the command is sent, so the presses are ready when the dialog opens: first
    // the send button, then OK to close it.
    dialogs.Script(IDD_SUPPORT).Press(IDC_SUPPORT_SEND).Press(IDOK);
    ScopedLaunchRecorder launches;
    Frame().SendMessage(WM_COMMAND, ID_HELP_SUPPORT);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().result, IDOK);
    ASSERT_EQ(launches.Records().size(), 1u);
    const QString link = launches.Records().front().file.toQString();
    // The start of the link is compared, not the whole text. Decoded, the body begins with
    // "ZUMO-VDR1", an empty line and "Version: 2.1.15"; %0d%0a is a line end.
    EXPECT_TRUE(link.startsWith("mailto:" + DefaultProductSettings().supportAddress.toQString() +
                                "?subject=ZUMO-Vandora-Support-[]&body=ZUMO-VDR1%0d%0a%0d%0aVersion%3A%202.1.15%0d%0a"))
        << link.toStdString();
}

TEST_F(AppCommandsTest, AnUpdateSearchThatStartedTheLauncherClosesWithoutTheClosingMessage)
{
    // The program folder holds a runnable update launcher and manager.
    QDir().mkpath(Q("program"));
    ASSERT_TRUE(zumo::test::CopyBusTool(Q("program/Pellwick.exe")));
    ASSERT_TRUE(zumo::test::CopyBusTool(Q("program/Nobrak.exe")));
    // Set before the command, since the search takes the launcher from this folder.
    State().m_strProgramFolder = P("program");
    // A QPointer becomes null when its widget is deleted, which is how the test sees the window
    // close. It is taken before the command, while the frame surely exists.
    QPointer<QWidget> window = Frame().GetWidget();

    MessageBoxInterceptor boxes;
    // Yes to the question whether to search; the launcher is started after that.
    boxes.Answer(IDYES);
    ScopedLaunchRecorder launches;
    Frame().SendMessage(WM_COMMAND, ID_HELP_CHECK_UPDATES);
    // The frame may be deleted later than the command returns, so events are processed until it is
    // gone.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return window.isNull(); }));
    // The frame no longer exists, so the application must not keep a pointer to it.
    m_app->m_pMainWnd = nullptr;
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_TRUE(launches.Records().front().file.toQString().endsWith("Pellwick.exe"));
    // With the flag off, closing does not start the web message tool, which is why the launcher is
    // the one recorded start.
    EXPECT_FALSE(State().m_bClosingMessage);
}

TEST_F(AppCommandsTest, AnUpdateSearchThatStartedNothingKeepsTheProgramOpen)
{
    // The test program's folder holds no update launcher: the search reports it and goes on.
    State().m_strProgramFolder = P("empty");
    MessageBoxInterceptor boxes;
    boxes.Answer(IDYES);
    ScopedLaunchRecorder launches;
    Frame().SendMessage(WM_COMMAND, ID_HELP_CHECK_UPDATES);
    // Gives a close that was merely posted time to run; without it the window would look open in
    // either case.
    zumo::test::ProcessEvents(50);
    EXPECT_TRUE(Frame().IsWindowVisible());
    EXPECT_TRUE(launches.Records().empty());
    EXPECT_EQ(boxes.Calls().size(), 2u); // the question, then the missing launcher
    // The flag survives a search that started nothing, so a later normal close still shows the
    // closing message.
    EXPECT_TRUE(State().m_bClosingMessage);
}

} // namespace
