/*
 * Runs the start program inside the test process, from InitInstance to the end of its window.
 * Start-up reads Autorun.inf from a temporary stick folder and either hands a document to the
 * shell at once or shows the start screen, where one delay leads to the launch and a second to the
 * end. Launches and message boxes are read from recorders that must exist before the event they
 * catch. The end shows as a null main window pointer, which the tests wait for while they process
 * events.
 */
#include "companions/start/StartApp.h"
#include "companions/start/StartView.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CFrameWnd.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using zumo::launch::ScopedLaunchRecorder;
using zumo::test::ScopedEnv;

namespace {

class StartScreen : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because it provides the folder that Q builds its paths in.
        TempFolderFixture::SetUp();
        QDir().mkpath(Q("stick"));
        // Makes the program take the stick as its own folder, so it has to be set before the
        // application starts.
        m_module = std::make_unique<ScopedEnv>("ZUMO_MODULE_PATH", Q("stick/Start.exe"));
    }
    void TearDown() override
    {
        // Either pointer may be null: a test can drop the application itself, and the window is
        // gone once the program has ended. The window is destroyed while its application still
        // exists.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        TempFolderFixture::TearDown();
    }
    void Autorun(const char* lines)
    {
        Write("stick/Autorun.inf", QByteArray("[autorun]\r\nopen=Start.exe\r\n") + lines);
    }
    // Runs start-up; true when the start screen came up.
    bool Start()
    {
        m_app = std::make_unique<CStartApp>();
        return m_app->InitInstance();
    }
    CString Line(UINT id) const
    {
        CString text;
        // A control that is not there yields an empty text, so the comparison in the test fails
        // instead of a null pointer being used.
        if (CWnd* item = View()->GetDlgItem(static_cast<int>(id)))
            item->GetWindowText(text);
        return text;
    }
    bool LineVisible(UINT id) const { return View()->GetDlgItem(static_cast<int>(id))->IsWindowVisible(); }
    CStartView* View() const
    {
        auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
        // A dynamic_cast of a null pointer gives null, so this also holds after the main window
        // has gone.
        return frame ? dynamic_cast<CStartView*>(frame->GetActiveView()) : nullptr;
    }
    bool Ended() const { return m_app->m_pMainWnd == nullptr; }

    std::unique_ptr<ScopedEnv> m_module;
    std::unique_ptr<CStartApp> m_app;
};

TEST_F(StartScreen, ShowsTheLinesThenStartsTheMenuProgramAndEndsAfterTheDelays)
{
    Touch("stick/Menu/Menu.exe");
    Autorun("ZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe\r\nZUMO-PARAM=-start page1\r\nZUMO-INFO1=Our stick\r\n"
            "ZUMO-DELAY1=1\r\nZUMO-DELAY2=1\r\n");
    ScopedLaunchRecorder launches;
    // Started before start-up, so the time measured cannot be shorter than the first delay alone.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Start());
    ASSERT_NE(View(), nullptr);

    EXPECT_EQ(Line(CStartView::kStaticLabel), CString("USB Menu"));
    EXPECT_EQ(Line(CStartView::kStaticInfo1), CString("Our stick"));
    EXPECT_EQ(Line(CStartView::kStaticInfo2), CString("Please wait a moment"));
    CRect client;
    m_app->m_pMainWnd->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(480, 320));
    CString title;
    m_app->m_pMainWnd->GetWindowText(title);
    EXPECT_EQ(title, CString("Vandora - Start"));

    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return !launches.Records().empty(); }, 5000));
    EXPECT_GE(clock.elapsed(), 900); // the first delay (timers may fire a little early)
    const auto& launch = launches.Records().front();
    EXPECT_TRUE(zumo::path::SamePath(launch.file, P("stick/Menu/Menu.exe")));
    EXPECT_EQ(launch.parameters, CString("-start page1"));
    EXPECT_TRUE(zumo::path::SamePath(launch.directory, P("stick/Menu")));
    // The launch does not end the program: the window stays for the second delay, which is timed
    // from here.
    EXPECT_FALSE(Ended());

    const qint64 started = clock.elapsed();
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }, 5000));
    EXPECT_GE(clock.elapsed() - started, 900); // the second delay
    EXPECT_EQ(launches.Records().size(), 1u);
}

TEST_F(StartScreen, GermanDefaultsAndErrorWhenNothingCanBeStarted)
{
    ScopedEnv german("ZUMO_LANGUAGE", "GERMAN");
    // The stick holds no program or document, so neither the configured name nor a fallback can be
    // found.
    Autorun("ZUMO-EXE=Missing.exe\r\nZUMO-DELAY1=1\r\nZUMO-DELAY2=1\r\n");
    ScopedLaunchRecorder launches;
    zumo::MessageBoxInterceptor boxes;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Line(CStartView::kStaticLabel), CString("USB Menu"));
    EXPECT_EQ(Line(CStartView::kStaticInfo1), CString("Das Vandora wird gestartet"));
    EXPECT_EQ(Line(CStartView::kStaticInfo2), CString("Bitte warten Sie einen Moment"));

    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }, 6000));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The text names the standard Menu.exe, not the configured Missing.exe.
    EXPECT_EQ(boxes.Calls()[0].text,
              CString("FEHLER:\r\n\r\nDie Menu-Applikation \"Menu.exe\" kann nicht gestartet werden."));
    EXPECT_TRUE(launches.Records().empty());
}

TEST_F(StartScreen, AStartDocumentGoesToTheShellWithoutAWindow)
{
    Touch("stick/menu/index.htm");
    Autorun("ZUMO-DOC=menu\\index.htm\r\n");
    ScopedLaunchRecorder launches;
    // FALSE from InitInstance ends an application before its message loop. The launch must
    // therefore have happened by now, and the test checks it without waiting.
    EXPECT_FALSE(Start());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_TRUE(zumo::path::SamePath(launches.Records()[0].file, P("stick/menu/index.htm")));
    EXPECT_TRUE(zumo::path::SamePath(launches.Records()[0].directory, P("stick/menu")));
}

TEST_F(StartScreen, APictureOfTheRightSizeReplacesTheLines)
{
    // A picture of 497 × 340 is still accepted, one of 498 × 330 is not: its height lies between
    // two accepted ones, so the width alone rules it out. In 400 × 300 both sides are too small.
    struct Case {
        int width, height;
        bool shown;
    } cases[] = {{480, 320, true}, {497, 340, true}, {400, 300, false}, {498, 330, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Write("stick/splash.png", zumo::test::Encoded(zumo::test::Canvas(c.width, c.height), "PNG"));
        Autorun("ZUMO-IMAGE=%CURRENTDIR%\\splash.png\r\n");
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_app->ImageShown(), c.shown);
        EXPECT_EQ(LineVisible(CStartView::kStaticInfo1), !c.shown);
        // Closed before the first delay runs out; with no program on the stick the run would
        // otherwise go on to the error box.
        m_app->m_pMainWnd->DestroyWindow();
        // Start builds the new application before the assignment deletes the old one, so without
        // this reset two would exist for a moment.
        m_app.reset();
    }
}

TEST_F(StartScreen, ClosingBeforeTheFirstDelayStartsNothing)
{
    Touch("stick/Menu.exe");
    Autorun("ZUMO-DELAY1=1\r\n");
    ScopedLaunchRecorder launches;
    ASSERT_TRUE(Start());
    // Well below the first delay of one second, so the timer is still pending when the window
    // closes.
    zumo::test::ProcessEvents(100);
    m_app->m_pMainWnd->SendMessage(WM_CLOSE);
    EXPECT_TRUE(Ended());
    // Together with the 100 ms before, this goes past the one-second delay; a timer that had
    // survived the window would have launched Menu.exe by now.
    zumo::test::ProcessEvents(1500);
    EXPECT_TRUE(launches.Records().empty());
}

} // namespace
