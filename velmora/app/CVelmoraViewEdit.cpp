// The page editor's editing commands: properties by object type, delete with a one-step undo, the
// object clipboard, position locks, the object list, restyling, aligning, the tab order, the access
// control, the tooltip area and the context menu.
#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/CVelmoraView.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/dialogs/CAccessControlDlg.h"
#include "velmora/dialogs/CButtonAlignDlg.h"
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CGroupBoxDlg.h"
#include "velmora/dialogs/CImageObjDlg.h"
#include "velmora/dialogs/CObjListDlg.h"
#include "velmora/dialogs/CStaticPropDlg.h"
#include "velmora/dialogs/CTabOrderInfoDlg.h"
#include "velmora/dialogs/CTextAreaDlg.h"
#include "velmora/dialogs/CTooltipDlg.h"
#include "velmora/dialogs/EditRecordInDialog.h"
#include "velmora/model/CAccessControl.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIBasisObj.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/CUIStatic.h"
#include "velmora/model/CUITextViewer.h"
#include "velmora/model/CUITooltip.h"
#include "velmora/shell/CAppState.h"

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/StringTable.h"

namespace {

// Runs from AddEditCommands, so for each view that registers its commands; the static flag lets
// the first call fill the tables and makes later calls return at once.
void RegisterEditStrings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    zumo::StringTable::Add(LANG_ENGLISH, {{IDS_EDIT_SELECTED, "Edit selected object."},
                                          {IDS_DELETE_SELECTED, "Delete selected object."},
                                          {IDS_LOCK_POSITION, "Lock object position"},
                                          {IDS_UNLOCK_POSITION, "Unlock object position"}});
    zumo::StringTable::Add(LANG_GERMAN, {{IDS_EDIT_SELECTED, "Ausgewähltes Objekt bearbeiten."},
                                         {IDS_DELETE_SELECTED, "Ausgewähltes Objekt löschen."},
                                         {IDS_LOCK_POSITION, "Objektposition sperren"},
                                         {IDS_UNLOCK_POSITION, "Objektposition entsperren"}});
}

// The record of the page's tooltip area, or empty without one.
CString TooltipRecord(CObjManager& objects)
{
    // The empty result stands for a page without a tooltip area. OnEditPaste relies on this: it
    // compares the text before and after a paste, so a newly added area shows up as a difference
    // just as a changed one does.
    CString record;
    if (CUITooltip* tooltip = objects.FindTooltip())
        tooltip->WriteRecord(record);
    return record;
}

// The popup dialog's lines of a popup menu: its items text without the leading "ITEMS=", which would
// hide the first item's TEXT from the dialog's reader.
CString PopupLines(const CUIPopupMenu& menu)
{
    // Only a prefix at the very start is cut, six characters long; a text that does not begin with
    // it is returned unchanged, and the same word further inside stays.
    const CString prefix(u"ITEMS=");
    CString lines = menu.GetItemsText();
    if (lines.Left(prefix.GetLength()) == prefix)
        lines = lines.Mid(prefix.GetLength());
    return lines;
}

} // namespace

// Binds the editing command ids to this view's methods. The handlers capture the view's pointer,
// so they must not be called after the view is gone. Both align commands share OnAlign and differ
// only in the flag, true for rows and false for columns.
void CVelmoraView::AddEditCommands()
{
    RegisterEditStrings();
    AddCommandHandler(ID_EDIT_OBJECT, [this] { OnEditObject(); });
    AddCommandHandler(ID_DELETE_OBJECT, [this] { OnDeleteObject(); });
    AddCommandHandler(ID_TOGGLE_POSLOCK, [this] { OnTogglePosLock(); });
    AddCommandHandler(ID_EDIT_COPY, [this] { OnEditCopy(); });
    AddCommandHandler(ID_EDIT_CUT, [this] { OnEditCut(); });
    AddCommandHandler(ID_EDIT_PASTE, [this] { OnEditPaste(); });
    AddCommandHandler(ID_UNDO_DELETE, [this] { OnUndoDelete(); });
    AddCommandHandler(ID_OBJECT_LIST, [this] { OnObjectList(); });
    AddCommandHandler(ID_RESTYLE_BUTTONS, [this] { OnRestyleButtons(); });
    AddCommandHandler(ID_ALIGN_ROWS, [this] { OnAlign(true); });
    AddCommandHandler(ID_ALIGN_COLUMNS, [this] { OnAlign(false); });
    AddCommandHandler(ID_TAB_ORDER, [this] { OnTabOrder(); });
    AddCommandHandler(ID_ACCESS_CONTROL, [this] { OnAccessControl(); });
    AddCommandHandler(ID_TOOLTIP_AREA, [this] { OnTooltipArea(); });
    AddCommandHandler(ID_AUTO_CREATE_BUTTONS, [this] { OnAutoCreateButtons(); });
    // Shared by the five commands that act on the selection. Forget comes first because the
    // document may have dropped the page since the last update; it clears the manager pointer in
    // that case, and the null test after it then disables the command instead of reading a deleted
    // object.
    auto selected = [this](CCmdUI* ui) {
        Forget();
        ui->Enable(m_pObjManager && m_pObjManager->GetSelectedObject() != nullptr);
    };
    // The context menu's items too: without a selected object they stay greyed.
    AddUpdateHandler(ID_EDIT_OBJECT, selected);
    AddUpdateHandler(ID_DELETE_OBJECT, selected);
    AddUpdateHandler(ID_TOGGLE_POSLOCK, selected);
    AddUpdateHandler(ID_EDIT_COPY, selected);
    AddUpdateHandler(ID_EDIT_CUT, selected);
    // The clipboard belongs to the application state and not to this view, so the command is
    // enabled in a view that has copied nothing itself.
    AddUpdateHandler(ID_EDIT_PASTE, [](CCmdUI* ui) { ui->Enable(!AppState().m_strObjectClipboard.IsEmpty()); });
    AddUpdateHandler(ID_UNDO_DELETE, [this](CCmdUI* ui) { ui->Enable(CanUndo()); });
}

// Builds the text that copy, cut and delete keep so that PasteObject can recreate the object. A
// null object gives an empty text, which lets callers pass the selection without checking it.
// Whether a list box or popup menu is appended depends on the button's OPTION and on the part
// being present.
CString CVelmoraView::FullRecord(CUIBasisObj* object)
{
    CString record;
    if (!object)
        return record;
    object->WriteRecord(record);
    if (auto* button = dynamic_cast<CUIButton*>(object)) {
        const CString option = GetRecordString(record, CString(u"OPTION"), CString());
        // OPTION is searched for the word anywhere in its text, not compared as a whole. If it
        // names LISTBOX but the button has no list box, the test falls through to the popup menu.
        if (option.Find(u"LISTBOX") >= 0 && button->GetListbox()) {
            CString list;
            button->GetListbox()->WriteRecord(list);
            record += "LISTBOX=" + list;
        } else if (option.Find(u"POPUPMENU") >= 0 && button->GetPopupMenu()) {
            record += "POPUPMENU=" + button->GetPopupMenu()->GetItemsText();
        }
    }
    return record;
}

// Common end of edits that change what the page shows. UpdateWindow paints at once instead of
// waiting for the next paint message.
void CVelmoraView::PageChanged()
{
    Invalidate(TRUE);
    UpdateWindow();
    AppState().SetModified();
}

// Properties

void CVelmoraView::OnEditObject()
{
    // Must stand before the pointer test, here and in the other commands: the test is only
    // meaningful once Forget has had the chance to clear a manager whose page the document no
    // longer holds.
    Forget();
    if (m_pObjManager)
        EditObject(m_pObjManager->GetSelectedObject());
}

// Picks the dialog by the object's type and lets it edit a copy of the settings record; a
// cancelled dialog returns before the manager is called, so the object and the modified flag stay
// as they were. The object is a parameter because OnObjectList edits one that need not be
// selected. A type that matches no branch is left alone.
void CVelmoraView::EditObject(CUIBasisObj* object)
{
    if (!object || !m_pObjManager)
        return;
    CString record;
    object->WriteRecord(record);
    if (auto* text = dynamic_cast<CUIStatic*>(object)) {
        CStaticPropDlg dialog(this);
        if (!EditRecordInDialog(dialog, record))
            return;
        m_pObjManager->UpdateStatic(text, record);
    } else if (auto* image = dynamic_cast<CUIImage*>(object)) {
        CImageObjDlg dialog(this);
        dialog.m_nPageWidth = m_nPageWidth;
        dialog.m_nPageHeight = m_nPageHeight;
        if (!EditRecordInDialog(dialog, record))
            return;
        m_pObjManager->UpdateImage(image, record);
    } else if (object->IsGroupBox()) {
        CGroupBoxDlg dialog(this);
        if (!EditRecordInDialog(dialog, record))
            return;
        m_pObjManager->UpdateObjectText(object, record);
    } else if (auto* area = dynamic_cast<CUITextViewer*>(object)) {
        CTextAreaDlg dialog(this);
        if (!EditRecordInDialog(dialog, record))
            return;
        m_pObjManager->UpdateTextViewer(area, record);
    } else if (object->IsTooltip()) {
        CTooltipDlg dialog(this);
        if (!EditRecordInDialog(dialog, record))
            return;
        m_pObjManager->UpdateObject(object, record);
        // A changed tooltip area is a change of the project as well.
        AppState().SetModified();
        // Returns before PageChanged, so editing the tooltip area causes no repaint here; that is
        // why the modified flag is set in this branch itself.
        return;
    } else if (auto* button = dynamic_cast<CUIButton*>(object)) {
        // EditButton passes the changes to the manager itself, since a button may also carry a
        // popup menu or list box; only the repaint and the modified flag are left to this method.
        if (!EditButton(*button))
            return;
    } else {
        return;
    }
    PageChanged();
}

// The sheet receives the button's settings, popup lines and list box record separately, and they
// are written back in the same order after OK. False means cancelled with nothing written. The
// caller must have checked m_pObjManager, which is used here without a test.
bool CVelmoraView::EditButton(CUIButton& button)
{
    CString record;
    button.WriteRecord(record);
    CButtonPropertySheet sheet(CString(u"Button"), this);
    sheet.m_pPage = m_pPage;
    sheet.m_strPageText = m_pPage ? m_pPage->m_strProjectFolder : CString();
    sheet.LoadFromRecord(record);
    if (CUIPopupMenu* menu = button.GetPopupMenu())
        sheet.SetPopupMenuRecord(PopupLines(*menu));
    CString list;
    if (CUIListbox* listbox = button.GetListbox()) {
        listbox->WriteRecord(list);
        sheet.SetListboxRecord(list);
    }
    if (sheet.DoModal() != IDOK)
        return false;
    // Emptied so that no key of the old settings survives unless the sheet writes it again.
    record.Empty();
    sheet.SaveToRecord(record);
    m_pObjManager->UpdateButton(&button, record);
    // The popup menu and the list box are asked for again after UpdateButton, not kept from before
    // the dialog, so the parts the button has now are the ones updated. Empty popup lines leave
    // the menu's items as they are.
    if (button.GetPopupMenu() && !sheet.m_strPopupLines.IsEmpty())
        m_pObjManager->UpdatePopupMenu(&button, sheet.m_strPopupLines);
    if (CUIListbox* listbox = button.GetListbox()) {
        list = sheet.m_strListboxRecord;
        listbox->UpdateText(list);
        // Comes last because it compares the rectangles of button and list box, and both have just
        // been given new settings.
        KeepButtonBelowListbox(button, *listbox, record);
    }
    return true;
}

// Moves the button, and if needed the list box, after an edit made them overlap. Example with a
// page bottom of 450, a button from 400 to 430 and a list box ending at 440: the button moves down
// 50 to 450-480, then back up 30 to 420-450, and the list box moves up 30 to end at 410, which
// keeps the gap of 10.
void CVelmoraView::KeepButtonBelowListbox(CUIButton& button, CUIListbox& listbox, CString& record)
{
    // The button stands 10 pixels below its list box and inside the page; the list box gives way
    // upwards when the page ends. The page ends where the manager keeps its objects (its bounds),
    // so the button is not pushed back onto the list box when it is placed.
    constexpr int kGap = 10;
    const int pageBottom =
        m_pObjManager->m_rectBounds.IsRectEmpty() ? m_nPageHeight : m_pObjManager->m_rectBounds.bottom;
    CRect buttonRect = button.m_rect;
    CRect listRect = listbox.m_rect;
    // A list box that ends at or above the button's top needs no move, even when the gap is
    // smaller than 10: with both at 400 they stay touching.
    if (listRect.bottom <= buttonRect.top)
        return;
    buttonRect.OffsetRect(0, listRect.bottom + kGap - buttonRect.top);
    if (buttonRect.bottom > pageBottom) {
        buttonRect.OffsetRect(0, pageBottom - buttonRect.bottom);
        listRect.OffsetRect(0, buttonRect.top - kGap - listRect.bottom);
        // The record is taken from the list box again and only POSITION is replaced, so its other
        // settings pass through UpdateText unchanged.
        CString list;
        listbox.WriteRecord(list);
        SetRecordRect(list, CString(u"POSITION"), listRect);
        listbox.UpdateText(list);
    }
    // The caller's record, fresh from the sheet, is reused with a new POSITION, so this second
    // update keeps the settings just entered.
    SetRecordRect(record, CString(u"POSITION"), buttonRect);
    m_pObjManager->UpdateButton(&button, record);
}

void CVelmoraView::OnRestyleButtons()
{
    Forget();
    if (!m_pObjManager)
        return;
    // The selection is dropped before the dialog opens, so it stays dropped even when the user
    // cancels.
    m_pObjManager->DeselectAll();
    CString record = NewButtonRecord();
    CRect size(GetRecordRect(record, CString(u"POSITION"), CRect()));
    if (size.IsRectEmpty())
        size = CRect(0, 0, 120, 30);
    // The sample button keeps its size but moves to the origin: a POSITION of (40, 60, 160, 90)
    // becomes (0, 0, 120, 30).
    SetRecordRect(record, CString(u"POSITION"), CRect(0, 0, size.Width(), size.Height()));
    CButtonPropertySheet sheet(CString(u"Button"), this);
    sheet.m_bStyleOnly = 1;
    sheet.m_pPage = m_pPage;
    sheet.m_strPageText = m_pPage ? m_pPage->m_strProjectFolder : CString();
    sheet.LoadFromRecord(record);
    if (sheet.DoModal() != IDOK)
        return;
    record.Empty();
    sheet.SaveToRecord(record);
    m_pObjManager->ApplyButtonStyle(record);
    // Read after ApplyButtonStyle, so the application state takes over the manager's last button
    // record as it stands once the style has been applied.
    AppState().m_strLastButtonRecord = m_pObjManager->m_strLastButtonRecord;
    AppState().SetModified();
    Invalidate(TRUE);
}

// Delete, undo and the object clipboard

void CVelmoraView::DeleteSelected(bool keepUndo)
{
    // Callers must have checked the manager and the selection. With keepUndo the previous undo
    // step is left untouched; otherwise the record is taken now, while the object still exists.
    CUIBasisObj* selected = m_pObjManager->GetSelectedObject();
    if (!keepUndo)
        m_strUndoRecord = FullRecord(selected);
    // The selected index is used when it lies inside the object list; otherwise, as with -1, the
    // selected object found above is deleted.
    const int index = m_pObjManager->m_nSelected;
    CUIBasisObj* target =
        index >= 0 && index < m_pObjManager->GetObjectCount() ? m_pObjManager->GetObject(index) : selected;
    m_pObjManager->DeleteObject(target);
    m_pObjManager->HideSelectFrame();
    m_pObjManager->DeselectAll();
    // The index belonged to the deleted object; left in place, it could name a different object
    // for the next delete.
    m_pObjManager->m_nSelected = -1;
    AppState().SetModified();
    if (!keepUndo)
        m_nUndoAvailable = 1;
    Invalidate(TRUE);
}

void CVelmoraView::OnDeleteObject()
{
    Forget();
    if (!m_pObjManager || !m_pObjManager->GetSelectedObject())
        return;
    DeleteSelected(false);
}

void CVelmoraView::OnUndoDelete()
{
    Forget();
    if (!m_pObjManager || !CanUndo())
        return;
    m_pObjManager->PasteObject(m_strUndoRecord, false);
    // Undo goes back one step: the flag and the record are cleared together, which also disables
    // the command until the next delete.
    m_nUndoAvailable = 0;
    m_strUndoRecord.Empty();
    PageChanged();
}

void CVelmoraView::OnEditCopy()
{
    Forget();
    CString& clipboard = AppState().m_strObjectClipboard;
    // Cleared first, so copying without a selection leaves an empty clipboard and a disabled paste
    // command. Cutting without a selection returns earlier and keeps the clipboard.
    clipboard.Empty();
    if (m_pObjManager)
        clipboard = FullRecord(m_pObjManager->GetSelectedObject());
}

void CVelmoraView::OnEditCut()
{
    Forget();
    if (!m_pObjManager || !m_pObjManager->GetSelectedObject())
        return;
    // The record must be taken before DeleteSelected, which removes the object. Passing true keeps
    // the earlier undo step, since the cut object can come back from the clipboard.
    AppState().m_strObjectClipboard = FullRecord(m_pObjManager->GetSelectedObject());
    DeleteSelected(true);
}

void CVelmoraView::OnEditPaste()
{
    Forget();
    const CString& clipboard = AppState().m_strObjectClipboard;
    if (!m_pObjManager || clipboard.IsEmpty())
        return;
    // A paste the manager refuses (a limit, an enabled tooltip area) leaves the project unchanged.
    const int count = m_pObjManager->GetObjectCount();
    // The object count alone would miss a paste that changes an existing tooltip area, so its
    // record is compared as well.
    const CString tooltip = TooltipRecord(*m_pObjManager);
    m_pObjManager->PasteObject(clipboard, true);
    Invalidate(TRUE);
    UpdateWindow();
    if (m_pObjManager->GetObjectCount() != count || TooltipRecord(*m_pObjManager) != tooltip)
        AppState().SetModified();
}

void CVelmoraView::OnTogglePosLock()
{
    Forget();
    if (!m_pObjManager)
        return;
    if (CUIBasisObj* selected = m_pObjManager->GetSelectedObject()) {
        selected->m_bPosLock = !selected->m_bPosLock;
        AppState().SetModified();
    }
}

// Object list, styles, layout

void CVelmoraView::OnObjectList()
{
    Forget();
    if (!m_pObjManager)
        return;
    CObjListDlg dialog(this);
    dialog.m_strObjectList = m_pObjManager->GetObjectListText();
    dialog.m_pObjManager = m_pObjManager;
    // An id of zero or less means there is no object to act on, even after OK.
    if (dialog.DoModal() != IDOK || dialog.m_nObjectId <= 0)
        return;
    // The dialog hands back an id, so the object is looked up after it closes, and an id the
    // manager cannot find ends the command.
    CUIBasisObj* object = m_pObjManager->FindById(dialog.m_nObjectId);
    if (!object)
        return;
    if (dialog.m_strAction.Left(4) == "EDIT") {
        EditObject(object);
    } else if (dialog.m_strAction.Left(3) == "DEL") {
        // Goes straight to the manager and not through DeleteSelected, so the undo record still
        // holds whatever the delete command last removed.
        m_pObjManager->DeleteObject(object);
        AppState().SetModified();
        Invalidate(TRUE);
    }
}

void CVelmoraView::OnAlign(bool rows)
{
    Forget();
    if (!m_pObjManager)
        return;
    m_pObjManager->DeselectAll();
    CButtonAlignDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    if (rows)
        m_pObjManager->AlignButtonsHorizontally(dialog.m_nX, dialog.m_nY, dialog.m_nWidth, dialog.m_nHeight,
                                                dialog.m_nHorizontalDistance, dialog.m_nVerticalDistance);
    else
        m_pObjManager->AlignButtonsVertically(dialog.m_nX, dialog.m_nY, dialog.m_nWidth, dialog.m_nHeight,
                                              dialog.m_nHorizontalDistance, dialog.m_nVerticalDistance);
    AppState().SetModified();
    Invalidate(TRUE);
}

void CVelmoraView::OnTabOrder()
{
    Forget();
    if (!m_pObjManager)
        return;
    m_pObjManager->DeselectAll();
    CTabOrderInfoDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    // OK only starts the numbering: the manager stays in tab order mode after this method returns,
    // with places counted from 0. The modified flag is not set because no order has changed yet.
    m_pObjManager->ShowTabNumbers(true);
    m_pObjManager->m_nNextTabPlace = 0;
    m_pObjManager->m_bTabOrderMode = true;
    Invalidate(TRUE);
}

void CVelmoraView::OnAccessControl()
{
    Forget();
    if (!m_pObjManager || !m_pPage)
        return;
    // A reference to the manager's own object: the dialog works on a record, and the access
    // control changes only at ReadRecord, after OK.
    CAccessControl& access = m_pObjManager->m_AccessControl;
    CString record;
    access.WriteRecord(record);
    CAccessControlDlg dialog(this);
    dialog.LoadFromRecord(record);
    if (dialog.DoModal() != IDOK)
        return;
    if (!dialog.m_strLicenseFile.IsEmpty())
        m_pPage->CopyFileToProject(dialog.m_strLicenseFile, CString(u"RESOURCE"));
    if (!dialog.m_strNoteFile.IsEmpty())
        m_pPage->CopyFileToProject(dialog.m_strNoteFile, CString(u"RESOURCE"));
    dialog.SaveToRecord(record);
    // The dialog's record holds the plain password: only its digest is kept.
    CString digest;
    if (dialog.m_nPasswordOn)
        CAccessControl::MakePasswordDigest(dialog.m_strPassword, digest);
    // Must come before ReadRecord, so that the access control reads the digest in place of the
    // dialog's password. With the password switched off the digest stays empty, and PASSWORD is
    // overwritten with that.
    SetRecordString(record, CString(u"PASSWORD"), digest);
    access.ReadRecord(record);
    AppState().SetModified();
}

void CVelmoraView::OnTooltipArea()
{
    Forget();
    if (!m_pObjManager)
        return;
    // Looked up before the dialog to decide what OK does: update the existing area, or create one
    // from a record that started empty.
    CUITooltip* tooltip = m_pObjManager->FindTooltip();
    CString record = TooltipRecord(*m_pObjManager);
    CTooltipDlg dialog(this);
    if (!EditRecordInDialog(dialog, record))
        return;
    if (tooltip)
        m_pObjManager->UpdateObject(tooltip, record);
    else
        m_pObjManager->CreateTooltip(record);
    AppState().SetModified();
}

void CVelmoraView::OnAutoCreateButtons()
{
    Forget();
    CVelmoraApp* app = GetVelmoraApp();
    if (!m_pObjManager || !app)
        return;
    app->m_buttonCreator.CreateButton(*m_pObjManager);
    Invalidate(TRUE);
    AppState().SetModified();
}

// Context menu

void CVelmoraView::OnRButtonUp(UINT flags, CPoint point)
{
    // A copy, because ClientToScreen converts in place and the base class still needs the client
    // coordinates.
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
    CScrollView::OnRButtonUp(flags, point);
}

void CVelmoraView::ShowContextMenu(CPoint screenPoint)
{
    Forget();
    CUIBasisObj* selected = m_pObjManager ? m_pObjManager->GetSelectedObject() : nullptr;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_EDIT_OBJECT, LoadString(IDS_EDIT_SELECTED));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_DELETE_OBJECT, LoadString(IDS_DELETE_SELECTED));
    // The lock item's text depends on the selected object's state, so it is added only with a
    // selection. Without one, the other entries are greyed by position, counted from 0 with the
    // separator included.
    if (selected)
        menu.AppendMenu(MF_STRING, ID_TOGGLE_POSLOCK,
                        LoadString(selected->m_bPosLock ? IDS_UNLOCK_POSITION : IDS_LOCK_POSITION));
    else
        for (int position = 0; position < 4; ++position)
            menu.EnableMenuItem(position, MF_BYPOSITION | MF_GRAYED);
    // This view owns the menu, so a chosen item arrives as a command and runs the handler bound in
    // AddEditCommands. A click at (300, 200) opens the menu at (305, 195).
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, screenPoint.x + 5, screenPoint.y - 5, this);
    Invalidate(FALSE);
    UpdateWindow();
}
