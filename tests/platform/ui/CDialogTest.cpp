// Dialogs by control id: modal runs under the dialog script, keys, focus, radio groups, notifications,
// first-paint work and controls placed by dialog units.
#include "DialogGallery.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/DialogScript.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <algorithm>

namespace {

using namespace gallery;

// Gives the toolkit widget behind a control, or null when the dialog has no control with that id.
// The caller does not own it and must not use it after DestroyWindow.
QWidget* WidgetOf(CDialog& dialog, int id)
{
    CWnd* control = dialog.GetDlgItem(id);
    return control ? control->GetWidget() : nullptr;
}

// A shown modeless dialog becomes the active window once the toolkit has handled the activation.
void Activate(CDialog& dialog)
{
    QWidget* window = dialog.GetWidget();
    window->activateWindow();
    // Activation arrives as an event, so the loop has to run before focus can be relied on. The
    // result is not checked here; a window that never became active shows up in the caller's own
    // expectations.
    zumo::test::ProcessEventsUntil([window] { return QApplication::activeWindow() == window; });
}

void PressKey(QWidget* target, int key)
{
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and its effects can be checked as soon as PressKey returns. No release follows.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST(CDialogTest, ScriptedRunSetsControlsPressesOkAndRecordsTheRun)
{
    // The interceptor has to exist and hold the script before DoModal is called, because DoModal
    // returns only after the steps have run and the dialog has ended.
    zumo::DialogInterceptor seam;
    seam.Script(kGalleryId)
        .Set(kName, "Start page")
        .Set(kCount, "7")
        .Set(kText, "one\r\ntwo")
        .Set(kFrame, "1")
        .Set(kBackground, "1")
        .Set(kFunction, "SUBMENU")
        .Set(kFrameColor, "#FF8000")
        .Press(IDOK);
    CGalleryDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, CString("Start page"));
    EXPECT_EQ(dialog.m_count, 7);
    EXPECT_EQ(dialog.m_text, CString("one\r\ntwo"));
    EXPECT_EQ(dialog.m_frame, 1);
    EXPECT_EQ(dialog.m_background, 1);
    EXPECT_EQ(dialog.m_barStyle, 1); // the other radio group keeps its choice
    // The combo's choice is stored as an index: SUBMENU is entry 4.
    EXPECT_EQ(dialog.m_function, 4);
    ASSERT_EQ(seam.Count(), 1);
    const zumo::DialogRecord record = seam.Last();
    EXPECT_EQ(record.dialogId, kGalleryId);
    EXPECT_EQ(record.result, IDOK);
    EXPECT_TRUE(record.error.IsEmpty()) << record.error.toStdString();
    // "one" and "two" are 3 characters each and CR LF adds 2, which makes 8.
    EXPECT_EQ(record.values.at(kUsed), CString("8")); // typing updated the count, CR LF counting two
    EXPECT_EQ(record.values.at(kFrameColor), CString("#FF8000"));
    // Choosing kBackground cleared the button that was checked at the start, and the record shows
    // the state at the end of the run.
    EXPECT_EQ(record.values.at(kTransparent), CString("0"));
    EXPECT_EQ(record.values.count(IDOK), 0u); // push buttons carry no value
    // The first-paint work ran once the dialog was shown, before the script's first step.
    ASSERT_GE(dialog.m_events.size(), 3u);
    EXPECT_EQ(dialog.m_events[0], "init");
    EXPECT_EQ(dialog.m_events[1], "first paint");
    EXPECT_TRUE(dialog.m_visibleAtFirstPaint);
}

TEST(CDialogTest, RefusedValueKeepsTheDialogOpenUntilItIsMended)
{
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor seam;
    // Three attempts at OK: "eleven" is no integer, "11" is outside 1 to 10, and "10" is the
    // largest value accepted. The first two show a box and leave the dialog running, so the script
    // can go on with its next step.
    seam.Script(kGalleryId)
        .Set(kCount, "eleven")
        .Press(IDOK)
        .Set(kCount, "11")
        .Press(IDOK)
        .Set(kCount, "10")
        .Press(IDOK);
    CGalleryDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 10);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Calls()[0].text, CString("Enter an integer."));
    EXPECT_EQ(boxes.Calls()[1].text, CString("Enter an integer between 1 and 10."));
    EXPECT_EQ(boxes.Calls()[1].Icon(), MB_ICONEXCLAMATION);
    // The OK handler ran for the refused presses as well, so its being called does not mean that
    // the dialog ended.
    EXPECT_EQ(std::count(dialog.m_events.begin(), dialog.m_events.end(), "ok"), 3);
}

TEST(CDialogTest, RunsThatCannotFinishEndWithCancelAndSayWhy)
{
    // Each row stops a run in a different way. Where Press(IDOK) follows the failing step, the
    // IDCANCEL result proves that the later steps were not carried out.
    struct Case {
        const char* what;
        zumo::DialogScript script;
        const char* error;
    } cases[] = {
        {"no script", zumo::DialogScript(), "no script for the dialog"},
        {"steps run out", zumo::DialogScript().Set(kName, "x"), "the script ended with the dialog open"},
        {"missing control", zumo::DialogScript().Set(4711, "x").Press(IDOK), "control 4711: missing"},
        {"read-only edit", zumo::DialogScript().Set(kUsed, "3").Press(IDOK), "control 1006: read-only"},
        {"entry not in the list", zumo::DialogScript().Set(kFunction, "EXIT").Press(IDOK),
         "control 1020: no such entry"},
        {"colour button pressed", zumo::DialogScript().Press(kFrameColor), "control 1017: not a push button"},
    };
    for (Case& c : cases) {
        // Made anew per row, so that neither a script nor a record carries over to the next one.
        zumo::DialogInterceptor seam;
        // Script() hands out an entry for the id to be filled, so it is not called at all for the
        // row that has no steps.
        if (!c.script.Steps().empty())
            seam.Script(kGalleryId) = c.script;
        CGalleryDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.what;
        EXPECT_EQ(seam.Last().error, CString(c.error)) << c.what;
    }
}

TEST(CDialogTest, ScriptsDriveNestedDialogsInTurn)
{
    zumo::DialogInterceptor seam;
    // Pressing kPlaced runs the second dialog inside the first one's step. The outer script goes
    // on to set the name only after the inner DoModal has returned.
    seam.Script(kGalleryId).Press(kPlaced).Set(kName, "after").Press(IDOK);
    seam.Script(kPlacedId).Press(IDOK); // the hidden OK, as Enter reaches it
    CGalleryDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_placedResult, IDOK);
    EXPECT_EQ(dialog.m_name, CString("after"));
    ASSERT_EQ(seam.Count(), 2);
    EXPECT_EQ(seam.Calls()[0].dialogId, kPlacedId); // the inner run ends first
    EXPECT_EQ(seam.Calls()[1].dialogId, kGalleryId);
    // Both scripts were used up, one by each run.
    EXPECT_EQ(seam.PendingScripts(), 0u);
}

TEST(CDialogTest, DialogRunFromAMessageHandlerLeavesNothingBehind)
{
    // Inside a handler the dialog's widgets are deleted only after the handler; their late signals
    // must not reach the control objects, which are gone by then.
    struct Host : CWnd {
        // Zero means that the handler has not finished; IDOK and IDCANCEL are both nonzero, so the
        // wait below can poll this field.
        INT_PTR result = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message != WM_USER + 1)
                return CWnd::WindowProc(message, wParam, lParam);
            // Local to the handler and declared before the dialog, so the dialog is destroyed
            // first and both are gone when the handler returns.
            zumo::DialogInterceptor seam;
            // Selects rows 0 and 1 of the report list and an item of the tree, so both controls
            // have a selection when the dialog is taken down.
            seam.Script(kGalleryId).Set(kObjects, "0,1").Set(kTree, "Page 1").Press(IDOK);
            CGalleryDlg dialog;
            result = dialog.DoModal();
            return 0;
        }
    } host;
    ASSERT_TRUE(host.Create(CString(), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
    // Counted after the host exists, so the host's own widgets are in both totals and only
    // leftovers of the dialog can make a difference.
    const int widgetsBefore = static_cast<int>(QApplication::allWidgets().size());
    // Posted rather than sent, so that the handler runs from the event loop, as the case under
    // test requires.
    host.PostMessage(WM_USER + 1);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return host.result != 0; }));
    // Ordinary event processing can hold back deletions requested in a nested loop. This carries
    // out the pending ones for all objects, without which the count below could still include the
    // dialog's widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(host.result, IDOK);
    EXPECT_EQ(static_cast<int>(QApplication::allWidgets().size()), widgetsBefore);
    host.DestroyWindow();
}

TEST(CDialogTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    Activate(dialog);
    QWidget* name = WidgetOf(dialog, kName);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kName));
    PressKey(name, Qt::Key_Return);
    EXPECT_EQ(dialog.m_events.back(), "ok");
    // A disabled default button takes no Enter.
    dialog.GetDlgItem(IDOK)->EnableWindow(FALSE);
    // The event count is compared because the last entry is "ok" already and would look the same
    // after a second press.
    const std::size_t before = dialog.m_events.size();
    PressKey(name, Qt::Key_Return);
    EXPECT_EQ(dialog.m_events.size(), before);
    // Escape does not depend on the default button: it cancels while OK is still disabled.
    PressKey(name, Qt::Key_Escape);
    EXPECT_EQ(dialog.m_events.back(), "cancel");
    // Emptied so that the comparison below proves that closing the window cancels exactly once.
    dialog.m_events.clear();
    dialog.GetWidget()->close(); // the title bar's close button
    EXPECT_EQ(dialog.m_events, std::vector<std::string>{"cancel"});
    // A multi-line edit with ES_WANTRETURN keeps Enter as a new line.
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kText));
    // OK is enabled again first. Otherwise the disabled button, and not the edit, could be the
    // reason why Enter does nothing.
    dialog.GetDlgItem(IDOK)->EnableWindow(TRUE);
    const std::size_t beforeText = dialog.m_events.size();
    PressKey(WidgetOf(dialog, kText), Qt::Key_Return);
    EXPECT_EQ(dialog.m_events.size(), beforeText);
    dialog.DestroyWindow();
}

TEST(CDialogTest, HiddenDefaultButtonIsReachedWithEnter)
{
    CPlacedDlg placed;
    ASSERT_TRUE(placed.Create(kPlacedId));
    Activate(placed);
    ASSERT_TRUE(placed.IsWindowVisible());
    EXPECT_FALSE(placed.GetDlgItem(IDOK)->IsWindowVisible());
    // GetDefID returns the button's id in the low word and a flag in the high word, so the whole
    // value would not equal IDOK.
    EXPECT_EQ(LOWORD(placed.GetDefID()), IDOK);
    // A focused push button takes Enter itself: the move button moves.
    placed.GotoDlgCtrl(placed.GetDlgItem(kMove));
    CRect before;
    placed.GetDlgItem(kMove)->GetWindowRect(&before);
    PressKey(WidgetOf(placed, kMove), Qt::Key_Return);
    CRect after;
    placed.GetDlgItem(kMove)->GetWindowRect(&after);
    // The button moved up by 60 pixels, which shows that its handler ran; the dialog still being
    // visible shows that OK was not pressed too.
    EXPECT_EQ(after.top, before.top - 60);
    EXPECT_TRUE(placed.IsWindowVisible());
    // Elsewhere Enter reaches the hidden OK, which ends the dialog.
    placed.SetFocus();
    PressKey(placed.GetWidget(), Qt::Key_Return);
    // Ending a dialog made with Create hides it; the window still has to be destroyed separately.
    EXPECT_FALSE(placed.IsWindowVisible());
    placed.DestroyWindow();
}

TEST(CDialogTest, TabOrderFollowsTheDescriptionAndSkipsWhatTakesNoFocus)
{
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    Activate(dialog);
    // Size lies between count and factor, so disabling it must make the walk go straight from one
    // to the other.
    dialog.GetDlgItem(kSize)->EnableWindow(FALSE);
    dialog.GotoDlgCtrl(dialog.GetDlgItem(kName));
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        dialog.NextDlgCtrl();
        // Records 0 when no control has the focus, so a failure shows in the compared list instead
        // of dereferencing null.
        order.push_back(CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0);
    }
    // kUsed is read-only but still takes the focus; only the disabled field is left out.
    EXPECT_EQ(order, (std::vector<int>{kCount, kFactor, kPassword, kUsed}));
    dialog.PrevDlgCtrl();
    EXPECT_EQ(CWnd::GetFocus()->GetDlgCtrlID(), kPassword);
    dialog.DestroyWindow();
}

TEST(CDialogTest, RadioButtonsClearOnlyTheirOwnGroup)
{
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    Activate(dialog);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kTransparent), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kGradient), BST_CHECKED);
    // Click() acts like the user's click: it moves the check within the group and sends
    // BN_CLICKED, unlike CheckRadioButton further down.
    static_cast<CButton*>(dialog.GetDlgItem(kBackground))->Click();
    EXPECT_EQ(dialog.IsDlgButtonChecked(kTransparent), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kBackground), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kGradient), BST_CHECKED);
    EXPECT_EQ(dialog.Notified(kBackground, BN_CLICKED), 1);
    dialog.CheckRadioButton(kSolid, kGradient, kSolid);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kSolid, kGradient), kSolid);
    EXPECT_EQ(dialog.Notified(kSolid, BN_CLICKED), 0); // the program's check sends nothing
    dialog.DestroyWindow();
}

TEST(CDialogTest, ControlsNotifyAsTheSystemDoes)
{
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    Activate(dialog);
    // Drops what creating and activating the dialog may have sent, so the counts below belong to
    // this test's own steps.
    dialog.m_notified.clear();
    // A single-line edit notifies the program's change, a multi-line edit only the user's.
    dialog.SetDlgItemText(kName, "new");
    dialog.SetDlgItemText(kText, "program text");
    EXPECT_EQ(dialog.Notified(kName, EN_CHANGE), 1);
    EXPECT_EQ(dialog.Notified(kText, EN_CHANGE), 0);
    // Selections by the program: lists and combos stay quiet, the report list and tree notify.
    static_cast<CComboBox*>(dialog.GetDlgItem(kFunction))->SetCurSel(1);
    static_cast<CListBox*>(dialog.GetDlgItem(kPages))->SetCurSel(1);
    auto* objects = static_cast<CListCtrl*>(dialog.GetDlgItem(kObjects));
    // The third argument is the mask of state bits to change, so only the selection of row 2 is
    // touched.
    objects->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    auto* tree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(kTree));
    tree->SelectItem(tree->GetChildItem(tree->GetRootItem()));
    EXPECT_EQ(dialog.Notified(kFunction, CBN_SELCHANGE), 0);
    EXPECT_EQ(dialog.Notified(kPages, LBN_SELCHANGE), 0);
    EXPECT_EQ(dialog.Notified(kObjects, LVN_ITEMCHANGED), 1);
    EXPECT_EQ(dialog.Notified(kTree, TVN_SELCHANGED), 1);
    // A user's choice in the drop-down list notifies.
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(dialog, kFunction));
    ASSERT_NE(combo, nullptr);
    // Qt emits activated for a choice by the user and not for one made in code, so emitting it
    // stands in for a pick from the list. It does not itself change the current index.
    emit combo->activated(3);
    EXPECT_EQ(dialog.Notified(kFunction, CBN_SELCHANGE), 1);
    dialog.DestroyWindow();
}

TEST(CDialogTest, ScriptedFocusAndDoubleClicksReachTheHandlers)
{
    zumo::DialogInterceptor seam;
    // Moving the focus to kSize is what makes kCount lose it, and the single EN_KILLFOCUS below
    // depends on that step.
    seam.Script(kGalleryId)
        .Set(kCount, "3")
        .Focus(kSize)
        .DoubleClick(kPages, 0)
        .DoubleClick(kObjects, 2)
        .Press(IDCANCEL);
    CGalleryDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seam.Last().error.IsEmpty()) << seam.Last().error.toStdString();
    EXPECT_EQ(dialog.Notified(kCount, EN_KILLFOCUS), 1);
    EXPECT_EQ(dialog.Notified(kPages, LBN_DBLCLK), 1);
    // The double-click also selected its row: the record holds the text of row 0 for the list box
    // and the row number for the report list.
    EXPECT_EQ(seam.Last().values.at(kPages), CString("Alpha")); // sorted without regard to case
    EXPECT_EQ(seam.Last().values.at(kObjects), CString("2"));
    EXPECT_NE(std::find(dialog.m_events.begin(), dialog.m_events.end(), "dblclick row 2"), dialog.m_events.end());
}

TEST(CDialogTest, PlacedControlsKeepTheirDialogUnitsAndMoveByPixels)
{
    CPlacedDlg placed;
    ASSERT_TRUE(placed.Create(kPlacedId));
    Activate(placed);
    // The rectangle from the dialog's description, in dialog units: 80 wide and 14 high.
    // MapDialogRect turns it into pixels by the dialog's font, so no pixel size is written into
    // the test.
    CRect expected(10, 70, 90, 84);
    placed.MapDialogRect(&expected);
    CRect before;
    placed.GetDlgItem(kMove)->GetWindowRect(&before);
    // GetWindowRect answers in screen coordinates, while the expected rectangle is relative to the
    // client area.
    placed.ScreenToClient(&before);
    EXPECT_EQ(before.left, expected.left);
    EXPECT_EQ(before.top, expected.top);
    EXPECT_EQ(before.Width(), expected.Width());
    EXPECT_EQ(before.Height(), expected.Height());
    CRect client;
    placed.GetClientRect(&client);
    CRect area(0, 0, 200, 120);
    placed.MapDialogRect(&area);
    // The described 200 by 120 units are the least the client area must hold; it may come out
    // larger.
    EXPECT_GE(client.Width(), area.Width());
    EXPECT_GE(client.Height(), area.Height());
    static_cast<CButton*>(placed.GetDlgItem(kMove))->Click();
    // Resizing after the move would reveal a layout that puts the controls back or stretches their
    // positions with the window.
    placed.GetWidget()->resize(placed.GetWidget()->width() + 40, placed.GetWidget()->height() + 40);
    for (int id : {kMove, kKind}) {
        CRect rect;
        placed.GetDlgItem(id)->GetWindowRect(&rect);
        placed.ScreenToClient(&rect);
        CRect original = id == kMove ? CRect(10, 70, 90, 84) : CRect(100, 72, 190, 82);
        placed.MapDialogRect(&original);
        // The 60 is subtracted after mapping because the move is in pixels. Mapping 70 - 60 units
        // instead would scale the distance with the font.
        EXPECT_EQ(rect.top, original.top - 60) << id;
        EXPECT_EQ(rect.left, original.left) << id;
    }
    placed.DestroyWindow();
}

TEST(CDialogTest, UpdateWindowPaintsTheShownDialogAtOnce)
{
    // Counts paint events on the way to a widget. Returning false lets each event go on to its
    // widget, so the painting itself is unchanged. The counter is declared before the dialog and
    // therefore outlives the widget it watches.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    CPlacedDlg placed;
    ASSERT_TRUE(placed.Create(kPlacedId));
    // Installed after Create, so painting done while the dialog was being created is not counted.
    WidgetOf(placed, kKind)->installEventFilter(&counter);
    // The test runs no event loop between this call and the check, so the paint has to happen
    // inside UpdateWindow itself.
    placed.UpdateWindow();
    EXPECT_GT(counter.paints, 0);
    placed.DestroyWindow();
}

} // namespace
