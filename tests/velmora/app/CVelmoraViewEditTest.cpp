// The page editor's editing commands: the object clipboard across page windows, delete and its
// one-step undo, the context menu, the access control, the tooltip area, editing a button in its
// sheet (and the place of a button below its list box), restyling, the object list, aligning and
// the tab order.
#include "PageEditorFixture.h"

#include "velmora/dialogs/CAccessControlDlg.h"
#include "velmora/dialogs/CButPage_Link.h"
#include "velmora/dialogs/CButPage_Style.h"
#include "velmora/dialogs/CButPage_Text.h"
#include "velmora/dialogs/CButtonAlignDlg.h"
#include "velmora/dialogs/CObjListDlg.h"
#include "velmora/dialogs/CPopupDlg.h"
#include "velmora/dialogs/CStaticPropDlg.h"
#include "velmora/dialogs/CTabOrderInfoDlg.h"
#include "velmora/dialogs/CTooltipDlg.h"
#include "velmora/model/CAccessControl.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/CUIStatic.h"
#include "velmora/model/UIObjNotify.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/PopupMenuInterceptor.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zumo::test::Text;

// Sends editing commands to the view of an empty start page and reads the outcome from the page's
// object manager and the shared State(). Objects are created from text records: a helper writes
// the default record, replaces some keys and hands it to the manager. Dialogs and menus are
// answered by interceptors, which have to exist, with their scripts queued in opening order,
// before the command is sent. Tests that check the modified flag after preparing objects in a loop
// reset it first, so that it reflects the command alone.
class CVelmoraViewEditTest : public zumo::test::EmptyStartPageFixture {
protected:
    static bool Enabled(CVelmoraView* view, UINT id)
    {
        // Asks for the command's state the way a menu does before it is shown. If no handler sets
        // a state, the command counts as disabled.
        CCmdUI ui(id);
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.Enabled().value_or(false);
    }

    // SendMessage() returns after the handler has run, so a test can check the result on the next
    // line.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }

    // Adds a button and selects it, as the commands on the selection need. A failed creation is
    // passed on as null for the caller's assertion.
    CUIButton* SelectedButton(const RECT& rect)
    {
        CUIButton* button = AddButton(*m_objects, rect);
        if (button)
            button->Select(true);
        return button;
    }

    // A button with its own text and an EXIT link.
    CUIButton* LinkedButton(const char* text, const RECT& rect)
    {
        CString record;
        // A temporary button supplies a complete default record; the calls below replace only the
        // keys that matter here.
        CUIButton().WriteRecord(record);
        SetRecordRect(record, CString(u"POSITION"), rect);
        SetRecordString(record, CString(u"LINKTEXT"), CString(text));
        SetRecordString(record, CString(u"FUNC"), CString(u"EXIT"));
        return m_objects->CreateButton(record);
    }

    // A list box at the rectangle with its button below it.
    CUIListbox* ListboxButton(const RECT& list)
    {
        CString button;
        CUIButton().WriteRecord(button);
        SetRecordString(button, CString(u"LINKTEXT"), CString(u"Open"));
        SetRecordString(button, CString(u"FUNC"), CString(u"OPENDOC"));
        SetRecordString(button, CString(u"DOC_FILE"), CString(u"%LISTBOX%"));
        // The list box record holds nothing but its position. The button record names no position,
        // so the button's place is left to the manager.
        CString record;
        AddRecordRect(record, "POSITION", list);
        // The list box is returned, not its button; a test that needs the button takes it from
        // Buttons().
        return m_objects->CreateListboxButton(record, button);
    }

    // A missing key and an empty value both come back as an empty string.
    static CString Key(const CString& record, const char* key)
    {
        return GetRecordString(record, CString(key), CString());
    }

    // Gives the record as the object would write it now, which shows whether an edit reached the
    // object itself.
    static CString RecordOf(const CUIBasisObj& object)
    {
        CString record;
        object.WriteRecord(record);
        return record;
    }
};

TEST_F(CVelmoraViewEditTest, CopyThenPasteTwiceInAnotherPageWindowGivesTwoCopiesAtItsBottomLeft)
{
    ASSERT_TRUE(SelectedButton(CRect(200, 100, 320, 130)));
    // Paste stays grey until something has been copied, while Copy depends on the selection.
    EXPECT_FALSE(Enabled(m_view, ID_EDIT_PASTE));
    EXPECT_TRUE(Enabled(m_view, ID_EDIT_COPY));
    Command(ID_EDIT_COPY);
    // The clipboard is kept in State(), not in the view, which is what lets another page window
    // paste from it.
    EXPECT_FALSE(State().m_strObjectClipboard.IsEmpty());

    CMenuPage* other = State().m_menuDoc.AddSubmenu(m_root, CString(u"OTHER"), CString());
    ASSERT_NE(other, nullptr);
    other->m_bNewPage = false;
    CVelmoraView* second = Open("OTHER.MENU");
    ASSERT_NE(second, nullptr);
    CObjManager& objects = *second->GetObjManager();
    // The second page is emptied so that the buttons counted later are the pasted ones alone.
    objects.DeleteAllObjects();
    State().SetModified(false);
    // The button selected in the first window does not enable Copy here: each view goes by its own
    // selection.
    EXPECT_FALSE(Enabled(second, ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(second, ID_EDIT_PASTE));
    second->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    second->SendMessage(WM_COMMAND, ID_EDIT_PASTE);

    const std::vector<CUIButton*> buttons = Buttons(objects);
    ASSERT_EQ(buttons.size(), 2u);
    // A copy keeps its size of 120 by 30 but not its place: it goes to the left edge with its
    // bottom on the page's bottom. The second paste lands exactly on the first one, without an
    // offset.
    const int bottom = objects.m_rectBounds.bottom;
    for (CUIButton* button : buttons)
        EXPECT_EQ(Text(button->m_rect), Text(CRect(0, bottom - 30, 120, bottom)));
    EXPECT_TRUE(State().IsModified());
    EXPECT_EQ(Buttons(*m_objects).size(), 1u);
}

TEST_F(CVelmoraViewEditTest, DeleteAndUndoRestoreTheOldPositionOnceAndCutFillsNoUndoRecord)
{
    ASSERT_TRUE(SelectedButton(CRect(200, 100, 320, 130)));
    EXPECT_FALSE(Enabled(m_view, ID_UNDO_DELETE));
    Command(ID_DELETE_OBJECT);
    EXPECT_TRUE(Buttons(*m_objects).empty());
    EXPECT_TRUE(State().IsModified());
    EXPECT_EQ(m_objects->GetSelectedObject(), nullptr);
    EXPECT_TRUE(Enabled(m_view, ID_UNDO_DELETE));

    // The flag is reset so that the check after the undo shows that restoring marks the project as
    // changed by itself.
    State().SetModified(false);
    Command(ID_UNDO_DELETE);
    ASSERT_EQ(Buttons(*m_objects).size(), 1u);
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(200, 100, 320, 130)));
    EXPECT_TRUE(State().IsModified());
    EXPECT_FALSE(Enabled(m_view, ID_UNDO_DELETE));
    // The command is sent although it is disabled: the undo record was used up by the first undo,
    // so no second copy may appear.
    Command(ID_UNDO_DELETE);
    EXPECT_EQ(Buttons(*m_objects).size(), 1u);

    Buttons(*m_objects).front()->Select(true);
    Command(ID_EDIT_CUT);
    EXPECT_TRUE(Buttons(*m_objects).empty());
    // Cut stores the button in the clipboard only, so Undo Delete has nothing to bring back.
    EXPECT_FALSE(Enabled(m_view, ID_UNDO_DELETE));
    EXPECT_FALSE(State().m_strObjectClipboard.IsEmpty());
}

// Ctrl+Z in a page window undoes the last delete, as its Edit menu's item says.
TEST_F(CVelmoraViewEditTest, CtrlZUndoesTheLastDelete)
{
    ASSERT_TRUE(SelectedButton(CRect(200, 100, 320, 130)));
    Command(ID_DELETE_OBJECT);
    ASSERT_TRUE(Buttons(*m_objects).empty());
    // The key goes to the view's widget as a real key press, so the shortcut is covered and not
    // just the command behind it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(m_view->GetWidget(), &press);
    ASSERT_EQ(Buttons(*m_objects).size(), 1u);
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(200, 100, 320, 130)));
}

TEST_F(CVelmoraViewEditTest, AButtonComesBackWithItsListBoxOrPopupMenu)
{
    CString button;
    CUIButton().WriteRecord(button);
    SetRecordRect(button, CString(u"POSITION"), CRect(300, 200, 420, 230));
    CString items;
    // The items text starts with an empty ITEMS entry. Each menu line follows as keys closed by
    // the record separator, and the line itself ends with a newline.
    AddRecordString(items, "ITEMS", "");
    items += "TEXT=One";
    items += CString(RECORD_SEPARATOR) + "FUNC=EXIT" + CString(RECORD_SEPARATOR) + "\n";
    CString list;
    AddRecordRect(list, "POSITION", CRect(300, 50, 420, 150));
    struct Case {
        const char* name;
        UINT command, restore;
    } const cases[] = {{"list box, cut and paste", ID_EDIT_CUT, ID_EDIT_PASTE},
                       {"popup menu, delete and undo", ID_DELETE_OBJECT, ID_UNDO_DELETE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_objects->DeleteAllObjects();
        // The command also picks the kind of button: cut goes with the list box, delete with the
        // popup menu.
        const bool listbox = c.command == ID_EDIT_CUT;
        if (listbox)
            ASSERT_TRUE(m_objects->CreateListboxButton(list, button));
        else
            ASSERT_TRUE(m_objects->CreatePopupMenuButton(button, items));
        Buttons(*m_objects).front()->Select(true);
        // Only undo returns the button to this place, so the position is compared for the popup
        // menu case and not after a paste.
        const CRect before = Buttons(*m_objects).front()->m_rect;
        Command(c.command);
        ASSERT_TRUE(Buttons(*m_objects).empty());
        Command(c.restore);
        ASSERT_EQ(Buttons(*m_objects).size(), 1u);
        // The button is looked up again, since the earlier one has left the manager.
        CUIButton* back = Buttons(*m_objects).front();
        if (listbox) {
            EXPECT_NE(back->GetListbox(), nullptr);
        } else {
            ASSERT_NE(back->GetPopupMenu(), nullptr);
            // Find() gives the index of the text or a negative number, so a result of 0 or more
            // means the menu line survived.
            EXPECT_GE(back->GetPopupMenu()->GetItemsText().Find(CString(u"One")), 0);
            EXPECT_EQ(Text(back->m_rect), Text(before));
        }
    }
}

TEST_F(CVelmoraViewEditTest, APasteThatCreatesNothingLeavesTheProjectUnchanged)
{
    // The clipboard is not empty but names no known kind of object, so the paste runs without
    // creating anything and must not mark the project as changed.
    State().m_strObjectClipboard = CString(u"OBJECT=NOTHING") + CString(RECORD_SEPARATOR);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());
}

TEST_F(CVelmoraViewEditTest, TheContextMenuGreysItsItemsWithoutASelectionAndTogglesTheLock)
{
    zumo::PopupMenuInterceptor menus;
    // An answer of 0 closes the menu without choosing a command.
    menus.Answer(0);
    m_view->ShowContextMenu(CPoint(50, 50));
    ASSERT_EQ(menus.Count(), 1);
    // Without a selection the menu has two items, both grey. The third one, for the lock, appears
    // only when an object is selected.
    ASSERT_EQ(menus.Last().items.size(), 2u);
    for (const zumo::PopupMenuItemRecord& item : menus.Last().items)
        EXPECT_FALSE(item.enabled) << item.id;

    CUIButton* button = SelectedButton(CRect(10, 10, 130, 40));
    ASSERT_NE(button, nullptr);
    // The first round starts unlocked, is offered "Lock object position" and leaves the button
    // locked; the second round is offered the reverse and unlocks it.
    for (bool locked : {false, true}) {
        menus.Answer(ID_TOGGLE_POSLOCK);
        m_view->ShowContextMenu(CPoint(50, 50));
        // The chosen command is carried out through the event queue, so the queue is run before
        // the lock is checked.
        zumo::test::ProcessEvents(10);
        const std::vector<zumo::PopupMenuItemRecord> items = menus.Last().items;
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(items[0].enabled && items[1].enabled && items[2].enabled);
        EXPECT_EQ(items[2].id, ID_TOGGLE_POSLOCK);
        // The text was recorded when the menu was shown, so it describes the state before the
        // command took effect.
        EXPECT_EQ(items[2].text, CString(locked ? u"Unlock object position" : u"Lock object position"));
        EXPECT_EQ(button->m_bPosLock, !locked);
    }
}

TEST_F(CVelmoraViewEditTest, AccessControlKeepsOnlyThePasswordDigestAndMarksTheProjectChanged)
{
    zumo::DialogInterceptor dialogs;
    dialogs.Script(CAccessControlDlg::IDD)
        .Set(CAccessControlDlg::kPasswordOn, CString(u"1"))
        .Set(CAccessControlDlg::kPassword, CString(u"secret-word"))
        .Press(IDOK);
    Command(ID_ACCESS_CONTROL);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toStdString();
    CString record;
    m_objects->m_AccessControl.WriteRecord(record);
    CString digest;
    // The expected digest is made by the model's own function, so the test holds whatever form the
    // digest has.
    CAccessControl::MakePasswordDigest(CString(u"secret-word"), digest);
    EXPECT_EQ(GetRecordString(record, CString(u"PASSWORD"), CString()), digest);
    // A negative index means that the typed password appears nowhere in the record, under any key.
    EXPECT_LT(record.Find(CString(u"secret-word")), 0);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewEditTest, TheTooltipAreaIsMadeOnceAndMarksTheProjectChanged)
{
    zumo::DialogInterceptor dialogs;
    // One script for each of the two commands: the dialog opens both times, but the second run
    // edits the tooltip that is already there.
    dialogs.Script(IDD_TOOLTIP_PROPERTIES).Press(IDOK);
    dialogs.Script(IDD_TOOLTIP_PROPERTIES).Press(IDOK);
    Command(ID_TOOLTIP_AREA);
    ASSERT_NE(m_objects->FindTooltip(), nullptr);
    EXPECT_TRUE(State().IsModified());
    Command(ID_TOOLTIP_AREA);
    // One object after two commands: the second did not add another tooltip.
    EXPECT_EQ(m_objects->GetObjectCount(), 1);
}

TEST_F(CVelmoraViewEditTest, AClickInAListBoxSelectsIt)
{
    CString button;
    CUIButton().WriteRecord(button);
    CString list;
    AddRecordRect(list, "POSITION", CRect(300, 50, 420, 150));
    CUIListbox* listbox = m_objects->CreateListboxButton(list, button);
    ASSERT_NE(listbox, nullptr);
    ASSERT_FALSE(listbox->m_bSelected);
    // The notification is filled in by hand, as the list box would send it for a click at a point
    // inside its rectangle.
    UIOBJ_NOTIFYBLOCK block;
    block.idFrom = listbox->m_nID;
    block.code = UIN_CHILDCLICK;
    block.pt = CPoint(310, 60);
    // The block can be a local variable because SendMessage() returns only after the view has
    // handled it.
    m_view->SendMessage(WM_NOTIFY, static_cast<WPARAM>(block.idFrom), ToLParam(block));
    EXPECT_TRUE(listbox->m_bSelected);
}

TEST_F(CVelmoraViewEditTest, EditingAButtonInItsSheetAppliesTheSheetOnlyOnOk)
{
    struct Case {
        const char* name;
        int end;
        const char* text;
        bool modified;
    } const cases[] = {{"OK", IDOK, "Changed", true}, {"Cancel", IDCANCEL, "Start", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_objects->DeleteAllObjects();
        State().SetModified(false);
        CUIButton* button = LinkedButton("Start", CRect(100, 100, 220, 130));
        ASSERT_NE(button, nullptr);
        button->Select(true);
        zumo::MessageBoxInterceptor boxes;
        zumo::DialogInterceptor dialogs;
        // Both cases type the same new text and differ only in the button that ends the sheet, so
        // "Start" after Cancel shows that the typed text was discarded. The sheet is scripted
        // under the id of its text page.
        dialogs.Script(CButPage_Text::IDD).Set(CButPage_Text::kText, CString(u"Changed")).Press(c.end);
        Command(ID_EDIT_OBJECT);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Last().caption, CString(u"Button"));
        EXPECT_EQ(dialogs.Last().result, c.end) << dialogs.Last().error.toStdString();
        EXPECT_EQ(button->m_strText, CString(c.text));
        // The link and the rectangle belong to pages the script never touches; applying the sheet
        // must leave them as they were.
        EXPECT_EQ(button->m_Link.GetFunction(), LINK_EXIT);
        EXPECT_EQ(Text(button->m_rect), Text(CRect(100, 100, 220, 130)));
        EXPECT_EQ(State().IsModified(), c.modified);
    }
}

TEST_F(CVelmoraViewEditTest, ThePopupMenuOfAnEditedButtonTakesTheLinesOfItsDialog)
{
    CString button;
    CUIButton().WriteRecord(button);
    SetRecordRect(button, CString(u"POSITION"), CRect(100, 100, 220, 130));
    SetRecordString(button, CString(u"LINKTEXT"), CString(u"More"));
    SetRecordString(button, CString(u"FUNC"), CString(u"POPUPMENU"));
    // The dialog object is never shown. It only turns texts and link records, matched by index,
    // into the lines that a popup menu button expects.
    CPopupDlg popup;
    CLink item;
    item.SetFunction(LINK_EXIT);
    CString link;
    item.WriteRecord(link);
    popup.m_texts = {CString(u"One")};
    popup.m_records = {link};
    const CString items = popup.BuildLines();
    ASSERT_NE(m_objects->CreatePopupMenuButton(button, items), nullptr);
    Buttons(*m_objects).front()->Select(true);

    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    // In the button's own sheet, tab 2 is the link page, whose properties button opens the popup
    // menu dialog. The final OK is pressed once the nested dialogs have closed.
    dialogs.Script(CButPage_Text::IDD).Select(AFX_IDC_TAB_CONTROL, 2).Press(CButPage_Link::kProperties).Press(IDOK);
    // Add opens a second button sheet, this time for the new menu line; the script after this one
    // answers it.
    dialogs.Script(CPopupDlg::IDD).Press(CPopupDlg::kAdd).Press(IDOK);
    // The sheet for a menu line has its link page at tab 1 instead of 2, so the tab numbers of the
    // two scripts must not be swapped.
    dialogs.Script(CButPage_Text::IDD)
        .Set(CButPage_Text::kText, CString(u"Two"))
        .Select(AFX_IDC_TAB_CONTROL, 1)
        .Select(CButPage_Link::kFunction, LINK_EXIT)
        .Press(IDOK);
    Command(ID_EDIT_OBJECT);
    // Three runs: the sheet of the button, the popup menu dialog and the sheet of the new line.
    ASSERT_EQ(dialogs.Count(), 3);
    for (const zumo::DialogRecord& run : dialogs.Calls())
        EXPECT_EQ(run.result, IDOK) << run.dialogId << ": " << run.error.toStdString();
    CUIButton* edited = Buttons(*m_objects).front();
    ASSERT_NE(edited->GetPopupMenu(), nullptr);
    const CString lines = edited->GetPopupMenu()->GetItemsText();
    EXPECT_GE(lines.Find(CString(u"One")), 0) << lines.toStdString();
    // The new line comes after the existing one, so the old entry is neither replaced nor moved
    // down.
    EXPECT_GT(lines.Find(CString(u"Two")), lines.Find(CString(u"One"))) << lines.toStdString();
    EXPECT_TRUE(State().IsModified());
}

// A button edited onto or below its list box stands 10 pixels below it and inside the page; where
// the page ends, the list box gives way upwards and keeps its height.
TEST_F(CVelmoraViewEditTest, AnEditedButtonStaysBelowItsListBoxAndInsideThePage)
{
    const int bottom = m_objects->m_rectBounds.bottom;
    // `y` is the top typed into the sheet. In the first case 100 lies on a list box ending at 150,
    // so the button goes to 150 + 10 = 160. In the second, 250 is already far enough below and is
    // kept.
    struct Case {
        const char* name;
        CRect list;
        int y;
        CRect button;
        // In the third case the button would stand at bottom - 20 and stick out by 10, so it moves
        // up to bottom - 30 and the list box must end at bottom - 40. Its height of bottom - 230
        // then puts its top at 190. The expected bottom - 245 equals that only for a page bottom
        // of 435, so this row depends on the page height.
        CRect listAfter;
    } const cases[] = {
        {"moved onto the list box", CRect(300, 50, 420, 150), 100, CRect(300, 160, 420, 190), CRect(300, 50, 420, 150)},
        {"moved further down", CRect(300, 50, 420, 150), 250, CRect(300, 250, 420, 280), CRect(300, 50, 420, 150)},
        {"pushed past the page's end", CRect(300, 200, 420, bottom - 30), 100, CRect(300, bottom - 30, 420, bottom),
         CRect(300, bottom - 245, 420, bottom - 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_objects->DeleteAllObjects();
        State().SetModified(false);
        CUIListbox* listbox = ListboxButton(c.list);
        ASSERT_NE(listbox, nullptr);
        CUIButton* button = Buttons(*m_objects).front();
        button->Select(true);
        zumo::MessageBoxInterceptor boxes;
        zumo::DialogInterceptor dialogs;
        // Tab 1 of the button sheet is the style page, which holds the position fields.
        dialogs.Script(CButPage_Text::IDD)
            .Select(AFX_IDC_TAB_CONTROL, 1)
            .Set(CButPage_Style::kY, CString(std::to_string(c.y).c_str()))
            .Press(IDOK);
        Command(ID_EDIT_OBJECT);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toStdString();
        // The same list box must still belong to the same button: the edit works on the existing
        // pair instead of making a new one.
        ASSERT_EQ(button->GetListbox(), listbox);
        EXPECT_EQ(Text(button->m_rect), Text(c.button));
        EXPECT_EQ(Text(listbox->m_rect), Text(c.listAfter));
        // The position written to the record has to match the corrected rectangle, not the typed
        // value, or the button would come back elsewhere when loaded.
        EXPECT_EQ(Text(RecordPosition(*button)), Text(c.button));
        EXPECT_TRUE(State().IsModified());
    }
}

TEST_F(CVelmoraViewEditTest, RestylingGivesEveryButtonTheLookAndKeepsItsPlaceLinkAndKind)
{
    CUIButton* first = LinkedButton("First", CRect(20, 20, 140, 50));
    CUIButton* second = LinkedButton("Second", CRect(300, 300, 400, 340));
    ASSERT_TRUE(first && second);
    // The lock is set by hand on one button to find out whether restyling resets it.
    second->m_bPosLock = true;
    CUIListbox* listbox = ListboxButton(CRect(200, 50, 320, 150));
    ASSERT_NE(listbox, nullptr);
    // The list box's button was created last, so it stands at the end of the list.
    CUIButton* third = Buttons(*m_objects).back();
    first->Select(true);

    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;
    dialogs.Script(CButPage_Style::IDD).Press(IDCANCEL);
    Command(ID_RESTYLE_BUTTONS);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().caption, CString(u"Button"));
    // The sheet shows the new-button look at the corner of the page.
    EXPECT_EQ(dialogs.Last().values.at(CButPage_Style::kX), CString(u"0"));
    EXPECT_EQ(dialogs.Last().values.at(CButPage_Style::kWidth), CString(u"120"));
    EXPECT_EQ(dialogs.Last().values.at(CButPage_Style::kHeight), CString(u"30"));
    // Opening the restyle sheet drops the selection even when it is cancelled, and that alone does
    // not mark the project as changed.
    EXPECT_FALSE(first->m_bSelected);
    EXPECT_FALSE(State().IsModified());
    EXPECT_NE(first->m_crText, RGB(0x10, 0x20, 0x30));

    zumo::CommonDialogInterceptor colours;
    // Answers the colour dialog that the text colour button opens from within the sheet.
    colours.AnswerColour(RGB(0x10, 0x20, 0x30));
    dialogs.Script(CButPage_Style::IDD)
        .Press(CButPage_Style::kTextColor)
        .Set(CButPage_Style::kHeight, CString(u"40"))
        .Press(IDOK);
    Command(ID_RESTYLE_BUTTONS);
    EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toStdString();
    for (CUIButton* button : Buttons(*m_objects)) {
        EXPECT_EQ(button->m_crText, RGB(0x10, 0x20, 0x30));
        // The sheet's whole size applies, not just the field that was typed: the second button
        // grows from 100 to the default width of 120 while its height was already 40.
        EXPECT_EQ(button->m_rect.Width(), 120);
        EXPECT_EQ(button->m_rect.Height(), 40);
    }
    EXPECT_EQ(first->m_strText, CString(u"First"));
    EXPECT_EQ(second->m_strText, CString(u"Second"));
    EXPECT_EQ(first->m_Link.GetFunction(), LINK_EXIT);
    // The top left corner stays at 300, 300 and only the right edge moves, from 400 to 420.
    EXPECT_EQ(Text(second->m_rect), Text(CRect(300, 300, 420, 340)));
    // Nothing but the look changes: the lock, and the kind that keeps a list box with its button.
    EXPECT_TRUE(second->m_bPosLock);
    EXPECT_EQ(third->GetListbox(), listbox);
    EXPECT_GE(CVelmoraView::FullRecord(third).Find(CString(u"LISTBOX=")), 0);
    // The new look is also remembered as the last button record, with the page's manager and
    // State() holding the same text.
    EXPECT_EQ(State().m_strLastButtonRecord, m_objects->m_strLastButtonRecord);
    EXPECT_EQ(GetRecordColor(State().m_strLastButtonRecord, CString(u"TEXTCOLOR"), 0), RGB(0x10, 0x20, 0x30));
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewEditTest, TheObjectListEditsOrDeletesTheChosenObject)
{
    CString record;
    CUIStatic().WriteRecord(record);
    SetRecordRect(record, CString(u"POSITION"), CRect(10, 10, 130, 30));
    SetRecordString(record, CString(u"TEXT"), CString(u"Caption"));
    // Created before the button, so the static text is entry 0 of the object list and the button
    // is entry 1. The scripts below choose by these numbers.
    CUIStatic* text = m_objects->CreateStatic(record);
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(LinkedButton("Go", CRect(100, 100, 220, 130)));
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;

    // Closed: nothing happens.
    dialogs.Script(CObjListDlg::IDD).Set(CObjListDlg::kList, CString(u"0")).Press(IDCANCEL);
    Command(ID_OBJECT_LIST);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(m_objects->GetObjectCount(), 2);
    EXPECT_FALSE(State().IsModified());

    // Edit: the static text's own dialog, loaded with its record.
    dialogs.Script(CObjListDlg::IDD).Set(CObjListDlg::kList, CString(u"0")).Press(CObjListDlg::kEdit);
    // Edit ends the list and opens the dialog that suits the chosen object, so this script is
    // queued behind that of the list.
    dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_TEXT, CString(u"Renamed")).Press(IDOK);
    Command(ID_OBJECT_LIST);
    // The count runs on from the cancelled list: one run before, then the list and the static
    // text's dialog, which is therefore call 2.
    ASSERT_EQ(dialogs.Count(), 3);
    EXPECT_EQ(dialogs.Calls()[2].dialogId, IDD_STATIC_PROPERTIES);
    EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toStdString();
    // The record is read through the pointer taken at creation: the dialog changes the existing
    // object and does not replace it.
    EXPECT_EQ(Key(RecordOf(*text), "TEXT"), CString(u"Renamed"));
    EXPECT_TRUE(State().IsModified());

    // Delete: the button goes, and no undo record is made.
    State().SetModified(false);
    dialogs.Script(CObjListDlg::IDD).Set(CObjListDlg::kList, CString(u"1")).Press(CObjListDlg::kDelete);
    Command(ID_OBJECT_LIST);
    EXPECT_TRUE(Buttons(*m_objects).empty());
    EXPECT_EQ(m_objects->GetObjectCount(), 1);
    EXPECT_TRUE(State().IsModified());
    // The button deleted here cannot be brought back with Undo Delete, unlike one removed by the
    // delete command.
    EXPECT_FALSE(Enabled(m_view, ID_UNDO_DELETE));
}

TEST_F(CVelmoraViewEditTest, AligningLaysTheButtonsOutInRowsOrColumnsFromTheDialogsValues)
{
    // With start 10, 10, size 120 by 30 and distances of 10, a row steps by 120 + 10, giving left
    // edges 10, 140 and 270. A column steps by 30 + 10, giving tops 10, 50 and 90. The buttons
    // follow their order in the manager, not their former places: A stood furthest right and still
    // comes first.
    struct Case {
        const char* name;
        UINT command;
        int end;
        std::vector<CRect> expected;
        bool modified;
    } const cases[] = {
        {"rows", ID_ALIGN_ROWS, IDOK, {CRect(10, 10, 130, 40), CRect(140, 10, 260, 40), CRect(270, 10, 390, 40)}, true},
        {"columns",
         ID_ALIGN_COLUMNS,
         IDOK,
         {CRect(10, 10, 130, 40), CRect(10, 50, 130, 80), CRect(10, 90, 130, 120)},
         true},
        {"cancelled",
         ID_ALIGN_ROWS,
         IDCANCEL,
         {CRect(400, 300, 500, 330), CRect(50, 200, 170, 250), CRect(250, 100, 330, 130)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_objects->DeleteAllObjects();
        State().SetModified(false);
        ASSERT_TRUE(LinkedButton("A", CRect(400, 300, 500, 330)));
        ASSERT_TRUE(LinkedButton("B", CRect(50, 200, 170, 250)));
        ASSERT_TRUE(LinkedButton("C", CRect(250, 100, 330, 130)));
        Buttons(*m_objects).front()->Select(true);
        zumo::MessageBoxInterceptor boxes;
        zumo::DialogInterceptor dialogs;
        dialogs.Script(CButtonAlignDlg::IDD).Press(c.end);
        Command(c.command);
        ASSERT_EQ(dialogs.Count(), 1);
        const std::map<int, CString> values = dialogs.Last().values;
        // The six starting values are joined into one text, so that a failure shows them together.
        // They are the dialog's own defaults, as the script only presses a button.
        EXPECT_EQ(values.at(CButtonAlignDlg::kX) + "," + values.at(CButtonAlignDlg::kY) + "," +
                      values.at(CButtonAlignDlg::kWidth) + "," + values.at(CButtonAlignDlg::kHeight) + "," +
                      values.at(CButtonAlignDlg::kHorizontalDistance) + "," +
                      values.at(CButtonAlignDlg::kVerticalDistance),
                  CString(u"10,10,120,30,10,10"));
        const std::vector<CUIButton*> buttons = Buttons(*m_objects);
        ASSERT_EQ(buttons.size(), c.expected.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(Text(buttons[i]->m_rect), Text(c.expected[i])) << i;
            // The selection is dropped in the cancelled case too, although the rectangles and the
            // modified flag stay untouched there.
            EXPECT_FALSE(buttons[i]->m_bSelected) << i;
        }
        EXPECT_EQ(State().IsModified(), c.modified);
    }
}

TEST_F(CVelmoraViewEditTest, TheTabOrderFollowsTheClicksAfterTheInformation)
{
    CUIButton* a = LinkedButton("A", CRect(10, 10, 130, 40));
    CUIButton* b = LinkedButton("B", CRect(200, 10, 320, 40));
    CUIButton* c = LinkedButton("C", CRect(400, 10, 520, 40));
    ASSERT_TRUE(a && b && c);
    zumo::MessageBoxInterceptor boxes;
    zumo::DialogInterceptor dialogs;

    dialogs.Script(CTabOrderInfoDlg::IDD).Press(IDCANCEL);
    Command(ID_TAB_ORDER);
    ASSERT_EQ(dialogs.Count(), 1);
    // Cancelling the information keeps the page out of the tab order mode, and no numbers are
    // shown on the buttons.
    EXPECT_FALSE(m_objects->m_bTabOrderMode);
    EXPECT_FALSE(a->m_bShowTabNumber);

    a->Select(true);
    dialogs.Script(CTabOrderInfoDlg::IDD).Press(IDOK);
    Command(ID_TAB_ORDER);
    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Last().result, IDOK) << dialogs.Last().error.toStdString();
    EXPECT_TRUE(m_objects->m_bTabOrderMode);
    // Places are counted from 0, so the first button clicked becomes the first in the order.
    EXPECT_EQ(m_objects->m_nNextTabPlace, 0);
    EXPECT_FALSE(a->m_bSelected);
    for (CUIButton* button : {a, b, c})
        EXPECT_TRUE(button->m_bShowTabNumber);

    // The points lie in C, A and B in turn. Each click is a press followed by a release, as the
    // mode takes its input from the view's mouse events.
    for (const CPoint& click : {CPoint(450, 20), CPoint(50, 20), CPoint(250, 20)}) {
        Mouse(m_view, QEvent::MouseButtonPress, click.x, click.y, Qt::LeftButton);
        Mouse(m_view, QEvent::MouseButtonRelease, click.x, click.y, Qt::NoButton);
    }
    // No command ends the mode: it finishes by itself once the third and last button has its
    // place.
    EXPECT_FALSE(m_objects->m_bTabOrderMode);
    // The manager's own sequence of buttons is the tab order, so the clicks have rearranged it
    // from A, B, C to C, A, B.
    EXPECT_EQ(Buttons(*m_objects), (std::vector<CUIButton*>{c, a, b}));
    EXPECT_FALSE(a->m_bShowTabNumber);
}

} // namespace
