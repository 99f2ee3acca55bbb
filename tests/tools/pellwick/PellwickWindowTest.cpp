// The update launcher's window in process (the broadcasts arrive as the bus delivers them, posted to
// the frame; tests/e2e/PellwickTest.cpp sends them over the bus): it starts the update manager with its whole command
// line at the first paint, restarts the program once on "ZUMO_UPDATE_READY", ends without a restart on "NOBRAK_CLOSE",
// shows the error and waits when the manager is missing, and its form fits in both languages.
#include "tools/pellwick/CMainFrame.h"
#include "tools/pellwick/CPellwickApp.h"
#include "tools/pellwick/CPellwickView.h"
#include "tools/pellwick/PellwickTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "companions/shared/UpdateMessages.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using zumo::launch::LaunchRecord;

class PellwickApp : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // The frame joins the bus; nothing outside the test hears it.
        m_bus = std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus"));
    }
    void TearDown() override
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        m_bus.reset();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    // Starts the launcher with the command line; the first paint then starts the manager.
    void Start(const CString& commandLine, WORD language = LANG_ENGLISH)
    {
        zumo::SetResourceLanguage(language);
        m_app = std::make_unique<CPellwickApp>();
        ASSERT_TRUE(m_app->InitInstance());
        // As read from the raw command line, before the first paint runs command 310.
        m_app->TakeCommandLine(commandLine);
    }
    CPellwickView* View() const
    {
        auto* frame = m_app ? dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd) : nullptr;
        return frame ? dynamic_cast<CPellwickView*>(frame->GetActiveView()) : nullptr;
    }
    CString Line() const
    {
        return "/NOBRAK=\"" + P("tmp/Nobrak.exe") + "\" /TRACE=0 /APP=Vandora /PROGFOLDER=\"" + P("prog") +
               "\" /LAUNCH=\"Velmora.exe\" /SWVERSION=010000 /LANG=ENU";
    }
    bool Ended() const { return m_app->m_pMainWnd == nullptr; }

    std::unique_ptr<zumo::test::ScopedEnv> m_bus;
    std::unique_ptr<CPellwickApp> m_app;
};

TEST_F(PellwickApp, TheManagerStartsWithTheWholeLineAndTheAnswerRestartsTheProgramOnce)
{
    Touch("tmp/Nobrak.exe");
    Touch("prog/Velmora.exe");
    zumo::launch::ScopedLaunchRecorder launches;
    Start(Line());
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return launches.Records().size() == 1; }));
    const LaunchRecord nobrak = launches.Records()[0];
    EXPECT_EQ(nobrak.verb, "open");
    EXPECT_EQ(nobrak.file, P("tmp/Nobrak.exe"));
    EXPECT_EQ(nobrak.parameters, Line());
    EXPECT_TRUE(nobrak.directory.IsEmpty());
    EXPECT_EQ(View()->GetMessageText(), "Please do not close this application!");
    EXPECT_FALSE(View()->GetDlgItem(pellwick::IDC_CLOSE)->IsWindowEnabled());
    CString caption;
    m_app->m_pMainWnd->GetWindowText(caption);
    EXPECT_EQ(caption, "Nobrak - Pellwick");
    // Shown in the middle of the work area.
    CRect window;
    m_app->m_pMainWnd->GetWindowRect(&window);
    const CRect workArea = zumo::ScreenWorkArea();
    EXPECT_EQ(window.left, (workArea.Width() - window.Width()) / 2);
    EXPECT_EQ(window.top, (workArea.Height() - window.Height()) / 2);

    m_app->m_pMainWnd->PostMessage(UpdateReadyMessage(), 10203, 3);
    m_app->m_pMainWnd->PostMessage(NobrakCloseMessage(), 0, 0);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }));
    zumo::test::ProcessEvents(100);
    ASSERT_EQ(launches.Records().size(), 2u);
    const LaunchRecord restart = launches.Records()[1];
    EXPECT_EQ(restart.file, P("prog") + "\\Velmora.exe");
    EXPECT_EQ(restart.parameters, "/UPDATEREADY=010203|3|");
    EXPECT_EQ(restart.directory, P("prog"));
}

TEST_F(PellwickApp, TheManagersCloseAloneEndsWithoutARestart)
{
    Touch("tmp/Nobrak.exe");
    Touch("prog/Velmora.exe");
    zumo::launch::ScopedLaunchRecorder launches;
    Start(Line());
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return launches.Records().size() == 1; }));
    m_app->m_pMainWnd->PostMessage(NobrakCloseMessage(), 0, 0);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }));
    EXPECT_EQ(launches.Records().size(), 1u);
}

// A program to restart that is gone is not started; Pellwick ends all the same.
TEST_F(PellwickApp, AnAnswerForAMissingProgramEndsWithoutAStart)
{
    Touch("tmp/Nobrak.exe");
    zumo::launch::ScopedLaunchRecorder launches;
    Start(Line());
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return launches.Records().size() == 1; }));
    m_app->m_pMainWnd->PostMessage(UpdateReadyMessage(), 0, 0);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }));
    EXPECT_EQ(launches.Records().size(), 1u);
}

struct Language {
    WORD id;
    const char* name;
    const char* error;
};

class PellwickWindow : public PellwickApp, public ::testing::WithParamInterface<Language> {};

// Without the manager the text names it, Close is enabled and Pellwick waits until it is pressed.
TEST_P(PellwickWindow, AMissingManagerIsNamedAndCloseEndsAndTheFormFits)
{
    zumo::launch::ScopedLaunchRecorder launches;
    Start(Line(), GetParam().id);
    CPellwickView* view = View();
    ASSERT_NE(view, nullptr);
    const CString expected = CString(GetParam().error) + P("tmp/Nobrak.exe");
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return view->GetMessageText() == expected; }));
    EXPECT_TRUE(launches.Records().empty());
    EXPECT_EQ(view->GetDlgItemText(pellwick::IDC_MESSAGE), expected);
    EXPECT_TRUE(view->GetDlgItem(pellwick::IDC_CLOSE)->IsWindowEnabled());
    for (const std::string& problem : zumo::test::GeometryProblems(*view))
        ADD_FAILURE() << GetParam().name << ": " << problem;
    zumo::test::DialogScreenshot(*view, QStringLiteral("pellwick-%1").arg(GetParam().name));
    const zumo::test::DialogShot about{"pellwick-about", CAboutDlg::IDD, [] { return std::make_unique<CAboutDlg>(); },
                                       "About Pellwick", "Über Pellwick"};
    zumo::test::ExpectShot(about, GetParam().id, GetParam().name);

    zumo::test::ProcessEvents(100);
    EXPECT_FALSE(Ended());
    view->PostMessage(WM_COMMAND, pellwick::IDC_CLOSE, 0);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }));
    EXPECT_TRUE(launches.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, PellwickWindow,
    ::testing::Values(Language{LANG_ENGLISH, "english", "ERROR\r\n\r\nThe Nobrak can not be started:\r\n\r\n"},
                      Language{LANG_GERMAN, "german", "FEHLER\r\n\r\nDer Nobrak kann nicht gestartet werden:\r\n\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
