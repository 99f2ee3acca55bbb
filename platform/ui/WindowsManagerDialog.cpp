/*
 * Shows the frame's child windows in a list and activates, saves or closes the selected ones. The
 * list holds only titles, so a row number is the link to a window: row i stands for entry i of
 * GetChildFrames. The handlers fetch the child list anew and skip rows beyond its end. Closing
 * refills the list, while activating ends the dialog.
 */
#include "WindowsManagerDialog.h"

#include "CButton.h"
#include "CDocument.h"
#include "CListBox.h"
#include "CMDIChildWnd.h"
#include "CMDIFrameWndEx.h"
#include "CView.h"
#include "DialogTemplate.h"

#include <algorithm>

namespace zumo {
namespace {

DialogTemplate Description(WORD language)
{
    const bool german = language == LANG_GERMAN;
    DialogTemplate d;
    d.id = IDD_WINDOWS_MANAGER;
    d.language = language;
    d.caption = german ? CString(u"Fenster") : CString(u"Windows");
    // There is no LBS_SORT here: sorted rows would no longer match the order of GetChildFrames.
    DialogItem list = MakeDialogItem(ControlKind::ListBox, IDC_WINDOWS_LIST, "", LBS_EXTENDEDSEL | WS_VSCROLL);
    list.label = german ? CString(u"Fenster auswählen:") : CString(u"Select window:");
    list.width = 160;
    list.height = 90;
    d.items.push_back(list);
    d.buttons = {
        MakeDialogItem(ControlKind::PushButton, IDC_WINDOWS_ACTIVATE, german ? "&Aktivieren" : "&Activate"),
        MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON),
        MakeDialogItem(ControlKind::PushButton, IDC_WINDOWS_SAVE, german ? "&Speichern" : "&Save"),
        MakeDialogItem(ControlKind::PushButton, IDC_WINDOWS_CLOSE, german ? "Fenster &schließen" : "&Close Window(s)")};
    return d;
}

} // namespace

// The comma expression registers the description before the base class receives the dialog id. The
// frame is kept as a plain pointer and used without a null check, so it must exist and outlive the
// dialog.
WindowsManagerDialog::WindowsManagerDialog(CMDIFrameWndEx* frame)
    : CDialog((DialogTemplate::RegisterOnce(&Description), IDD_WINDOWS_MANAGER), frame), m_frame(frame)
{
    MapCommand(IDC_WINDOWS_ACTIVATE, BN_CLICKED, [this] { Activate(); });
    MapCommand(IDC_WINDOWS_SAVE, BN_CLICKED, [this] { Save(); });
    MapCommand(IDC_WINDOWS_CLOSE, BN_CLICKED, [this] { CloseSelected(); });
}

BOOL WindowsManagerDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill();
    return TRUE;
}

// Rebuilds the rows from the frame's current children and preselects the active one; with no
// active child nothing is selected.
void WindowsManagerDialog::Fill()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_WINDOWS_LIST));
    if (!list)
        return;
    list->ResetContent();
    const std::vector<CMDIChildWnd*> children = m_frame->GetChildFrames();
    for (CMDIChildWnd* child : children) {
        CString title;
        child->GetWindowText(title);
        list->AddString(title);
    }
    const auto active = std::find(children.begin(), children.end(), m_frame->MDIGetActive());
    if (active != children.end())
        list->SetSel(static_cast<int>(active - children.begin()));
}

// Gives the selected row numbers, empty when the list is missing. The first resize makes room for
// the reported count, the second trims to what was really copied; max turns a negative error
// result into 0.
std::vector<int> WindowsManagerDialog::Selected()
{
    std::vector<int> indexes;
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_WINDOWS_LIST))) {
        indexes.resize(static_cast<std::size_t>(std::max(0, list->GetSelCount())));
        indexes.resize(
            static_cast<std::size_t>(std::max(0, list->GetSelItems(static_cast<int>(indexes.size()), indexes.data()))));
    }
    return indexes;
}

void WindowsManagerDialog::Activate()
{
    const std::vector<int> selected = Selected();
    const std::vector<CMDIChildWnd*> children = m_frame->GetChildFrames();
    if (selected.size() == 1 && selected[0] < static_cast<int>(children.size()))
        m_frame->MDIActivate(children[static_cast<std::size_t>(selected[0])]);
    // The dialog ends even when no window or several are selected; then the active window stays as
    // it was.
    EndDialog(IDOK);
}

void WindowsManagerDialog::Save()
{
    const std::vector<CMDIChildWnd*> children = m_frame->GetChildFrames();
    // A child without an active view, or whose view has no document, is passed over. The dialog
    // stays open afterwards.
    for (int index : Selected())
        if (index < static_cast<int>(children.size()))
            if (CView* view = children[static_cast<std::size_t>(index)]->GetActiveView(); view && view->GetDocument())
                view->GetDocument()->DoFileSave();
}

void WindowsManagerDialog::CloseSelected()
{
    // Rows are turned into window pointers before anything closes, because each closed window
    // would shift the numbers of those behind it.
    const std::vector<CMDIChildWnd*> children = m_frame->GetChildFrames();
    std::vector<CMDIChildWnd*> chosen;
    for (int index : Selected())
        if (index < static_cast<int>(children.size()))
            chosen.push_back(children[static_cast<std::size_t>(index)]);
    // Compares counts only, which suffices as the chosen windows come from this same list: 3 of 3
    // is a close-all, 2 of 3 sends WM_CLOSE to each.
    if (chosen.size() == children.size()) {
        m_frame->CloseAllChildFrames();
    } else {
        for (CMDIChildWnd* child : chosen)
            if (CWnd::FromHandle(child->m_hWnd))
                child->SendMessage(WM_CLOSE);
    }
    // Read again from the frame, since a window may refuse to close and then has to stay listed.
    Fill();
}

} // namespace zumo
