/*
 * Drives the frame program of the fixture the way a user would, through commands, menus, toolbars,
 * keys and dialogs, and compares what happened with the expected log, tabs, files or profile
 * values. Sent commands finish before the next line, while posted ones and closing windows need a
 * turn of the event loop. Message boxes, popup menus and dialogs would block, so an interceptor
 * with prepared answers has to be in place before the step that opens them. The application tests
 * further down use small applications of their own to check idle passes, the end of the loop and
 * the profile. The last test puts a toolbar into a pane and checks that its commands stay there.
 */
#include "FrameFixture.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Registry.h"
#include "platform/ui/CDockablePane.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/PopupMenuInterceptor.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/ToolBarResource.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowsManagerDialog.h"

#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>

#include <gtest/gtest.h>

using namespace frametest;

namespace {

using Log = std::vector<std::string>;

// Searches a given toolbar's actions, for bars other than the frame's main one. Gives null when no
// action carries the id.
QAction* FindCommand(const QList<QAction*>& actions, UINT id)
{
    for (QAction* action : actions)
        if (action->property("zumoCommand").toUInt() == id)
            return action;
    return nullptr;
}

class FrameTest : public FrameFixture {
protected:
    // Sent, not posted: the handler has run when this returns, so the log can be checked at once.
    void Command(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }
    // Null when no child window is open or when its active view is of another type.
    TestView* ActiveView() const
    {
        CMDIChildWnd* child = m_frame->MDIGetActive();
        return child ? dynamic_cast<TestView*>(child->GetActiveView()) : nullptr;
    }
    int TabCount() const { return static_cast<int>(m_frame->MdiArea()->subWindowList().size()); }
    // The events are processed so that work left pending by the close is done before a test counts
    // the tabs.
    void CloseTab(CMDIChildWnd* child)
    {
        child->SubWindow()->close();
        zumo::test::ProcessEvents(0);
    }
};

TEST_F(FrameTest, CommandsReachTheFirstHandlerOnTheRouteViewDocumentChildFrameApplication)
{
    ASSERT_NE(Open("a.page"), nullptr);
    const struct {
        UINT id;
        Log expected;
    } cases[] = {
        {kViewCommand, {"view"}},         {kDocCommand, {"doc"}},
        {kChildCommand, {"child"}},       {kFrameCommand, {"frame"}},
        {kAppCommand, {"app"}},           {kSharedCommand, {"view shared"}}, // the view comes before the main frame
        {kRangeFirst + 2, {"doc 40012"}}, {kUnhandledCommand, {}},
    };
    // The log is cleared per case, so a command taken by two targets would show up as two entries.
    // The id without a handler has to leave it empty.
    for (const auto& c : cases) {
        g_log.clear();
        Command(c.id);
        EXPECT_EQ(g_log, c.expected) << c.id;
    }
}

TEST_F(FrameTest, WithoutAnActiveChildTheFrameTakesWhatTheViewWouldHaveTaken)
{
    // No document is open, so the route holds no view and the frame's own handler for the shared
    // id gets its turn.
    Command(kSharedCommand);
    Command(kViewCommand); // no view: nobody
    EXPECT_EQ(g_log, (Log{"frame shared"}));
}

TEST_F(FrameTest, PostedCommandRunsAfterTheCurrentHandler)
{
    Command(kPostingCommand);
    EXPECT_EQ(g_log, (Log{"posting", "posting done"}));
    // The third entry comes from the queued command, so the loop has to turn before it can appear.
    zumo::test::ProcessEventsUntil([] { return g_log.size() == 3; });
    EXPECT_EQ(g_log, (Log{"posting", "posting done", "frame"}));
}

TEST_F(FrameTest, UpdateHandlersEnableCheckAndRenameMenuItemsAndToolbarButtons)
{
    ASSERT_NE(Open("a.page"), nullptr); // the document menu with the commands
    m_frame->m_frameEnabled = false;
    // Changing the flag does not touch the actions; the update handlers have to run first.
    m_frame->UpdateCommandUIs();
    struct Expect {
        UINT id;
        bool enabled;
        bool checked;
    };
    for (const Expect& e : {Expect{kViewCommand, true, false}, Expect{kFrameCommand, false, false},
                            Expect{kUnhandledCommand, false, false}, Expect{kCheckedCommand, true, true}}) {
        // Menu item and toolbar button are separate actions for the same command, so both are
        // checked. A missing one stops the test before it is used.
        for (QAction* action : {MenuAction(e.id), ToolAction(e.id)}) {
            ASSERT_NE(action, nullptr) << e.id;
            EXPECT_EQ(action->isEnabled(), e.enabled) << e.id;
            EXPECT_EQ(action->isChecked(), e.checked) << e.id;
        }
    }
    EXPECT_EQ(MenuAction(kCheckedCommand)->text(), "Checked now");

    // A menu updates as it opens; idle updates the toolbar.
    m_frame->m_frameEnabled = true;
    // The action's parent is the popup that holds it. That popup is needed because its opening
    // signal starts the update.
    QMenu* menu = MenuAction(kFrameCommand)->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(MenuAction(kFrameCommand)->parent());
    ASSERT_NE(menu, nullptr);
    // Sending the signal updates this menu without showing it. The toolbar button keeps its old
    // disabled state until the idle pass below, which shows that the two are updated separately.
    emit menu->aboutToShow();
    EXPECT_TRUE(MenuAction(kFrameCommand)->isEnabled());
    EXPECT_FALSE(ToolAction(kFrameCommand)->isEnabled());
    m_app->RunIdle();
    EXPECT_TRUE(ToolAction(kFrameCommand)->isEnabled());
}

TEST_F(FrameTest, MenuAndToolbarActionsSendTheirCommand)
{
    ASSERT_NE(Open("a.page"), nullptr);
    MenuAction(kViewCommand)->trigger();
    ToolAction(kFrameCommand)->trigger();
    EXPECT_EQ(g_log, (Log{"view", "frame"}));
}

TEST_F(FrameTest, EditAcceleratorsReachTheViewAndOtherKeysArriveAsKeyMessages)
{
    ASSERT_NE(Open("a.page"), nullptr);
    QWidget* view = ActiveView()->GetWidget();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, "copy"},       {Qt::Key_Insert, Qt::ControlModifier, "copy"},
        {Qt::Key_X, Qt::ControlModifier, "cut"},        {Qt::Key_Delete, Qt::ShiftModifier, "cut"},
        {Qt::Key_V, Qt::ControlModifier, "paste"},      {Qt::Key_Insert, Qt::ShiftModifier, "paste"},
        {Qt::Key_Delete, Qt::NoModifier, "keydown 46"}, {Qt::Key_C, Qt::ShiftModifier, "keydown 67"},
    };
    // Ctrl+Insert, Shift+Delete and Shift+Insert are the older keys for copy, cut and paste.
    // Delete without Shift is no accelerator and arrives as key 46; Shift+C arrives as key 67.
    for (const auto& c : cases) {
        g_log.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(view, &press);
        // Stops here on an empty log, because reading the first entry of an empty vector is
        // undefined.
        ASSERT_FALSE(g_log.empty()) << c.expected;
        EXPECT_EQ(g_log.front(), c.expected);
    }
    g_log.clear();
    // A key press that carries text gives two messages: first the key code 65 of the A key, then
    // the character code 97 of the small "a".
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(view, &typed);
    EXPECT_EQ(g_log, (Log{"keydown 65", "char 97"}));
}

TEST_F(FrameTest, TwoDocumentsMakeTwoTabsAndTheFrameTitleNamesTheActiveOne)
{
    ASSERT_NE(Open("a.page"), nullptr);
    CDocument* b = Open("b.page");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TabCount(), 2);
    EXPECT_EQ(m_frame->MdiArea()->viewMode(), QMdiArea::TabbedView);
    EXPECT_EQ(m_frame->GetActiveDocument(), b);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString(u"b.page - Frame Test"));
    // Opening an open file activates its tab.
    CDocument* a = m_app->OpenDocumentFile(P("a.page"));
    EXPECT_EQ(TabCount(), 2);
    EXPECT_EQ(m_frame->GetActiveDocument(), a);
}

TEST_F(FrameTest, OpenSerialisesTheFileAndAFailedOpenLeavesNoWindow)
{
    auto* doc = dynamic_cast<TestDoc*>(Open("a.page", "page content"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_content, QByteArray("page content"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), CString(u"a.page"));

    // Catches the error message of the failed open, which would otherwise wait for a user. The one
    // tab counted at the end belongs to the first document.
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(m_app->OpenDocumentFile(P("missing.page")), nullptr);
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(TabCount(), 1);
}

TEST_F(FrameTest, ClosingAChangedDocumentAsksSaveModified)
{
    struct Case {
        int answer;
        bool tabStays;
        QByteArray fileAfter;
    };
    // Each round writes the file with "old" again and changes just the document in memory. Cancel
    // keeps tab and file, No closes without writing, and Yes writes "new" before closing.
    for (const Case& c : {Case{IDCANCEL, true, "old"}, Case{IDNO, false, "old"}, Case{IDYES, false, "new"}}) {
        auto* doc = dynamic_cast<TestDoc*>(Open("a.page", "old"));
        ASSERT_NE(doc, nullptr);
        doc->m_content = "new";
        doc->SetModifiedFlag();
        zumo::MessageBoxInterceptor boxes;
        boxes.Answer(c.answer);
        CloseTab(m_frame->MDIGetActive());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, CString(u"Save changes to a.page?"));
        // The low four bits of the type hold the set of buttons; the mask drops the icon and other
        // flags.
        EXPECT_EQ(boxes.Last().type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
        EXPECT_EQ(TabCount(), c.tabStays ? 1 : 0) << c.answer;
        EXPECT_EQ(Read("a.page"), c.fileAfter) << c.answer;
        if (c.tabStays) {
            // After Cancel the tab is still open. Clearing the flag lets the second close pass
            // without a question, so the next round starts with no tabs. The document may be used
            // here because its window stayed.
            doc->SetModifiedFlag(FALSE);
            CloseTab(m_frame->MDIGetActive());
        }
        ASSERT_EQ(TabCount(), 0);
    }
}

TEST_F(FrameTest, ARefusingCanCloseFrameKeepsTheTab)
{
    auto* doc = dynamic_cast<TestDoc*>(Open("a.page"));
    // The document is not modified, so the refusal alone is what keeps the tab.
    doc->m_refuseClose = true;
    CloseTab(m_frame->MDIGetActive());
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(m_frame->GetActiveDocument(), doc);
}

TEST_F(FrameTest, CloseAllAsksOncePerChangedDocument)
{
    CDocument* a = Open("a.page");
    CDocument* b = Open("b.page");
    Open("c.page");
    // A second window on a: still one question for it.
    CFrameWnd* second = m_app->m_template->CreateNewFrame(a, nullptr);
    ASSERT_NE(second, nullptr);
    m_app->m_template->InitialUpdateFrame(second, a);
    ASSERT_EQ(TabCount(), 4);
    a->SetModifiedFlag();
    b->SetModifiedFlag();
    zumo::MessageBoxInterceptor boxes;
    // Two answers for two changed documents. The document with two windows would need a third one
    // if the question were asked per window.
    boxes.Answer({IDNO, IDNO});
    EXPECT_TRUE(m_frame->CloseAllChildFrames());
    EXPECT_EQ(boxes.Count(), 2);
    EXPECT_EQ(TabCount(), 0);
}

TEST_F(FrameTest, CancelInCloseAllKeepsEveryWindow)
{
    Open("a.page")->SetModifiedFlag();
    Open("b.page")->SetModifiedFlag();
    zumo::MessageBoxInterceptor boxes;
    // The first document is answered with No, yet its window stays as well: the closing starts
    // after all questions were answered without Cancel.
    boxes.Answer({IDNO, IDCANCEL});
    EXPECT_FALSE(m_frame->CloseAllChildFrames());
    EXPECT_EQ(TabCount(), 2);
}

TEST_F(FrameTest, ClosingTheMainFrameAsksEveryDocumentAndEndsThePrograms)
{
    Open("a.page")->SetModifiedFlag();
    Open("b.page");
    {
        // The inner block ends this interceptor before the next one is set up, so each count
        // covers one attempt to close.
        zumo::MessageBoxInterceptor boxes;
        boxes.Answer(IDCANCEL);
        m_frame->SendMessage(WM_CLOSE);
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_EQ(m_app->m_pMainWnd, m_frame);
    }
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDNO);
    m_frame->SendMessage(WM_CLOSE);
    // One question for two open documents, since the second was not modified.
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_TRUE(m_app->m_template->Documents().empty());
}

TEST_F(FrameTest, UpdateAllViewsSkipsTheSender)
{
    CDocument* a = Open("a.page");
    CFrameWnd* second = m_app->m_template->CreateNewFrame(a, nullptr);
    m_app->m_template->InitialUpdateFrame(second, a);
    std::vector<TestView*> views;
    // GetNextView returns the current view and moves the position on; after the last view the
    // position is null, which ends the loop.
    POSITION position = a->GetFirstViewPosition();
    while (position)
        views.push_back(dynamic_cast<TestView*>(a->GetNextView(position)));
    ASSERT_EQ(views.size(), 2u);
    // The initial updates have already been counted, so the test compares with the values before
    // the call and not with zero.
    const int before0 = views[0]->m_updates;
    const int before1 = views[1]->m_updates;
    a->UpdateAllViews(views[0]);
    EXPECT_EQ(views[0]->m_updates, before0);
    EXPECT_EQ(views[1]->m_updates, before1 + 1);
}

TEST_F(FrameTest, RecentFileListKeepsFourNewestFirstAndShowsThemInTheFileMenu)
{
    // After five files the list holds 5, 4, 3, 2, and 1 has dropped out. Opening 3 again moves it
    // to the front without a second entry, which gives 3, 5, 4, 2.
    for (const char* name : {"1.page", "2.page", "3.page", "4.page", "5.page", "3.page"})
        ASSERT_NE(Open(name), nullptr);
    CRecentFileList* list = m_app->GetRecentFileList();
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ((*list)[0], P("3.page"));
    EXPECT_EQ((*list)[1], P("5.page"));
    EXPECT_EQ((*list)[2], P("4.page"));
    EXPECT_EQ((*list)[3], P("2.page"));

    QAction* first = MenuAction(ID_FILE_MRU_FILE1);
    // The entries are filled in as the menu opens. Until then the item shows its placeholder text.
    emit qobject_cast<QMenu*>(first->parent())->aboutToShow();
    EXPECT_EQ(first->text(), "&1 " + Q("3.page"));
    ASSERT_NE(MenuAction(ID_FILE_MRU_FILE1 + 3), nullptr);
    EXPECT_EQ(MenuAction(ID_FILE_MRU_FILE1 + 3)->text(), "&4 " + Q("2.page"));

    // The written list reads back in order.
    m_app->SaveStdProfileSettings();
    // A separate list object with the same section, entry format and size, so its values can come
    // just from the profile.
    CRecentFileList again(0, u"Recent File List", u"File%d", 4);
    again.ReadList();
    ASSERT_EQ(again.GetCount(), 4);
    EXPECT_EQ(again[3], P("2.page"));
}

TEST_F(FrameTest, OpeningARecentFileThatIsGoneRemovesIt)
{
    ASSERT_NE(Open("1.page"), nullptr);
    ASSERT_NE(Open("2.page"), nullptr);
    // Closed first, because opening a file that is still open would merely activate its tab.
    m_app->CloseAllDocuments(FALSE);
    QFile::remove(Q("1.page"));
    zumo::MessageBoxInterceptor boxes;
    // The newest file is entry 0, so 1.page is entry 1. Its failed open removes it and leaves
    // 2.page as entry 0, which the next command opens as the single tab.
    Command(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(m_app->GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ((*m_app->GetRecentFileList())[0], P("2.page"));
    Command(ID_FILE_MRU_FILE1);
    EXPECT_EQ(TabCount(), 1);
}

TEST_F(FrameTest, OpenWithoutTheRecentListLeavesItAlone)
{
    Write("a.page", "x");
    // The second argument, FALSE, keeps the file out of the recent list. The template is called
    // directly because the application's own open would add it.
    ASSERT_NE(m_app->m_template->OpenDocumentFile(P("a.page"), FALSE, TRUE), nullptr);
    EXPECT_EQ(m_app->GetRecentFileList()->GetCount(), 0);
}

TEST_F(FrameTest, TrackPopupMenuGivesTheChosenCommandOnlyForEnabledItems)
{
    ASSERT_NE(Open("a.page"), nullptr);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kDocResource));
    CMenu* popup = menu.GetSubMenu(1);
    ASSERT_NE(popup, nullptr);
    zumo::PopupMenuInterceptor script;
    // The three answers are used up in order, one per call of TrackPopupMenu below.
    script.Answer(kViewCommand);
    script.Answer(kUnhandledCommand); // greyed: nothing chosen
    script.Answer(kViewCommand);
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, m_frame), static_cast<BOOL>(kViewCommand));
    EXPECT_EQ(popup->TrackPopupMenu(TPM_RETURNCMD, 0, 0, m_frame), 0);
    EXPECT_TRUE(g_log.empty()); // TPM_RETURNCMD sends nothing
    // Without TPM_RETURNCMD the result just tells success and the chosen command goes to the frame
    // as a message, so the test waits for the log.
    EXPECT_TRUE(popup->TrackPopupMenu(0, 0, 0, m_frame));
    zumo::test::ProcessEventsUntil([] { return !g_log.empty(); });
    EXPECT_EQ(g_log, (Log{"view"}));

    ASSERT_EQ(script.Count(), 3);
    const auto& items = script.Calls()[0].items;
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, CString(u"&View"));
    // Item 2 is the command nobody handles and item 3 the one whose update handler sets the check
    // mark. The popup was therefore updated through the frame before it was shown.
    EXPECT_FALSE(items[2].enabled);
    EXPECT_TRUE(items[3].checked);
}

TEST_F(FrameTest, MenuItemsByCommandAndPosition)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kDocResource));
    EXPECT_FALSE(CMenu().LoadMenu(9999));
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1)); // a popup
    // Both calls return the state before the change: first enabled, then unchecked. The state read
    // afterwards holds both new flags, since changing one leaves the other alone.
    EXPECT_EQ(menu.EnableMenuItem(kFrameCommand, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(menu.CheckMenuItem(kFrameCommand, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(menu.GetMenuState(kFrameCommand, MF_BYCOMMAND), MF_GRAYED | MF_CHECKED);
    // An id that is not in the menu gives -1, which can't be mistaken for a state.
    EXPECT_EQ(menu.EnableMenuItem(12345, MF_GRAYED), static_cast<UINT>(-1));
    CString text;
    // Separators count as positions: New is 0, the recent file 1, the separator 2 and Exit 3.
    menu.GetSubMenu(0)->GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, CString(u"E&xit"));
}

TEST_F(FrameTest, ToolbarCustomisationChangesOrderAndIsKeptInTheProfile)
{
    EXPECT_EQ(m_frame->m_toolBar.GetButtons(),
              (std::vector<UINT>{kViewCommand, kFrameCommand, 0, kUnhandledCommand, kCheckedCommand}));
    {
        // The script has to be ready before the action is triggered, because the modal dialog
        // returns only when it is finished.
        zumo::DialogInterceptor dialogs;
        // Remove the first button, move the (new) second one up, confirm.
        dialogs.Script(IDD_TOOLBAR_CUSTOMIZE)
            .Select(IDC_TOOLBAR_BUTTONS, 0)
            .Press(IDC_TOOLBAR_REMOVE)
            .Select(IDC_TOOLBAR_BUTTONS, 1)
            .Press(IDC_TOOLBAR_UP)
            .Press(IDOK);
        ToolAction(kCustomize)->trigger();
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toQString().toStdString();
    }
    // Removing entry 0 leaves frame, separator, unhandled, checked. Moving entry 1, the separator,
    // up puts it first, hence the leading 0.
    const std::vector<UINT> customised{0, kFrameCommand, kUnhandledCommand, kCheckedCommand};
    EXPECT_EQ(m_frame->m_toolBar.GetButtons(), customised);
    EXPECT_EQ(ToolAction(kViewCommand), nullptr);

    // A new toolbar of the same description comes back customised; unknown ids are dropped.
    m_app->WriteProfileString(u"Toolbars", u"Buttons-7100",
                              m_app->GetProfileString(u"Toolbars", u"Buttons-7100") + CString(u",99999"));
    CMFCToolBar again;
    ASSERT_TRUE(again.CreateEx(m_frame));
    ASSERT_TRUE(again.LoadToolBar(kMainResource));
    EXPECT_EQ(again.GetButtons(), customised);
    // Goes back to the five entries of the registered description, whatever the profile holds.
    again.RestoreOriginalState();
    EXPECT_EQ(again.GetButtons().size(), 5u);
}

TEST_F(FrameTest, CancelledCustomisationChangesNothing)
{
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_TOOLBAR_CUSTOMIZE).Select(IDC_TOOLBAR_BUTTONS, 0).Press(IDC_TOOLBAR_REMOVE).Press(IDCANCEL);
    Command(kCustomize);
    EXPECT_EQ(m_frame->m_toolBar.GetCount(), 5);
    // The fixture empties this section before each case, so a value here could have come just from
    // the cancelled dialog.
    EXPECT_TRUE(m_app->GetProfileString(u"Toolbars", u"Buttons-7100").IsEmpty());
}

TEST_F(FrameTest, UserToolbarsAreMadeInTheCustomisationAndComeBackInTheNextFrame)
{
    {
        zumo::DialogInterceptor dialogs;
        dialogs.Script(IDD_TOOLBAR_CUSTOMIZE).Set(IDC_TOOLBAR_NAME, u"Mine").Press(IDC_TOOLBAR_NEW).Press(IDOK);
        Command(kCustomize);
        ASSERT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toQString().toStdString();
    }
    ASSERT_EQ(m_frame->GetUserToolBars().size(), 1u);
    CMFCToolBar* mine = m_frame->GetUserToolBars()[0].get();
    EXPECT_TRUE(mine->IsUserDefined());
    EXPECT_EQ(mine->GetCount(), 0);
    // A user toolbar offers the menu's commands; the frame's handler gave it the customise button.
    EXPECT_EQ(mine->GetAvailableCommands().front(), ID_FILE_NEW);
    EXPECT_NE(FindCommand(mine->ToolBarWidget()->actions(), kCustomize), nullptr);
    // The new buttons reach the profile through SaveState, and the second frame below reads them
    // from there.
    mine->SetButtons({ID_APP_EXIT});
    mine->SaveState();

    // Loaded while the first frame is still running. It is destroyed at the end through its
    // window, which also frees the object, so there is no delete.
    auto* next = new TestMainFrame;
    ASSERT_TRUE(next->LoadFrame(kMainResource));
    ASSERT_EQ(next->GetUserToolBars().size(), 1u);
    CString name;
    next->GetUserToolBars()[0]->GetWindowText(name);
    EXPECT_EQ(name, CString(u"Mine"));
    EXPECT_EQ(next->GetUserToolBars()[0]->GetButtons(), (std::vector<UINT>{ID_APP_EXIT}));
    next->DestroyWindow();
}

TEST_F(FrameTest, WindowsDialogActivatesAndClosesWindows)
{
    Open("a.page");
    Open("b.page");
    zumo::DialogInterceptor dialogs;
    // Entry 0 is a.page, while b.page is active because it was opened last. Activating entry 0
    // therefore makes a visible change.
    dialogs.Script(zumo::IDD_WINDOWS_MANAGER).Select(zumo::IDC_WINDOWS_LIST, 0).Press(zumo::IDC_WINDOWS_ACTIVATE);
    Command(131);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), CString(u"a.page"));
    EXPECT_EQ(TabCount(), 2);

    // Closing a window leaves the dialog open, so this script needs IDOK to end it; the activate
    // button above ended it by itself.
    dialogs.Script(zumo::IDD_WINDOWS_MANAGER)
        .Select(zumo::IDC_WINDOWS_LIST, 1)
        .Press(zumo::IDC_WINDOWS_CLOSE)
        .Press(IDOK);
    Command(131);
    zumo::test::ProcessEvents(0);
    EXPECT_EQ(TabCount(), 1);
    EXPECT_EQ(m_frame->GetActiveDocument()->GetTitle(), CString(u"a.page"));
}

TEST_F(FrameTest, StatusBarPanesAndTheOutlookBarPage)
{
    auto* bar = m_frame->MainWindow()->statusBar();
    ASSERT_EQ(bar, m_frame->m_statusBar.GetWidget());
    EXPECT_EQ(m_frame->m_statusBar.GetCount(), 2);
    // Label 1 belongs to the pane that the frame gave a width of 350 when it was created.
    EXPECT_EQ(bar->findChildren<QLabel*>()[1]->minimumWidth(), 350);
    EXPECT_TRUE(m_frame->m_statusBar.SetPaneText(1, u"Ready"));
    EXPECT_EQ(m_frame->m_statusBar.GetPaneText(1), CString(u"Ready"));
    // There are two panes, 0 and 1, so index 2 is out of range and is refused.
    EXPECT_FALSE(m_frame->m_statusBar.SetPaneText(2, u"x"));

    auto* dock = qobject_cast<QDockWidget*>(m_frame->m_outlookBar.GetWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(m_frame->MainWindow()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Shortcuts");
    CMFCOutlookBarTabCtrl* pages = m_frame->m_outlookBar.GetUnderlyingWindow();
    ASSERT_EQ(pages->GetTabsNum(), 1);
    EXPECT_EQ(pages->GetTabLabel(0), CString(u"Menu Objects."));
    // The palette was created as a child of the outlook bar; adding it as a page gave it the page
    // control as its parent.
    EXPECT_EQ(m_frame->m_palette.GetParent()->GetSafeHwnd(), pages->GetSafeHwnd());
}

TEST_F(FrameTest, WindowPlacementIsKeptInTheProfile)
{
    m_frame->MoveWindow(10, 20, 640, 480);
    m_frame->DestroyWindow();
    // The frame object is gone with its window, so the pointer is cleared. TearDown goes by the
    // application's main window pointer and not by this one.
    m_frame = nullptr;
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(m_app->LoadWindowPlacement(placement));
    EXPECT_EQ(placement.rcNormalPosition.right - placement.rcNormalPosition.left, 640);
    EXPECT_EQ(placement.rcNormalPosition.bottom - placement.rcNormalPosition.top, 480);
}

} // namespace

// Records the counts it is given and asks for more until count 3, which makes four passes per idle
// phase.
class IdleApp : public CWinApp {
public:
    std::vector<LONG> counts;
    BOOL OnIdle(LONG count) override
    {
        counts.push_back(count);
        return count < 3;
    }
};

TEST(CWinAppTest, IdlePassesCountUpUntilOnIdleGivesFalse)
{
    IdleApp app;
    // Constructing the application object makes it the current one; no further call is needed.
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.RunIdle(), 4);
    EXPECT_EQ(app.counts, (std::vector<LONG>{0, 1, 2, 3}));
}

// Closes its main window from the idle pass with count 5 of the message loop.
class LoopApp : public CWinApp {
public:
    std::vector<LONG> counts;
    int exits = 0;
    BOOL OnIdle(LONG count) override
    {
        counts.push_back(count);
        // Posted, so that the idle pass ends normally and the loop itself takes the close message.
        if (count == 5 && m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
        return count < 5;
    }
    // Run gives this value back; 3 can be told from a plain 0.
    int ExitInstance() override
    {
        ++exits;
        return 3;
    }
};

TEST(CWinAppTest, RunCallsOnIdleWithRisingCountsAndEndsWhenTheMainWindowGoes)
{
    LoopApp app;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(0));
    // Run ends when the window stored here goes, so it has to be set before the loop starts.
    app.m_pMainWnd = frame;
    // A loop that never reaches count 5 still ends (and the counts below fail).
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    guard.start(10000);
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.exits, 1);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // More than six passes are allowed, because messages during the run can start further idle
    // phases. The check also keeps the indexing below in range.
    ASSERT_GE(app.counts.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(app.counts[i], static_cast<LONG>(i));
}

TEST(CWinAppTest, AnIdlePhaseEndsUntilTheNextMessageArrives)
{
    IdleApp app;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(0));
    app.m_pMainWnd = frame;
    std::size_t quiet = 0;
    std::size_t beforeMessage = 0;
    // Three moments in one run: at 300 ms the passes so far are counted, at 400 ms a message
    // without effect is posted, and at 600 ms the loop is ended.
    QTimer::singleShot(300, [&] { quiet = app.counts.size(); });
    QTimer::singleShot(400, [&] {
        beforeMessage = app.counts.size();
        frame->PostMessage(WM_NULL);
    });
    QTimer::singleShot(600, [] { QCoreApplication::exit(0); });
    app.Run();
    // A loop that woke itself up would have run thousands of passes by now.
    EXPECT_LT(quiet, 40u);
    ASSERT_GT(app.counts.size(), beforeMessage);
    // The first pass after the message starts again at count 0, so a message opens a new idle
    // phase instead of continuing the old one.
    EXPECT_EQ(app.counts[beforeMessage], 0);
    EXPECT_LT(app.counts.size(), beforeMessage + 40);
    // The loop was ended from outside, so the main window may still exist and must be destroyed
    // before the application goes out of scope.
    if (app.m_pMainWnd)
        app.m_pMainWnd->DestroyWindow();
}

TEST(CWinAppTest, ProfileValuesGoToTheRegistryStoreOfTheApplication)
{
    CWinApp app(u"ProfileTestApp");
    app.SetRegistryKey(u"ZU-MO");
    EXPECT_TRUE(app.WriteProfileInt(u"Settings", u"GRIDSIZE", 12));
    EXPECT_TRUE(app.WriteProfileString(u"Settings", u"REPOSITORY", u"/r"));
    // Section and entry names are compared without regard to case, so a value written as GRIDSIZE
    // is found as gridsize. A missing entry gives the default passed in, as with the 7 below.
    EXPECT_EQ(app.GetProfileInt(u"SETTINGS", u"gridsize", 10), 12u);
    EXPECT_EQ(app.GetProfileString(u"settings", u"Repository"), CString(u"/r"));
    EXPECT_EQ(app.GetProfileInt(u"Settings", u"Missing", 7), 7u);
    EXPECT_TRUE(zumo::registry::TheAppProfile().GetFilePath().toQString().endsWith("ProfileTestApp.ini"));
}

namespace {

constexpr UINT kPaneToolBar = 7310;
constexpr UINT kPaneCommand = 40031;

// Counts its command in a member and not in g_log, so an empty log can show that nothing went to
// the frame's route.
class CommandPane : public CDockablePane {
public:
    CommandPane()
    {
        AddCommandHandler(kPaneCommand, [this] { ++m_commands; });
    }
    int m_commands = 0;
};

TEST_F(FrameTest, AToolbarInsideAPaneSendsItsCommandsToItsOwnerWhoseHandlersEnableThem)
{
    zumo::ToolBarResource description;
    description.id = kPaneToolBar;
    description.buttonSize = CSize(16, 16);
    description.commands = {kPaneCommand, kUnhandledCommand};
    // Two buttons with pictures 16 pixels wide make a strip of 32.
    description.pictures = QImage(32, 16, QImage::Format_ARGB32);
    description.pictures.fill(Qt::green);
    zumo::ToolBarResource::Register(description);
    // The part after the line break becomes the button's text, which is why "Show" is expected
    // below and not the longer sentence.
    for (WORD language : {LANG_GERMAN, LANG_ENGLISH})
        zumo::StringTable::Add(language, kPaneCommand, u"Show the page\nShow");

    CommandPane pane;
    ASSERT_TRUE(pane.Create(u"Pane", m_frame, CRect(0, 0, 200, 200), TRUE, 7311, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    CWnd inside;
    ASSERT_TRUE(inside.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &pane, 1));
    pane.SetContent(&inside);
    CMFCToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&inside, 0, WS_CHILD | WS_VISIBLE, CRect(1, 1, 1, 1), kPaneToolBar));
    ASSERT_TRUE(bar.LoadToolBar(kPaneToolBar));
    // The owner receives the toolbar's commands, and with the frame route switched off they go
    // nowhere else. The second command has no handler in the pane, so its button is greyed.
    bar.SetOwner(&pane);
    bar.SetRouteCommandsViaFrame(FALSE);
    EXPECT_EQ(bar.ToolBarWidget()->parentWidget(), inside.GetWidget()); // not one of the frame's bars
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, 0);

    // Updating the frame reaches this toolbar too, although it sits inside a pane and is not one
    // of the frame's own bars.
    m_frame->UpdateCommandUIs();
    QAction* handled = FindCommand(bar.ToolBarWidget()->actions(), kPaneCommand);
    QAction* unhandled = FindCommand(bar.ToolBarWidget()->actions(), kUnhandledCommand);
    ASSERT_TRUE(handled && unhandled);
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(unhandled->isEnabled());
    EXPECT_EQ(handled->text(), QStringLiteral("Show"));

    g_log.clear();
    handled->trigger();
    EXPECT_EQ(pane.m_commands, 1);
    EXPECT_TRUE(g_log.empty()); // nothing reached the frame's route
    // The pane and its contents are local objects, so their windows are taken down here, before
    // the objects go out of scope and before TearDown destroys the frame.
    pane.DestroyWindow();
}

} // namespace
