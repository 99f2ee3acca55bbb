/*
 * The dialog edits its own copy of the toolbar's ids, and the toolbar itself is not touched before
 * OnOK. The add, remove, move and reset handlers set in the constructor change that copy and then
 * call Fill, which rebuilds both lists from it. The list boxes hold only texts, so a selected
 * index is the link back to an id: into m_buttons for one list, into the result of Missing for the
 * other. Changing the copy without a Fill would break that link.
 */
#include "CMFCToolBarsCustomizeDialog.h"

#include "CButton.h"
#include "CFrameWnd.h"
#include "CListBox.h"
#include "CMFCToolBar.h"
#include "DialogTemplate.h"
#include "StringTable.h"

#include <algorithm>

namespace {

zumo::DialogItem Item(zumo::ControlKind kind, int id, const CString& text, DWORD style = 0)
{
    zumo::DialogItem item;
    item.kind = kind;
    item.id = id;
    item.text = text;
    item.style = style;
    return item;
}

// One function serves both languages; a language other than LANG_GERMAN gets the English texts.
zumo::DialogTemplate Description(WORD language)
{
    const bool german = language == LANG_GERMAN;
    using zumo::ControlKind;
    zumo::DialogTemplate d;
    d.id = IDD_TOOLBAR_CUSTOMIZE;
    d.language = language;
    d.caption = german ? CString(u"Anpassen") : CString(u"Customize");
    zumo::DialogItem buttons = Item(ControlKind::ListBox, IDC_TOOLBAR_BUTTONS, CString(), WS_VSCROLL);
    buttons.label = german ? CString(u"Schaltflächen:") : CString(u"Buttons:");
    buttons.width = 120;
    buttons.height = 100;
    zumo::DialogItem available = Item(ControlKind::ListBox, IDC_TOOLBAR_AVAILABLE, CString(), WS_VSCROLL);
    available.label = german ? CString(u"Befehle:") : CString(u"Commands:");
    available.width = 120;
    available.height = 100;
    available.beside = true;
    d.items = {buttons, available};
    auto row = [&](int id, const char16_t* de, const char16_t* en, bool beside) {
        zumo::DialogItem item = Item(ControlKind::PushButton, id, german ? CString(de) : CString(en));
        item.beside = beside;
        return item;
    };
    d.items.push_back(row(IDC_TOOLBAR_ADD, u"&Hinzufügen", u"&Add", false));
    d.items.push_back(row(IDC_TOOLBAR_REMOVE, u"&Entfernen", u"&Remove", true));
    d.items.push_back(row(IDC_TOOLBAR_UP, u"Nach &oben", u"Move &Up", true));
    d.items.push_back(row(IDC_TOOLBAR_DOWN, u"Nach &unten", u"Move &Down", true));
    d.items.push_back(row(IDC_TOOLBAR_RESET, u"&Zurücksetzen", u"Rese&t", true));
    zumo::DialogItem name = Item(ControlKind::Edit, IDC_TOOLBAR_NAME, CString());
    name.label = german ? CString(u"Neue Symbolleiste:") : CString(u"New toolbar:");
    name.width = 120;
    d.items.push_back(name);
    d.items.push_back(row(IDC_TOOLBAR_NEW, u"&Neu", u"&New", true));
    d.buttons = {Item(ControlKind::PushButton, IDOK, CString(u"OK"), BS_DEFPUSHBUTTON),
                 Item(ControlKind::PushButton, IDCANCEL, german ? CString(u"Abbrechen") : CString(u"Cancel"))};
    return d;
}

} // namespace

// The comma operator registers the description before CDialog receives the template id. A null
// toolBar is allowed: the copy then stays empty and OK just closes the dialog.
CMFCToolBarsCustomizeDialog::CMFCToolBarsCustomizeDialog(CFrameWnd* frame, CMFCToolBar* toolBar)
    : CDialog((zumo::DialogTemplate::RegisterOnce(&Description), IDD_TOOLBAR_CUSTOMIZE), frame), m_frame(frame),
      m_toolBar(toolBar)
{
    if (m_toolBar)
        m_buttons = m_toolBar->GetButtons();
    MapCommand(IDC_TOOLBAR_ADD, BN_CLICKED, [this] {
        // Missing is computed again instead of kept; the copy has not changed since the last Fill,
        // so the result has the order the list shows and the chosen index fits it.
        const std::vector<UINT> missing = Missing();
        const int chosen = Selected(IDC_TOOLBAR_AVAILABLE);
        if (chosen < 0 || chosen >= static_cast<int>(missing.size()))
            return;
        const int at = Selected(IDC_TOOLBAR_BUTTONS);
        // Without a selection the button goes to the end, otherwise behind the selected one. With
        // three buttons and index 1 selected it is inserted at 2 and becomes the selection, so
        // repeated adds line up in the order they were made.
        const int place = at < 0 ? static_cast<int>(m_buttons.size()) : at + 1;
        m_buttons.insert(m_buttons.begin() + place, missing[static_cast<std::size_t>(chosen)]);
        Fill(place);
    });
    MapCommand(IDC_TOOLBAR_REMOVE, BN_CLICKED, [this] {
        const int at = Selected(IDC_TOOLBAR_BUTTONS);
        if (at < 0 || at >= static_cast<int>(m_buttons.size()))
            return;
        m_buttons.erase(m_buttons.begin() + at);
        // The selection stays at the same place where it can: of three buttons, removing index 2
        // selects index 1, and removing the only button gives -1, which selects nothing.
        Fill(std::min(at, static_cast<int>(m_buttons.size()) - 1));
    });
    MapCommand(IDC_TOOLBAR_UP, BN_CLICKED, [this] {
        const int at = Selected(IDC_TOOLBAR_BUTTONS);
        // Stops both for no selection (-1) and for the first button (0), which has none above it
        // to swap with.
        if (at <= 0 || at >= static_cast<int>(m_buttons.size()))
            return;
        std::swap(m_buttons[static_cast<std::size_t>(at)], m_buttons[static_cast<std::size_t>(at - 1)]);
        Fill(at - 1);
    });
    MapCommand(IDC_TOOLBAR_DOWN, BN_CLICKED, [this] {
        const int at = Selected(IDC_TOOLBAR_BUTTONS);
        // The neighbour below must exist: with three buttons, index 2 gives 3 and stops here.
        if (at < 0 || at + 1 >= static_cast<int>(m_buttons.size()))
            return;
        std::swap(m_buttons[static_cast<std::size_t>(at)], m_buttons[static_cast<std::size_t>(at + 1)]);
        Fill(at + 1);
    });
    MapCommand(IDC_TOOLBAR_NEW, BN_CLICKED, [this] { NewToolBar(); });
    MapCommand(IDC_TOOLBAR_RESET, BN_CLICKED, [this] {
        // Only the copy is replaced; the toolbar keeps its present buttons until OK.
        if (m_toolBar)
            m_buttons = m_toolBar->GetOriginalButtons();
        Fill(-1);
    });
}

void CMFCToolBarsCustomizeDialog::NewToolBar()
{
    if (!m_frame)
        return;
    CString name = GetDlgItemText(IDC_TOOLBAR_NAME);
    name.Trim();
    // The number is one more than the count of user toolbars, so with two of them the next is
    // "Toolbar 3".
    if (name.IsEmpty())
        name = CString::Formatted(zumo::ResourceLanguage() == LANG_GERMAN ? u"Symbolleiste %d" : u"Toolbar %d",
                                  static_cast<int>(m_frame->GetUserToolBars().size()) + 1);
    // The message carries a bare pointer into the local name, so it has to be sent, not posted: a
    // posted one would be handled after the string is gone.
    m_frame->SendMessage(AFX_WM_CREATETOOLBAR, 0, reinterpret_cast<LPARAM>(name.GetString()));
    SetDlgItemText(IDC_TOOLBAR_NAME, CString());
}

BOOL CMFCToolBarsCustomizeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill(-1);
    return TRUE;
}

void CMFCToolBarsCustomizeDialog::OnOK()
{
    if (m_toolBar) {
        // The buttons are set before they are saved, and the update handlers run last so that the
        // new buttons get their enabled and checked state without waiting for idle.
        m_toolBar->SetButtons(m_buttons);
        m_toolBar->SaveState();
        if (m_frame)
            m_frame->UpdateCommandUIs();
    }
    CDialog::OnOK();
}

// The text comes from the frame's menu, sub-menus included, without the mnemonic marks. A command
// with no menu text is shown by number, so id 1234 reads "#1234".
CString CMFCToolBarsCustomizeDialog::TextOf(UINT id) const
{
    if (id == 0)
        return zumo::ResourceLanguage() == LANG_GERMAN ? CString(u"--- Trennlinie ---") : CString(u"--- Separator ---");
    CString text;
    if (m_frame && m_frame->GetMenu())
        m_frame->GetMenu()->GetMenuString(id, text, MF_BYCOMMAND);
    text.Remove(u'&');
    if (text.IsEmpty())
        text = CString::Formatted(u"#%u", id);
    return text;
}

// Keeps the order of GetAvailableCommands and leaves out ids already in the copy, so a command
// cannot be added twice, while the gap at the end can.
std::vector<UINT> CMFCToolBarsCustomizeDialog::Missing() const
{
    std::vector<UINT> missing;
    if (m_toolBar)
        for (UINT id : m_toolBar->GetAvailableCommands())
            if (std::find(m_buttons.begin(), m_buttons.end(), id) == m_buttons.end())
                missing.push_back(id);
    missing.push_back(0); // a gap can always be added
    return missing;
}

int CMFCToolBarsCustomizeDialog::Selected(int listId) const
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(listId));
    return list ? list->GetCurSel() : -1;
}

void CMFCToolBarsCustomizeDialog::Fill(int selected)
{
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TOOLBAR_BUTTONS))) {
        list->ResetContent();
        for (UINT id : m_buttons)
            list->AddString(TextOf(id));
        if (selected >= 0)
            list->SetCurSel(selected);
    }
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_TOOLBAR_AVAILABLE))) {
        list->ResetContent();
        for (UINT id : Missing())
            list->AddString(TextOf(id));
    }
}
