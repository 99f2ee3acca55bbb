// The page editor's editing commands: the object clipboard across page windows, delete and its
// one-step undo, the context menu, the access control and the tooltip area.
#include "PageEditorFixture.h"

#include "velmora/dialogs/CAccessControlDlg.h"
#include "velmora/dialogs/CTooltipDlg.h"
#include "velmora/model/CAccessControl.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/UIObjNotify.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/PopupMenuInterceptor.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using zumo::test::Text;

class CVelmoraViewEditTest : public zumo::test::PageEditorFixture {
protected:
    void SetUp() override
    {
        PageEditorFixture::SetUp();
        m_view = Open("START.MENU");
        ASSERT_NE(m_view, nullptr);
        m_objects = m_view->GetObjManager();
        m_objects->DeleteAllObjects();
        State().SetModified(false);
    }

    static bool Enabled(CVelmoraView* view, UINT id)
    {
        CCmdUI ui(id);
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return ui.Enabled().value_or(false);
    }

    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }

    CUIButton* SelectedButton(const RECT& rect)
    {
        CUIButton* button = AddButton(*m_objects, rect);
        if (button)
            button->Select(true);
        return button;
    }

    CVelmoraView* m_view = nullptr;
    CObjManager* m_objects = nullptr;
};

TEST_F(CVelmoraViewEditTest, CopyThenPasteTwiceInAnotherPageWindowGivesTwoCopiesAtItsBottomLeft)
{
    ASSERT_TRUE(SelectedButton(CRect(200, 100, 320, 130)));
    EXPECT_FALSE(Enabled(m_view, ID_EDIT_PASTE));
    EXPECT_TRUE(Enabled(m_view, ID_EDIT_COPY));
    Command(ID_EDIT_COPY);
    EXPECT_FALSE(State().m_strObjectClipboard.IsEmpty());

    CMenuPage* other = State().m_menuDoc.AddSubmenu(m_root, CString(u"OTHER"), CString());
    ASSERT_NE(other, nullptr);
    other->m_bNewPage = false;
    CVelmoraView* second = Open("OTHER.MENU");
    ASSERT_NE(second, nullptr);
    CObjManager& objects = *second->GetObjManager();
    objects.DeleteAllObjects();
    State().SetModified(false);
    EXPECT_FALSE(Enabled(second, ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(second, ID_EDIT_PASTE));
    second->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    second->SendMessage(WM_COMMAND, ID_EDIT_PASTE);

    const std::vector<CUIButton*> buttons = Buttons(objects);
    ASSERT_EQ(buttons.size(), 2u);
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

    State().SetModified(false);
    Command(ID_UNDO_DELETE);
    ASSERT_EQ(Buttons(*m_objects).size(), 1u);
    EXPECT_EQ(Text(Buttons(*m_objects).front()->m_rect), Text(CRect(200, 100, 320, 130)));
    EXPECT_TRUE(State().IsModified());
    EXPECT_FALSE(Enabled(m_view, ID_UNDO_DELETE));
    Command(ID_UNDO_DELETE);
    EXPECT_EQ(Buttons(*m_objects).size(), 1u);

    Buttons(*m_objects).front()->Select(true);
    Command(ID_EDIT_CUT);
    EXPECT_TRUE(Buttons(*m_objects).empty());
    EXPECT_FALSE(Enabled(m_view, ID_UNDO_DELETE));
    EXPECT_FALSE(State().m_strObjectClipboard.IsEmpty());
}

// Ctrl+Z in a page window undoes the last delete, as its Edit menu's item says.
TEST_F(CVelmoraViewEditTest, CtrlZUndoesTheLastDelete)
{
    ASSERT_TRUE(SelectedButton(CRect(200, 100, 320, 130)));
    Command(ID_DELETE_OBJECT);
    ASSERT_TRUE(Buttons(*m_objects).empty());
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
        const bool listbox = c.command == ID_EDIT_CUT;
        if (listbox)
            ASSERT_TRUE(m_objects->CreateListboxButton(list, button));
        else
            ASSERT_TRUE(m_objects->CreatePopupMenuButton(button, items));
        Buttons(*m_objects).front()->Select(true);
        const CRect before = Buttons(*m_objects).front()->m_rect;
        Command(c.command);
        ASSERT_TRUE(Buttons(*m_objects).empty());
        Command(c.restore);
        ASSERT_EQ(Buttons(*m_objects).size(), 1u);
        CUIButton* back = Buttons(*m_objects).front();
        if (listbox) {
            EXPECT_NE(back->GetListbox(), nullptr);
        } else {
            ASSERT_NE(back->GetPopupMenu(), nullptr);
            EXPECT_GE(back->GetPopupMenu()->GetItemsText().Find(CString(u"One")), 0);
            EXPECT_EQ(Text(back->m_rect), Text(before));
        }
    }
}

TEST_F(CVelmoraViewEditTest, APasteThatCreatesNothingLeavesTheProjectUnchanged)
{
    State().m_strObjectClipboard = CString(u"OBJECT=NOTHING") + CString(RECORD_SEPARATOR);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(m_objects->GetObjectCount(), 0);
    EXPECT_FALSE(State().IsModified());
}

TEST_F(CVelmoraViewEditTest, TheContextMenuGreysItsItemsWithoutASelectionAndTogglesTheLock)
{
    zumo::PopupMenuInterceptor menus;
    menus.Answer(0);
    m_view->ShowContextMenu(CPoint(50, 50));
    ASSERT_EQ(menus.Count(), 1);
    ASSERT_EQ(menus.Last().items.size(), 2u);
    for (const zumo::PopupMenuItemRecord& item : menus.Last().items)
        EXPECT_FALSE(item.enabled) << item.id;

    CUIButton* button = SelectedButton(CRect(10, 10, 130, 40));
    ASSERT_NE(button, nullptr);
    for (bool locked : {false, true}) {
        menus.Answer(ID_TOGGLE_POSLOCK);
        m_view->ShowContextMenu(CPoint(50, 50));
        zumo::test::ProcessEvents(10);
        const std::vector<zumo::PopupMenuItemRecord> items = menus.Last().items;
        ASSERT_EQ(items.size(), 3u);
        EXPECT_TRUE(items[0].enabled && items[1].enabled && items[2].enabled);
        EXPECT_EQ(items[2].id, ID_TOGGLE_POSLOCK);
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
    CAccessControl::MakePasswordDigest(CString(u"secret-word"), digest);
    EXPECT_EQ(GetRecordString(record, CString(u"PASSWORD"), CString()), digest);
    EXPECT_LT(record.Find(CString(u"secret-word")), 0);
    EXPECT_TRUE(State().IsModified());
}

TEST_F(CVelmoraViewEditTest, TheTooltipAreaIsMadeOnceAndMarksTheProjectChanged)
{
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_TOOLTIP_PROPERTIES).Press(IDOK);
    dialogs.Script(IDD_TOOLTIP_PROPERTIES).Press(IDOK);
    Command(ID_TOOLTIP_AREA);
    ASSERT_NE(m_objects->FindTooltip(), nullptr);
    EXPECT_TRUE(State().IsModified());
    Command(ID_TOOLTIP_AREA);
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
    UIOBJ_NOTIFYBLOCK block;
    block.idFrom = listbox->m_nID;
    block.code = UIN_CHILDCLICK;
    block.pt = CPoint(310, 60);
    m_view->SendMessage(WM_NOTIFY, static_cast<WPARAM>(block.idFrom), ToLParam(block));
    EXPECT_TRUE(listbox->m_bSelected);
}

} // namespace
