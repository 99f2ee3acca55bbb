// The update manager's window in process against a local update server: each road of the run from
// the first paint to its end, the announcements on the bus, and the window and error dialog in both
// languages.
#include "UpdateServer.h"

#include "tools/nobrak/CErrDlg.h"
#include "tools/nobrak/CNobrakApp.h"
#include "tools/nobrak/CNobrakView.h"
#include "tools/nobrak/NobrakTexts.h"

#include "platform/core/CommandLine.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/BusRecorder.h"
#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What one run said on the bus, condensed by Heard(): ready, version and files come from
// ZUMO_UPDATE_READY, closed from NOBRAK_CLOSE. The two are independent, since a run may close
// without announcing a result.
struct Announcement {
    bool ready = false;
    WPARAM version = 0;
    LPARAM files = 0;
    bool closed = false;
};

// Gives each test its own temporary, program, override and bus folders, a local server and a bus
// recorder. A test first describes the update on m_server, then calls Start, lets events run and
// looks at the window, the files and Heard(). Text() and Ended() use m_app without a check, so
// they need a Start before them.
class NobrakRun : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        QDir().mkpath(Q("temp"));
        QFile::setPermissions(Q("temp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir().mkpath(Q("prog"));
        m_env.push_back(std::make_unique<zumo::test::ScopedEnv>("ZUMO_OVERRIDE_DIR", Q("override")));
        m_env.push_back(std::make_unique<zumo::test::ScopedEnv>("ZUMO_TEMP_DIR", Q("temp")));
        m_env.push_back(std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus")));
        SetLanguage(LANG_ENGLISH);
        // Created after ZUMO_BUS_DIR is set, because the folder to listen in is asked for at this
        // moment.
        m_bus = std::make_unique<zumo::test::BusRecorder>(zumo::bus::BusFolder());
    }
    void TearDown() override
    {
        m_server.Release(1000); // a held download ends before the engine waits for it
        // A run that ended by itself has no main window any more; one that waits at Close, or was
        // left by a failed assertion, still has to be taken down before its application object.
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
        m_bus.reset();
        m_language.reset();
        m_env.clear();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    // The environment variable and the resource language are changed together. Call it before
    // Start, so the window is built with the chosen texts.
    void SetLanguage(WORD language)
    {
        m_language =
            std::make_unique<zumo::test::ScopedEnv>("ZUMO_LANGUAGE", language == LANG_GERMAN ? "GERMAN" : "ENGLISH");
        zumo::SetResourceLanguage(language);
    }
    // Starts Nobrak as the update launcher would for an installed version.
    void Start(const char* installedVersion, const QString& area = QString())
    {
        // Without an area the downloads come from the local server; a test passes its own address
        // to reach a place where nobody answers.
        std::vector<CString> arguments = {CString(u"/WEBURL=https://www.example"),
                                          CString("/DOWNLOADURL=" + (area.isEmpty() ? m_server.Base() : area)),
                                          CString(u"/APP=Vandora"),
                                          CString("/PROGFOLDER=" + Q("prog")),
                                          CString(u"/SWVERSION=") + installedVersion,
                                          CString(u"/LANG=ENU")};
        m_app = std::make_unique<CNobrakApp>();
        // A failed assertion here leaves just this helper, not the calling test, which goes on
        // with its next line.
        ASSERT_TRUE(m_app->StartUp(arguments, zumo::cmdline::JoinCommandLine(arguments)));
    }
    // Null before a start, after the window has gone, or when the frame's active view is another
    // kind, so a test that uses the result directly must know that the window is still there.
    CNobrakView* View() const
    {
        auto* frame = m_app ? dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd) : nullptr;
        return frame ? dynamic_cast<CNobrakView*>(frame->GetActiveView()) : nullptr;
    }
    bool Ended() const { return !m_app->m_pMainWnd; }
    // Runs until Nobrak has ended or its Close button waits.
    bool RunToTheEnd()
    {
        // Ended() is asked first because View() is null once the window has gone. True covers both
        // outcomes, so the tests check Ended() afterwards to tell them apart; false means that
        // neither came within 20 seconds.
        return zumo::test::ProcessEventsUntil([&] { return Ended() || View()->IsCloseShown(); }, 20000);
    }
    Announcement Heard(int waitMs = 300)
    {
        // 100 is far above the two announcements expected of a run, so the wait uses up its time
        // and a late or doubled message is still caught.
        m_bus->WaitFor(100, waitMs);
        Announcement heard;
        for (const zumo::bus::BusMessage& message : m_bus->Messages()) {
            if (message.name == "ZUMO_UPDATE_READY") {
                EXPECT_FALSE(heard.ready) << "announced twice";
                // Carries closed over from before, so the result is the same whichever of the two
                // messages came first.
                heard = {true, message.wParam, message.lParam, heard.closed};
            } else if (message.name == "NOBRAK_CLOSE") {
                heard.closed = true;
            }
        }
        return heard;
    }
    // Looks the text up in the running application's own table, so an expectation follows the
    // language in use.
    CString Text(int number) const
    {
        CString text;
        m_app->m_messages.LookupMessageText(text, number);
        return text;
    }
    // Version 10203 with four files, two of which already lie in the program folder with old
    // content. An installation thus has to replace Velmora.exe and Nobrak.exe and to add a.txt and
    // b.txt.
    void ServeFourFiles()
    {
        m_server.SetDescription("10203", "Velmora.exe|Nobrak.exe|a.txt|b.txt|");
        for (const char* name : {"Velmora.exe", "Nobrak.exe", "a.txt", "b.txt"})
            m_server.SetFile(name, QByteArray("new ") + name);
        for (const char* name : {"Velmora.exe", "Nobrak.exe"})
            Touch(QString("prog/") + name, QByteArray("old ") + name);
    }

    // Declared before the application, so on destruction the server outlives it, even if TearDown
    // did not get as far as resetting m_app.
    nobrak::test::UpdateServer m_server;
    std::vector<std::unique_ptr<zumo::test::ScopedEnv>> m_env;
    std::unique_ptr<zumo::test::ScopedEnv> m_language;
    std::unique_ptr<zumo::test::BusRecorder> m_bus;
    std::unique_ptr<CNobrakApp> m_app;
};

TEST_F(NobrakRun, ANewerVersionIsDownloadedInstalledAnnouncedAndNobrakEnds)
{
    ServeFourFiles();
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDOK);
    // 9999 against 10203 also pins down a comparison by number: compared as text, "9999" would
    // come after "10203" and no update would be found.
    Start("9999");
    ASSERT_TRUE(RunToTheEnd());
    // RunToTheEnd is also satisfied by a waiting Close button, so the real end needs its own
    // check.
    ASSERT_TRUE(Ended()) << "the Close button waits";
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, Text(nobrak::kMsgCloseProgramsQuestion));
    EXPECT_EQ(boxes.Last().Buttons(), (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(boxes.Last().caption, "Nobrak-V3");
    for (const char* name : {"Velmora.exe", "Nobrak.exe", "a.txt", "b.txt"}) {
        EXPECT_EQ(Read(QString("prog/") + name), QByteArray("new ") + name);
        // The downloaded copies are expected to remain in the temporary folder after the
        // installation.
        EXPECT_TRUE(QFileInfo::exists(Q("temp/ZUMO/VDR1/") + name));
    }
    const Announcement heard = Heard();
    EXPECT_TRUE(heard.ready);
    EXPECT_EQ(heard.version, WPARAM(10203));
    EXPECT_EQ(heard.files, LPARAM(4));
    EXPECT_TRUE(heard.closed);
}

TEST_F(NobrakRun, TheStatusAndTheBarFollowEachStepOfTheRun)
{
    ServeFourFiles();
    // Every download now waits for a Release, which lets the test look at the window between two
    // files. The description is not held.
    m_server.HoldDownloads();
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDOK);
    Start("9999");
    CNobrakView* view = View();
    // Read straight after Start, before the test has let any events run.
    EXPECT_EQ(view->GetProgress(), 4);
    // The first download waits at the server: the description is read and the question answered.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return m_server.Requests().size() == 2; }, 10000));
    // The server may have seen the second request before the window has handled what belongs to
    // it, so a few more events are let through before the texts are compared.
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(view->GetSwInfoText(), "Vandora");
    EXPECT_EQ(view->GetStatusText(), Text(nobrak::kMsgDownloading));
    EXPECT_EQ(view->GetProgress(), 8);
    // The bar's values after the first, second and third finished file. From 27 on a file adds 24:
    // 27 + 24 = 51 and 51 + 24 = 75.
    for (int expected : {27, 51, 75}) {
        m_server.Release(1);
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return view->GetProgress() == expected; }, 10000))
            << expected << ", now " << view->GetProgress();
        EXPECT_FALSE(Ended());
        EXPECT_EQ(Read("prog/Velmora.exe"), "old Velmora.exe"); // nothing is installed before the end
    }
    // The fourth file is the last one. Its arrival starts the installation, which changes the
    // program folder and ends the run.
    m_server.Release(1);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }, 10000));
    EXPECT_EQ(Read("prog/Velmora.exe"), "new Velmora.exe");
    EXPECT_TRUE(Heard().ready);
}

TEST_F(NobrakRun, NoNewerVersionOrNoFileWaitsAtCloseWhichAnnouncesAndEnds)
{
    // Both cases stop at the Close button for different reasons: an equal version, and a newer one
    // with an empty file list. In the second the announced version is 70000 - 65536 = 4464.
    const struct {
        const char* installed;
        const char* offered;
        const char* files;
        WPARAM version;
        LPARAM count;
    } cases[] = {
        {"10203", "10203", "a.txt|", 10203, 1},
        {"100", "70000", "|", 70000 & 0xFFFF, 0}, // newer, but no file; the version travels cut to 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        m_server.SetDescription(c.offered, c.files);
        // A fresh recorder for each case, or the previous case's announcement would be counted
        // again and reported as announced twice.
        m_bus = std::make_unique<zumo::test::BusRecorder>(zumo::bus::BusFolder());
        zumo::MessageBoxInterceptor boxes;
        Start(c.installed);
        ASSERT_TRUE(RunToTheEnd());
        ASSERT_FALSE(Ended());
        CNobrakView* view = View();
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(view->GetStatusText(), Text(nobrak::kMsgNoUpdate));
        EXPECT_EQ(view->GetSwInfoText(), "Vandora");
        EXPECT_EQ(view->GetProgress(), 100);
        // Nothing may be announced while the button waits; the click below is what sends the
        // result.
        EXPECT_FALSE(Heard(100).ready);

        // The same command a click on Close sends. The announcement carries the offered version
        // and the file count, although nothing was downloaded.
        view->SendMessage(WM_COMMAND, nobrak::IDC_CLOSE, 0);
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }));
        const Announcement heard = Heard();
        EXPECT_TRUE(heard.ready);
        EXPECT_EQ(heard.version, c.version);
        EXPECT_EQ(heard.files, c.count);
        EXPECT_TRUE(heard.closed);
        // Start builds the new application before it lets go of the old one, so without this reset
        // two would exist at once in the next case.
        m_app.reset();
    }
}

TEST_F(NobrakRun, AFailedFetchSaysWhetherAServerAnsweredAnnouncesZeroAndEnds)
{
    // The server is running but has been given no description, so it answers with an error; at the
    // other address no connection comes about. The two must lead to different messages.
    const struct {
        QString area;
        int message;
    } cases[] = {
        {m_server.Base(), nobrak::kMsgNoServer},           // 404: no description
        {"http://127.0.0.1:1/up", nobrak::kMsgNoInternet}, // nobody listens
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        m_bus = std::make_unique<zumo::test::BusRecorder>(zumo::bus::BusFolder());
        zumo::MessageBoxInterceptor boxes;
        Start("100", c.area);
        ASSERT_TRUE(RunToTheEnd());
        EXPECT_TRUE(Ended());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, Text(c.message));
        // Even a failed fetch is announced as ready, with version and file count both zero, and
        // the run then ends by itself without waiting at Close.
        const Announcement heard = Heard();
        EXPECT_TRUE(heard.ready);
        EXPECT_EQ(heard.version, WPARAM(0));
        EXPECT_EQ(heard.files, LPARAM(0));
        EXPECT_TRUE(heard.closed);
        m_app.reset();
    }
}

TEST_F(NobrakRun, CancelOnTheQuestionEndsWithoutAnAnnouncement)
{
    ServeFourFiles();
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDCANCEL);
    Start("9999");
    ASSERT_TRUE(RunToTheEnd());
    EXPECT_TRUE(Ended());
    // Here the missing ready message is the point: a listener hears of the end but gets no result,
    // unlike after a failed fetch, which announces zeros.
    const Announcement heard = Heard();
    EXPECT_FALSE(heard.ready);
    EXPECT_TRUE(heard.closed);
    EXPECT_EQ(Read("prog/Velmora.exe"), "old Velmora.exe");
    // The one request is the description; the question comes before the first download.
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

// Installation is all or nothing as far as the downloads go: one file that cannot be had, or one
// name that is refused, leaves the program folder untouched.
TEST_F(NobrakRun, AFailedOrRefusedDownloadInstallsNothingAndWaitsAtClose)
{
    // In the first case the missing file stands in the middle, after one that can be downloaded,
    // so a finished Velmora.exe must still not be installed. In the second the name leads out of
    // its folder, and the server could serve Nobrak.exe.
    const struct {
        const char* files;
        const char* refused;
    } cases[] = {
        {"Velmora.exe|missing.dll|Nobrak.exe|", nullptr},
        {"Velmora.exe|../Nobrak.exe|", "../Nobrak.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files);
        ServeFourFiles();
        // Has to follow ServeFourFiles, which sets a description of its own; the files it put on
        // the server stay available.
        m_server.SetDescription("10203", c.files);
        m_bus = std::make_unique<zumo::test::BusRecorder>(zumo::bus::BusFolder());
        zumo::MessageBoxInterceptor boxes;
        boxes.Answer(IDOK);
        Start("9999");
        ASSERT_TRUE(RunToTheEnd());
        ASSERT_FALSE(Ended());
        EXPECT_EQ(View()->GetStatusText(), Text(nobrak::kMsgDownloadFailedStatus));
        // The first box is the question answered with OK, the second the failure.
        ASSERT_EQ(boxes.Count(), 2);
        const QString box = boxes.Last().text.toQString();
        EXPECT_TRUE(box.startsWith(Text(nobrak::kMsgDownloadFailedBox).toQString()));
        if (c.refused) {
            // Refused names come last in the box, one to a line under their heading. The first
            // case has none and skips this check.
            EXPECT_TRUE(box.endsWith(Text(nobrak::kMsgRefusedNames).toQString() + "\n" + c.refused + "\n"))
                << box.toStdString();
        }
        EXPECT_EQ(Read("prog/Velmora.exe"), "old Velmora.exe");
        EXPECT_EQ(Read("prog/Nobrak.exe"), "old Nobrak.exe");
        // The two places where "../Nobrak.exe" would land if it were followed: beside the program
        // folder, and beside VDR1 in the temporary folder.
        EXPECT_FALSE(QFileInfo::exists(Q("Nobrak.exe")));
        EXPECT_FALSE(QFileInfo::exists(Q("temp/ZUMO/Nobrak.exe")));
        EXPECT_FALSE(Heard(100).ready);
        // The run waits at Close, so the window is still open and must go before the application
        // object and the next case.
        m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
}

TEST_F(NobrakRun, AFileThatCannotBeInstalledShowsTheErrorDialogAndItsHelpPage)
{
    ServeFourFiles();
    // Renaming and opening for writing are both made to fail for this one file, so neither way of
    // replacing it works.
    zumo::FaultInjector::Fail(zumo::FaultOp::Rename, P("prog/Nobrak.exe"));
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("prog/Nobrak.exe"));
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDOK);
    zumo::DialogInterceptor dialogs;
    // The script answers the modal dialog in the test's place: it asks for more information, then
    // cancels. Without the final press the dialog would not be closed by the script.
    dialogs.Script(CErrDlg::IDD).Press(nobrak::IDC_MORE_INFO).Press(IDCANCEL);
    // Records the opening of the help page, so the test can check what was to be launched and with
    // which verb.
    zumo::launch::ScopedLaunchRecorder launches;
    Start("9999");
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_FALSE(Ended());
    EXPECT_EQ(View()->GetStatusText(), Text(nobrak::kMsgInstallFailedStatus));
    EXPECT_EQ(View()->GetProgress(), 100);
    ASSERT_EQ(dialogs.Count(), 1);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, "open");
    EXPECT_EQ(launches.Records()[0].file, CErrDlg::kEnglishHelpPage);
    // An installation that fails at one file is not undone: Nobrak.exe stays old while Velmora.exe
    // is already new.
    EXPECT_EQ(Read("prog/Nobrak.exe"), "old Nobrak.exe");
    EXPECT_EQ(Read("prog/Velmora.exe"), "new Velmora.exe");
    // An entry is the folder, a backslash, the file name and a line break; the backslash is part
    // of the shown text even where the paths use slashes.
    EXPECT_EQ(View()->GetUpdate().m_strErrorList, P("prog") + "\\Nobrak.exe\n");
    EXPECT_FALSE(Heard(100).ready);
}

TEST_F(NobrakRun, WithoutATemporaryFolderTheRunStopsBeforeAnyDownload)
{
    ServeFourFiles();
    // Points the temporary folder at an ordinary file, beneath which no folder can be created.
    m_env.push_back(std::make_unique<zumo::test::ScopedEnv>("ZUMO_TEMP_DIR", Q("prog/Velmora.exe")));
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDOK);
    Start("9999");
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_FALSE(Ended());
    EXPECT_EQ(View()->GetStatusText(), Text(nobrak::kMsgNoTempFolderStatus));
    // The question still comes first, so the missing folder is noticed after the user's OK but
    // before a file is requested: the single request below is the description.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Last().text, Text(nobrak::kMsgNoTempFolderBox));
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

TEST_F(NobrakRun, ClosingTheWindowInAnyStateSaysOnlyNobrakClose)
{
    m_server.SetDescription("10203", "a.txt|");
    zumo::MessageBoxInterceptor boxes;
    Start("10203");
    // Closes the frame itself instead of pressing the Close button, straight after Start. The
    // button announces the result before it ends the run; this road must not.
    m_app->m_pMainWnd->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Ended(); }));
    const Announcement heard = Heard();
    EXPECT_FALSE(heard.ready);
    EXPECT_TRUE(heard.closed);
}

// One language of the parameterized test. The name also becomes part of the test's name and of the
// screenshot's, so it must keep to letters, digits and underscores.
struct Language {
    WORD id;
    const char* name;
    // Written out here and not looked up with Text(), so a wrong or missing translation shows up
    // as a difference.
    const char* status;
};

class NobrakWindow : public NobrakRun, public ::testing::WithParamInterface<Language> {};

TEST_P(NobrakWindow, TheFormAndTheErrorDialogFitInBothLanguages)
{
    // Replaces the English that SetUp chose, and must come before Start builds the window.
    SetLanguage(GetParam().id);
    m_server.SetDescription("10203", "a.txt|");
    zumo::MessageBoxInterceptor boxes;
    // Installed and offered versions are equal, so the run stops at the Close button without a
    // question and leaves a complete window to measure.
    Start("10203");
    ASSERT_TRUE(RunToTheEnd());
    CNobrakView* view = View();
    EXPECT_EQ(view->GetStatusText(), GetParam().status);
    // Every problem is reported as a failure of its own without ending the test, so one run lists
    // them all.
    for (const std::string& problem : zumo::test::GeometryProblems(*view))
        ADD_FAILURE() << GetParam().name << ": " << problem;
    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    const QImage shot = frame->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    zumo::test::KeepScreenshot(shot, QStringLiteral("nobrak-%1").arg(GetParam().name));

    // The dialog is made through a function, so it is created when the picture is taken and not
    // together with this description.
    zumo::test::DialogShot error{"nobrak-error", CErrDlg::IDD, [] { return std::make_unique<CErrDlg>(); }, "Error",
                                 "Fehler"};
    zumo::test::ExpectShot(error, GetParam().id, GetParam().name);
}

// The last argument names the tests after the language instead of numbering them.
INSTANTIATE_TEST_SUITE_P(BothLanguages, NobrakWindow,
                         ::testing::Values(Language{LANG_ENGLISH, "english", "No updates are available!"},
                                           Language{LANG_GERMAN, "german", "Zur Zeit sind keine Updates verfügbar !"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
