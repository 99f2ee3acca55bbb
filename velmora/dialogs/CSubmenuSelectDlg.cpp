/*
 * Shows the submenu pages in a list box and reports to the caller what to do with the selected
 * one. OnInitDialog splits m_strPageList into the list, and each button handler first calls
 * ReadSelection, which copies the selected name into m_strSelection or shows a message. The
 * handler then sets the flags and closes with IDOK, and the caller carries out the choice.
 */
#include "CSubmenuSelectDlg.h"

#include "DialogLanguages.h"
#include "PageDialogItems.h"
#include "PageDialogTexts.h"
#include "PropertyDialogHelpers.h"

#include "velmora/shell/CAppState.h"

#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CStatic.h"

namespace {

using propdlg::Beside;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* open;
    const char* remove;
    const char* useAsTemplate;
    const char* templateLabel;
};

const Texts kEnglish{"Manage submenu pages", "Open submenu page", "Delete submenu page", "Use submenu page as template",
                     "Template:"};
const Texts kGerman{"Submenu-Seiten verwalten", "Submenu-Seite öffnen", "Submenu-Seite löschen",
                    "Submenu-Seite als Vorlage verwenden", "Vorlage:"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d = pagedlg::Describe(CSubmenuSelectDlg::IDD, language, t.caption);
    // LBS_SORT orders the names, so a row number does not match the position in m_strPageList. For
    // this reason the selection is passed on as text. LBS_NOTIFY is needed for the double-click
    // that the constructor maps to OnOpen.
    d.items.push_back(Sized(MakeDialogItem(ControlKind::ListBox, CSubmenuSelectDlg::kList, "",
                                           LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER),
                            160, 100));
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, CSubmenuSelectDlg::kOpen, t.open));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, CSubmenuSelectDlg::kDelete, t.remove)));
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, CSubmenuSelectDlg::kUseAsTemplate, t.useAsTemplate));
    d.items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.templateLabel));
    // The "-" is a placeholder until the first data exchange writes m_strTemplateDisplay here.
    d.items.push_back(
        Beside(Sized(MakeDialogItem(ControlKind::Static, CSubmenuSelectDlg::kTemplate, "-", SS_LEFTNOWORDWRAP), 120)));
    d.buttons = propdlg::OkCancel(language);
    // Index 0 has to be the OK button, so this line depends on the order in which OkCancel returns
    // its buttons.
    d.buttons[0].hidden = true; // OK is reached with the Enter key only

    return d;
}

} // namespace

void RegisterSubmenuSelectDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
    RegisterPageDialogTexts();
}

CSubmenuSelectDlg::CSubmenuSelectDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterSubmenuSelectDialog();
    MapCommand(kOpen, BN_CLICKED, [this] { OnOpen(); });
    MapCommand(kList, LBN_DBLCLK, [this] { OnOpen(); });
    MapCommand(kDelete, BN_CLICKED, [this] { OnDelete(); });
    MapCommand(kUseAsTemplate, BN_CLICKED, [this] { OnUseAsTemplate(); });
}

// Each round takes the first name off the rest. "Intro|Help|" gives Intro and Help, while
// "Intro||Help|" gives only Intro, because the empty name ends the loop.
std::vector<CString> CSubmenuSelectDlg::PageNames(const CString& pageList)
{
    std::vector<CString> names;
    CString rest = pageList;
    while (!rest.IsEmpty()) {
        CString name;
        SplitAtSeparator(name, rest, CString("|"));
        if (name.IsEmpty())
            break;
        names.push_back(name);
    }
    return names;
}

CString CSubmenuSelectDlg::TemplateDisplay(const CString& templateFile)
{
    if (templateFile.IsEmpty())
        return CString("-");
    CString title;
    GetFileTitlePart(templateFile, title);
    return title;
}

BOOL CSubmenuSelectDlg::OnInitDialog()
{
    // Must be set before the base call, which writes it to the control through DoDataExchange.
    m_strTemplateDisplay = TemplateDisplay(m_strTemplateFile);
    CDialogEx::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(kList));
    for (const CString& name : PageNames(m_strPageList))
        list->AddString(name);
    // Selects the first row in sorted order, so that the buttons work at once. With an empty list
    // nothing is selected and ReadSelection refuses every action.
    if (list->GetCount() > 0)
        list->SetCurSel(0);
    return TRUE;
}

void CSubmenuSelectDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_LBString(dx, kList, m_strSelection);
    DDX_Text(dx, kTemplate, m_strTemplateDisplay);
}

// Common first step of the handlers. On false they return before touching the flags, and the
// dialog stays open.
bool CSubmenuSelectDlg::ReadSelection()
{
    if (!UpdateData(TRUE))
        return false;
    if (m_strSelection.IsEmpty()) {
        ShowPageDialogText(IDS_SUBMENU_NO_SELECTION);
        return false;
    }
    return true;
}

void CSubmenuSelectDlg::OnOpen()
{
    if (!ReadSelection())
        return;
    m_nOpen = 1;
    m_nDelete = 0;
    EndDialog(IDOK);
}

void CSubmenuSelectDlg::OnDelete()
{
    if (!ReadSelection())
        return;
    // Both flags are cleared before the question, so answering No leaves no deletion requested.
    // The delete flag is set only after Yes.
    m_nOpen = 0;
    m_nDelete = 0;
    if (AppState().m_messages.Ask("NOTE", 7, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_nDelete = 1;
    EndDialog(IDOK);
}

void CSubmenuSelectDlg::OnUseAsTemplate()
{
    if (!ReadSelection())
        return;
    m_nOpen = 0;
    m_nDelete = 0;
    // Only the displayed name changes here. m_strTemplateFile keeps its value, and the caller
    // learns of the new template from m_nTemplate together with m_strSelection.
    m_strTemplateDisplay = m_strSelection;
    SetDlgItemText(kTemplate, m_strTemplateDisplay);
    m_nTemplate = 1;
    EndDialog(IDOK);
}

void CSubmenuSelectDlg::OnOK()
{
    if (!ReadSelection())
        return;
    // Clearing the flags lets the caller tell a plain confirmation from one of the three actions.
    m_nOpen = 0;
    m_nDelete = 0;
    m_nTemplate = 0;
    EndDialog(IDOK);
}
