// The page commands: the test run, the enabling rules, deleting and choosing submenu pages, the
// start page's desktop and splash settings and the grid.
#include "VelmoraAppFixture.h"

#include "velmora/app/ProjectCommandTexts.h"

#include "velmora/dialogs/CDesktopDlg.h"
#include "velmora/dialogs/CGridDlg.h"
#include "velmora/dialogs/CMenuWindowDlg.h"
#include "velmora/dialogs/CSubmenuSelectDlg.h"

#include "foundation/Record.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;
using zumo::launch::ScopedLaunchRecorder;

// Runs the page commands from the menu down to their results in the state, on disk and in the
// launch records. SetUp gives a test its own project named Demo with an open start page. A test
// then queues the answers for dialogs and message boxes, sends WM_COMMAND to the frame and checks
// what changed. The answers must be queued before the command, because the command runs to its end
// inside SendMessage. Several tests load the page file into a second CMenuPage to tell a saved
// value from one that is only in memory.
class PageCommandsTest : public zumo::test::VelmoraAppFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the repository before the project that is created in
        // it; the root folder can only be read once that project is open.
        VelmoraAppFixture::SetUp();
        UseRepository();
        State().m_strProgramFolder = P("program");
        CreateEmptyProject("Demo");
        m_root = State().GetRootFolder();
    }

    // Counts the open page windows, the start page's own window included.
    std::size_t ChildCount() { return Frame().GetChildFrames().size(); }

    // Runs one update handler on a fresh CCmdUI. An empty optional equals neither true nor false,
    // so a handler that gave no answer would fail both kinds of expectation.
    static std::optional<bool> Enabled(void (CVelmoraApp::*update)(CCmdUI*), CVelmoraApp& app)
    {
        CCmdUI ui;
        (app.*update)(&ui);
        return ui.Enabled();
    }

    CString m_root;
};

// Saving comes before the check for the player, so the project is saved even when the run then
// fails because MENU.EXE is missing from the root folder.
TEST_F(PageCommandsTest, TheTestRunSavesAndStartsThePlayerOfTheProject)
{
    State().SetModified(true);
    {
        MessageBoxInterceptor boxes;
        ScopedLaunchRecorder launches;
        Frame().SendMessage(WM_COMMAND, ID_PROJECT_TEST);
        EXPECT_TRUE(launches.Records().empty());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_TRUE(boxes.Calls().front().text.toQString().contains((m_root + "\\MENU.EXE").toQString()));
        EXPECT_FALSE(State().IsModified()); // saved before the test
    }
    // Now the player exists, and the same command must start it from the root folder with the
    // start page's path as its parameter.
    Touch("repo/Demo/ROOT/MENU.EXE");
    ScopedLaunchRecorder launches;
    Frame().SendMessage(WM_COMMAND, ID_PROJECT_TEST);
    ASSERT_EQ(launches.Records().size(), 1u);
    const auto& launch = launches.Records().front();
    EXPECT_EQ(launch.verb, "open");
    EXPECT_EQ(launch.file, m_root + "\\MENU.EXE");
    EXPECT_EQ(launch.parameters, State().m_project.m_strStartPagePath);
    EXPECT_EQ(launch.directory, m_root);
}

TEST_F(PageCommandsTest, EntriesFollowTheStartPageFileAndTheOpenProject)
{
    EXPECT_EQ(Enabled(&CVelmoraApp::OnUpdateTestMenu, *m_app), true);
    EXPECT_EQ(Enabled(&CVelmoraApp::OnUpdateProjectOpen, *m_app), true);
    // The test entry depends on the file on disk and not only on the open project: removing it
    // disables the entry while the project is still open.
    QFile::remove(Q("repo/Demo/ROOT/RESOURCE/START.MENU"));
    EXPECT_EQ(Enabled(&CVelmoraApp::OnUpdateTestMenu, *m_app), false);
    m_app->OnCloseProject();
    EXPECT_EQ(Enabled(&CVelmoraApp::OnUpdateTestMenu, *m_app), false);
    EXPECT_EQ(Enabled(&CVelmoraApp::OnUpdateProjectOpen, *m_app), false);
}

// Covers a page with an open window and one whose window was closed before. Both files move to the
// recycle folder, both entries leave the menu document, and a window is closed only where there
// was one.
TEST_F(PageCommandsTest, DeletingASubmenuPageClosesItsWindowAndRecyclesItsFile)
{
    CString path;
    for (const char* name : {"OPEN", "CLOSED"})
        ASSERT_EQ(m_app->CreateSubmenuPage(CString(name), CString(u"START"), path), 1);
    // Saved first, so that both page files are on disk and can be moved.
    m_app->SaveProject();
    // CLOSED's window is closed; OPEN's stays open.
    for (CMDIChildWnd* child : Frame().GetChildFrames()) {
        CString title;
        child->GetWindowText(title);
        if (title.toQString().contains("CLOSED", Qt::CaseInsensitive))
            child->SendMessage(WM_CLOSE);
    }
    // Three windows were open; closing CLOSED leaves the start page and OPEN. The close is
    // finished by the event loop, so the test waits for the count.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return ChildCount() == 2; }));

    for (const char* name : {"open", "CLOSED"}) { // names compare without regard to case
        const std::size_t before = ChildCount();
        DialogInterceptor dialogs;
        dialogs.Script(CSubmenuSelectDlg::IDD)
            .Set(CSubmenuSelectDlg::kList, CString(name).MakeUpper())
            .Press(CSubmenuSelectDlg::kDelete);
        MessageBoxInterceptor boxes;
        boxes.Answer(IDYES); // NOTE 7
        // Reset in each round, so that the changed flag below comes from this deletion.
        State().SetModified(false);
        Frame().SendMessage(WM_COMMAND, ID_PAGE_SUBMENUS);
        ASSERT_EQ(dialogs.Count(), 1) << name;
        EXPECT_EQ(dialogs.Last().result, IDOK) << name;
        const QString upper = CString(name).MakeUpper().toQString();
        EXPECT_TRUE(QFile::exists(Q("repo/Demo/RECYCLE_BIN/" + upper + ".MENU"))) << name;
        EXPECT_FALSE(QFile::exists(Q("repo/Demo/ROOT/RESOURCE/" + upper + ".MENU"))) << name;
        EXPECT_EQ(State().m_menuDoc.m_SubmenuManager.FindIndex(CString(upper)), -1);
        EXPECT_TRUE(State().IsModified());
        // Deleting OPEN takes the count from 2 to 1; deleting CLOSED leaves it at 1.
        EXPECT_EQ(ChildCount(), upper == "OPEN" ? before - 1 : before) << name;
    }
    // With no submenu page left the command answers with a message box.
    MessageBoxInterceptor boxes;
    Frame().SendMessage(WM_COMMAND, ID_PAGE_SUBMENUS);
    ASSERT_EQ(boxes.Calls().size(), 1u); // none left: string 1361
}

TEST_F(PageCommandsTest, ATemplateChoiceNeedsTheFileOfThePage)
{
    CString path;
    for (const char* name : {"MODEL", "LOST"})
        ASSERT_EQ(m_app->CreateSubmenuPage(CString(name), CString(u"START"), path), 1);
    m_app->SaveProject();
    // The order matters: MODEL is chosen first with its file in place. LOST then has no file, so
    // its choice is refused and the template stays MODEL, which is why both rounds expect the same
    // paths.
    for (const char* name : {"MODEL", "LOST"}) {
        if (CString(name) == "LOST")
            QFile::remove(Q("repo/Demo/ROOT/RESOURCE/LOST.MENU"));
        DialogInterceptor dialogs;
        dialogs.Script(CSubmenuSelectDlg::IDD)
            .Set(CSubmenuSelectDlg::kList, name)
            .Press(CSubmenuSelectDlg::kUseAsTemplate);
        Frame().SendMessage(WM_COMMAND, ID_PAGE_SUBMENUS);
        EXPECT_EQ(m_app->m_strSubmenuTemplatePath, m_root + "\\RESOURCE\\MODEL.MENU") << name;
        // The project stores the path relative to the root folder, while the application holds the
        // full one.
        EXPECT_EQ(State().m_project.m_strSubmenuTemplate, "RESOURCE\\MODEL.MENU") << name;
    }
}

TEST_F(PageCommandsTest, DesktopAndSplashChangesMarkTheProjectUnsaved)
{
    State().SetModified(false);
    DialogInterceptor dialogs;
    dialogs.Script(CDesktopDlg::IDD).Set(CDesktopDlg::kEnable, "1").Press(IDOK);
    Frame().SendMessage(WM_COMMAND, ID_PAGE_DESKTOP);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_TRUE(State().m_pMainPage->m_bDesktopEnable);
    EXPECT_TRUE(State().IsModified());

    // Closing the start page's window then asks the save question.
    MessageBoxInterceptor boxes;
    boxes.Answer(IDYES);
    auto* doc = State().m_pMainPageDoc;
    ASSERT_NE(doc, nullptr);
    // True means that closing may go on; with the answer yes the project has been saved by then.
    EXPECT_TRUE(doc->SaveModified());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_FALSE(State().IsModified());
    // Read from the file into a separate page, so the setting is shown to be written and not just
    // held in memory.
    CMenuPage reread;
    ASSERT_TRUE(reread.Load(m_root + "\\RESOURCE\\START.MENU", m_root, nullptr));
    EXPECT_TRUE(reread.m_bDesktopEnable);
}

// A new title is taken at once, but a new width needs a yes. No comes first and must leave the old
// width of 650, so the yes that follows starts from the same state and ends at 700.
TEST_F(PageCommandsTest, AChangedMenuWindowSizeAsksAndReopensTheProject)
{
    {
        // The title alone is taken without a question.
        DialogInterceptor dialogs;
        dialogs.Script(CMenuWindowDlg::IDD).Set(CMenuWindowDlg::kTitle, "New title").Press(IDOK);
        MessageBoxInterceptor boxes;
        Frame().SendMessage(WM_COMMAND, ID_MENU_WINDOW_CHANGED);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_EQ(State().m_pMainPage->m_strTitle, "New title");
        EXPECT_TRUE(State().IsModified());
    }
    for (int answer : {IDNO, IDYES}) {
        DialogInterceptor dialogs;
        dialogs.Script(CMenuWindowDlg::IDD).Set(CMenuWindowDlg::kWidth, "700").Press(IDOK);
        MessageBoxInterceptor boxes;
        boxes.Answer(answer);
        Frame().SendMessage(WM_COMMAND, ID_MENU_WINDOW_CHANGED);
        ASSERT_GE(boxes.Calls().size(), 1u);
        EXPECT_TRUE(boxes.Calls().front().text.toQString().startsWith(LoadString(IDS_WINDOW_SIZE_CHANGED).toQString()));
        CString record;
        // The page is fetched through State() again after the command, because a yes closes and
        // reopens the project and an earlier pointer could be stale.
        State().m_pMainPage->WriteWindowRecord(record);
        EXPECT_EQ(GetRecordInt(record, CString(u"WIDTH"), 0), answer == IDYES ? 700 : 650);
        if (answer == IDYES) { // saved, closed and opened again with the new size
            EXPECT_NE(State().m_pMainPageDoc, nullptr);
            EXPECT_EQ(ChildCount(), 1u);
            CMenuPage reread;
            ASSERT_TRUE(reread.Load(m_root + "\\RESOURCE\\START.MENU", m_root, nullptr));
            reread.WriteWindowRecord(record);
            EXPECT_EQ(GetRecordInt(record, CString(u"WIDTH"), 0), 700);
            // The title from the first block was only in memory until now; the save before
            // reopening has to carry it into the file too.
            EXPECT_EQ(GetRecordString(record, CString(u"TITLE"), CString()), "New title");
        }
    }
}

TEST_F(PageCommandsTest, GridSettingsGoToTheProfileAndTheApplication)
{
    DialogInterceptor dialogs;
    dialogs.Script(CGridDlg::IDD).Set(CGridDlg::kSnap, "1").Set(CGridDlg::kStep, "15").Press(IDOK);
    Frame().SendMessage(WM_COMMAND, ID_EXTRAS_SETTINGS);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().result, IDOK);
    EXPECT_EQ(State().m_nUseGrid, 1);
    EXPECT_EQ(State().m_nGridSize, 15);
    // The value in memory is spoiled on purpose, so the 15 read next can only come from the
    // profile.
    State().m_nGridSize = 0;
    m_app->ReadGridSettings();
    EXPECT_EQ(State().m_nGridSize, 15);
    EXPECT_EQ(State().m_nUseGrid, 1);
    // The dialog script left the grid's display alone, so it stays off while snapping is on.
    EXPECT_EQ(State().m_nShowGrid, 0);
}

} // namespace
