// The main frame: its start-up pieces, the tool programs' answers and the closing start of the web
// message tool.
#include "VelmoraAppFixture.h"

#include "velmora/app/CAboutDlg.h"
#include "velmora/app/RegisteredMessages.h"

#include "velmora/dialogs/CProjectNewDlg.h"

#include "velmora/shell/ProductSettings.h"

#include "foundation/FileHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/FrameActions.h"
#include "platform/ui/ProcessBus.h"
#include "platform/ui/StringTable.h"

#include "support/BusTool.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using zumo::MessageBoxInterceptor;
using zumo::launch::ScopedLaunchRecorder;

// Adds both sides of the exchange with the web message tool to the application fixture.
// FetchSoftwareInfo makes the frame choose and remember a save path, WriteSoftwareInfo puts an
// answer there in the tool's format, and WM_SWINFO_XML_READY then tells the frame to read it.
class CMainFrameTest : public zumo::test::VelmoraAppFixture {
protected:
    // Runs command 365 (under the caller's launch recorder); the path the web message tool is told to save.
    // The file of an earlier case is removed.
    CString FetchSoftwareInfo()
    {
        // SendMessage returns after the command has run, so the frame already knows its path on
        // the next line.
        Frame().SendMessage(WM_COMMAND, ID_FETCH_SOFTWARE_INFO);
        const CString saved = Frame().GetSavedInfoPath();
        // Without this, a case that expects a missing file could read the answer of an earlier
        // one.
        if (FileExists(saved))
            DeleteFileChecked(saved);
        return saved;
    }

    // Writes the same format the tool saves: the readable marker followed by the scrambled page.
    // The function returns void because ASSERT_TRUE needs that.
    static void WriteSoftwareInfo(const CString& path, const CString& page)
    {
        // Scrambling changes the text in place, so it works on a copy and the caller's page stays
        // as it was.
        CString text = page;
        ScrambleTextChars(text);
        // The marker is added after the scrambling, because it has to stay readable.
        CString file = CString(SCRAMBLED_TEXT_MARKER) + text;
        ASSERT_TRUE(WriteTextFile(path, file));
    }
};

TEST_F(CMainFrameTest, FetchingTheSoftwareInformationStartsTheWebMessageToolWithTheSavePath)
{
    for (const char* language : {"ENGLISH", "GERMAN"}) {
        State().SetUiLanguage(CString(language));
        ScopedLaunchRecorder launches;
        const CString saved = FetchSoftwareInfo();
        // Either separator is accepted before the file name.
        EXPECT_TRUE(saved.toQString().endsWith("ZUMO\\zumo-swinfo.tmp") ||
                    saved.toQString().endsWith("ZUMO/zumo-swinfo.tmp"))
            << saved.toQString().toStdString();
        ASSERT_EQ(launches.Records().size(), 1u);
        const auto& start = launches.Records().front();
        EXPECT_EQ(start.verb, CString(u"open"));
        EXPECT_EQ(start.file, State().m_strProgramFolder + "\\Yalmer.exe");
        // The tool always gets /LANG=DE here; the site follows the interface language.
        const CString site =
            language[0] == 'G' ? DefaultProductSettings().webSiteGerman : DefaultProductSettings().webSiteEnglish;
        // The expected line starts with a blank, and the save path is quoted so that a folder name
        // with blanks stays one argument.
        EXPECT_EQ(start.parameters, " /SERVER=" + site + " /LANG=DE /SAVE=\"" + saved + "\"");
        EXPECT_TRUE(start.directory.IsEmpty());
    }
}

// The frame compares the version in the saved file with the program's own, 100302. An equal or
// older one is quiet, and a newer one shows one message box.
TEST_F(CMainFrameTest, ANewerPublishedVersionWarnsOnce)
{
    State().m_strVersionText = "100302";
    ScopedLaunchRecorder launches;
    // One fetch is enough: the frame keeps the path, and each case writes its own page there.
    const CString saved = FetchSoftwareInfo();
    struct Case {
        const char* webVersion;
        bool warns;
    };
    // The text is read as a number from its leading digits: "100400beta" counts as 100400 and
    // warns, while "abc" has none and stays quiet.
    for (const Case c : {Case{"100301", false}, Case{"100302", false}, Case{"100303", true}, Case{"abc", false},
                         Case{"100400beta", true}}) {
        WriteSoftwareInfo(saved, CString("<html><VERSION>") + c.webVersion + "</VERSION></html>");
        MessageBoxInterceptor boxes;
        // wParam is 100303 in every case, also in those that must not warn, so the decision has to
        // come from the file.
        Frame().SendMessage(WM_SWINFO_XML_READY, 100303, 0);
        ASSERT_EQ(boxes.Calls().size(), c.warns ? 1u : 0u) << c.webVersion;
        if (c.warns) {
            EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_NEWER_VERSION));
        }
        // The text is stored as it was read, even if it is older or not a number.
        EXPECT_EQ(State().m_strWebVersion, CString(c.webVersion));
    }
}

// Reads a stored sample file instead of one made by WriteSoftwareInfo, so the reading does not
// rest on this test's own scrambling.
TEST_F(CMainFrameTest, TheSavedFileOfTheWebMessageToolIsReadScrambled)
{
    State().m_strVersionText = "100302";
    ScopedLaunchRecorder launches;
    // The fetch comes first because the frame reads nothing until it has a save path.
    const CString saved = FetchSoftwareInfo();
    ASSERT_TRUE(CopyFileOver(CString(zumo::test::DataPath("velmora/app/swinfo-newer.tmp")), saved));
    MessageBoxInterceptor boxes;
    // The message carries no version this time; 100303 below comes from the file.
    Frame().SendMessage(WM_SWINFO_XML_READY, 0, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_NEWER_VERSION));
    EXPECT_EQ(Frame().GetWebVersion(), CString(u"100303"));
    EXPECT_EQ(Frame().GetMessageKinds(), CString(u"UPGRADE|UPDATE|MESSAGE"));
}

// Sends the answer three times, in states that have nothing usable to read: before the fetch, with
// the file missing, and with a page without a version.
TEST_F(CMainFrameTest, AnAnswerIsIgnoredBeforeTheFetchAndWithoutAReadableVersion)
{
    State().m_strVersionText = "100302";
    MessageBoxInterceptor boxes;
    // Another instance's answer before this one asked: no path, nothing read.
    Frame().SendMessage(WM_SWINFO_XML_READY, 0, 0);
    ScopedLaunchRecorder launches;
    const CString saved = FetchSoftwareInfo();
    // Asked, but the file is missing; then a file without a VERSION tag.
    Frame().SendMessage(WM_SWINFO_XML_READY, 0, 0);
    WriteSoftwareInfo(saved, CString(u"<html><KEYS>UPDATE</KEYS></html>"));
    Frame().SendMessage(WM_SWINFO_XML_READY, 0, 0);
    // Checked once at the end, because none of the three answers may leave a box or a version
    // behind.
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(State().m_strWebVersion.IsEmpty());
}

// Each case closes a frame of its own and looks at what that starts. An empty language counts as
// English, and with the flag off nothing may start, so the last case has no site.
TEST_F(CMainFrameTest, ClosingStartsTheClosingMessageWhileItsFlagIsSet)
{
    const CString english = DefaultProductSettings().webSiteEnglish;
    const CString german = DefaultProductSettings().webSiteGerman;
    struct Case {
        const char* language;
        bool closingMessage;
        CString site;
        const char* lang;
    };
    for (const Case& c : {Case{"ENGLISH", true, english, "ENU"}, Case{"GERMAN", true, german, "GER"},
                          Case{"", true, english, "ENU"}, Case{"ENGLISH", false, CString(), ""}}) {
        State().SetUiLanguage(CString(c.language));
        State().m_bClosingMessage = c.closingMessage;
        // The round before has closed its frame, so the pointer is cleared and Frame() provides a
        // new one. Language and flag are set before that.
        m_frame = nullptr;
        Frame();
        // Placed after the frame is made, so that a launch during its creation would not be
        // counted.
        ScopedLaunchRecorder launches;
        m_frame->SendMessage(WM_CLOSE);
        // WM_CLOSE has destroyed the frame, so both pointers to it are cleared before anything can
        // use them again.
        m_frame = nullptr;
        m_app->m_pMainWnd = nullptr;
        // Without a launch there is no record to look at, so the case ends here.
        if (!c.closingMessage) {
            EXPECT_TRUE(launches.Records().empty());
            continue;
        }
        ASSERT_EQ(launches.Records().size(), 1u) << c.language;
        const auto& start = launches.Records().front();
        EXPECT_EQ(start.file, State().m_strProgramFolder + "\\Yalmer.exe");
        // Here LANG follows the interface language, unlike the fixed DE of the fetch: German gives
        // " /LANG=GER", which the tool takes as German for its leading G.
        EXPECT_EQ(start.parameters,
                  CString(" /SERVER=") + c.site + " /LANG=" + c.lang + " /KEYS=UPGRADE|UPDATE|MESSAGE");
    }
}

TEST_F(CMainFrameTest, ToolbarAndMenuShowThePicturesAtBothSizes)
{
    Frame().UpdateCommandUIs();
    // findChildren searches all levels, so items in submenus are found too. The word "template" is
    // needed because the type of widget is a template parameter of this lambda.
    auto find = [&](auto* widget, UINT id) -> QAction* {
        for (QAction* action : widget->template findChildren<QAction*>())
            if (zumo::CommandOfAction(action) == id)
                return action;
        return nullptr;
    };
    QToolBar* bar = Frame().GetToolBar().ToolBarWidget();
    QMenuBar* menu = Frame().MainWindow()->menuBar();
    for (UINT id : {ID_PROJECT_NEW, ID_PROJECT_TEST, ID_APP_ABOUT}) {
        QAction* button = find(bar, id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->icon().pixmap(QSize(16, 15), 1.0).size(), QSize(16, 15)) << id;
        // At a pixel ratio of 2 the same place needs 32 x 30 real pixels. QIcon does not enlarge a
        // smaller pixmap, so this fails if the icon has just the 16 x 15 picture.
        EXPECT_EQ(button->icon().pixmap(QSize(16, 15), 2.0).size(), QSize(32, 30)) << id;
        QAction* item = find(menu, id);
        ASSERT_NE(item, nullptr) << id;
        // Compared as images because QPixmap offers no comparison of its contents.
        EXPECT_EQ(item->icon().pixmap(QSize(16, 15), 2.0).toImage(),
                  button->icon().pixmap(QSize(16, 15), 2.0).toImage())
            << id;
    }
    // A command without a toolbar button has no picture in the menu.
    QAction* close = find(menu, ID_PROJECT_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->icon().isNull());
}

// The top bit of the 16-bit wParam is the error flag and the lower 15 bits are the count: 0x8005
// is an error with count 5, 0x0005 the same count without one, and 0xFFFF an error with the
// largest count, 0x7FFF. lParam passes on the job number.
TEST_F(CMainFrameTest, CopyJobAnswerIsSplitIntoErrorFlagCountAndJob)
{
    Frame().SendMessage(WM_JOSTAL_READY, 0x8005, 1002);
    Frame().SendMessage(WM_JOSTAL_READY, 0x0005, 1004);
    Frame().SendMessage(WM_JOSTAL_READY, 0xFFFF, 7);
    EXPECT_EQ(m_app->copyJobs,
              (std::vector<zumo::test::CopyJobReport>{{true, 5, 1002}, {false, 5, 1004}, {true, 0x7FFF, 7}}));
}

TEST_F(CMainFrameTest, TemplateAnswerRaisesAMinimisedFrameBeforeTheImportAsks)
{
    Frame().ShowWindow(SW_MINIMIZE);
    // Minimising can take effect later, so the test waits for it; otherwise the raising below
    // would prove nothing.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Frame().GetWidget()->isMinimized(); }));
    zumo::DialogInterceptor dialogs; // the import's new-project dialog is cancelled
    Frame().SendMessage(WM_TAMBLO_READY, 0, 0);
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return !Frame().GetWidget()->isMinimized(); }));
    EXPECT_TRUE(Frame().IsWindowVisible());
    // The answer leads to exactly one dialog, the one for a new project.
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().dialogId, CProjectNewDlg::IDD);
}

TEST_F(CMainFrameTest, UpdateFinishedIsShownOnceAndOnlyAfterAnUpdate)
{
    MessageBoxInterceptor boxes;
    Frame().SendMessage(WM_COMMAND, ID_UPDATE_FINISHED);
    EXPECT_TRUE(boxes.Calls().empty());
    // Set by hand in place of a real update. The first command shows the message and clears the
    // flag, so the second one finds nothing to report.
    m_app->m_bUpdateReady = true;
    Frame().SendMessage(WM_COMMAND, ID_UPDATE_FINISHED);
    Frame().SendMessage(WM_COMMAND, ID_UPDATE_FINISHED);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_UPDATE_FINISHED));
    EXPECT_FALSE(m_app->m_bUpdateReady);
}

// An about box that runs a piece of the test once it is on the screen, then closes.
class AboutBoxWithScript : public CAboutDlg {
public:
    AboutBoxWithScript(std::function<void()> script) : CAboutDlg(CString(u"1.0")), m_script(std::move(script)) {}

protected:
    void OnFirstPaint() override
    {
        // The base class finishes its own first painting, then the script runs inside the modal
        // loop. EndDialog comes last and makes DoModal return IDOK.
        CAboutDlg::OnFirstPaint();
        m_script();
        EndDialog(IDOK);
    }

private:
    std::function<void()> m_script;
};

// An answer from another program reaches the bus while the about box is open. It has to wait there
// without showing its own box, and be handled when the dialog has closed.
TEST_F(CMainFrameTest, AnAnswerThatArrivesUnderAModalDialogIsHandledAfterItCloses)
{
    State().m_strVersionText = "100302";
    ScopedLaunchRecorder launches;
    const CString saved = FetchSoftwareInfo();
    ASSERT_TRUE(CopyFileOver(CString(zumo::test::DataPath("velmora/app/swinfo-newer.tmp")), saved));
    // The answer below comes from another process, so it can arrive only if this program has
    // joined the bus.
    ASSERT_TRUE(zumo::bus::IsProcessBusJoined());

    MessageBoxInterceptor boxes;
    // Starts with a value that the check for 0 below refuses, so the test also fails if the script
    // did not run.
    std::size_t boxesUnderDialog = 99;
    int pendingUnderDialog = 0;
    // The script holds references to the variables above, which are declared earlier and so
    // outlive the dialog.
    AboutBoxWithScript about([&] {
        // The web message tool's answer, from another program, while the dialog is open.
        EXPECT_EQ(zumo::test::RunBusTool({"send", "ZUMO-SWINFO_XML_READY", "100303", "0"}), QByteArray("1\n"));
        EXPECT_TRUE(zumo::test::ProcessEventsUntil([] { return zumo::bus::PendingMessageCount() == 1; }));
        // Both numbers are taken while the dialog is open and compared after it closes, when the
        // values themselves may have changed.
        pendingUnderDialog = zumo::bus::PendingMessageCount();
        boxesUnderDialog = boxes.Calls().size();
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(pendingUnderDialog, 1);
    EXPECT_EQ(boxesUnderDialog, 0u);
    // The waiting answer is delivered through the event loop once no modal dialog is open, so
    // events are processed until its box appears.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return boxes.Calls().size() == 1; }));
    EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_NEWER_VERSION));
}

} // namespace
