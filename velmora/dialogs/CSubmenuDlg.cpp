/*
 * Asks for a page name and turns it into a file name. OnOK reads the edit box into m_strTypedName
 * and calls ApplyOkRules, which derives the other names through MakeFileBaseName or returns the id
 * of a message, in which case the dialog stays open.
 */
#include "CSubmenuDlg.h"

#include "PageDialogItems.h"
#include "PageDialogTexts.h"
#include "PropertyDialogHelpers.h"

#include "foundation/StringHelpers.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

namespace {

using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

DialogTemplate Describe(WORD language, const char* caption, const char* label)
{
    DialogTemplate d = pagedlg::Describe(CSubmenuDlg::IDD, language, caption);
    // ES_AUTOHSCROLL lets a name be typed that is wider than the box.
    d.items.push_back(Labelled(
        Sized(MakeDialogItem(ControlKind::Edit, CSubmenuDlg::kName, "", ES_AUTOHSCROLL | WS_BORDER), 160), label));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterSubmenuDialog()
{
    // Any language other than German gets the English description.
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Describe(LANG_GERMAN, "Submenu einfügen", "Name der Submenu-Seite:");
        return Describe(LANG_ENGLISH, "Insert Submenu", "Name of the submenu page:");
    });
    RegisterPageDialogTexts();
}

CSubmenuDlg::CSubmenuDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterSubmenuDialog();
}

// Trimming comes first, so outer blanks do not turn into underscores. " My page: v1.2? " becomes
// "My_page_v1_2-". Different names can give the same result, as "a b" and "a.b" both give "a_b",
// and a name such as "/:" gives an empty string.
CString CSubmenuDlg::MakeFileBaseName(const CString& typedName)
{
    CString name = typedName;
    name.Trim();
    for (const char* c : {" ", ".", ",", ";", "|"})
        ReplaceAll(name, CString(c), CString("_"));
    for (const char* c : {"*", "?"})
        ReplaceAll(name, CString(c), CString("-"));
    // The backslash goes with the other characters a file name cannot hold: the page stays in the
    // page folder.
    for (const char* c : {"\"", "/", "\\", ":", "<", ">"})
        ReplaceAll(name, CString(c), CString());
    return name;
}

UINT CSubmenuDlg::ApplyOkRules()
{
    // All names are set only after the check, so a refusal leaves the earlier ones unchanged.
    // "Main menu" keeps its blank as page name and gives the file name "Main_menu.MENU".
    const CString baseName = MakeFileBaseName(m_strTypedName);
    if (m_strTypedName.IsEmpty() || baseName.IsEmpty())
        return IDS_SUBMENU_NO_NAME;
    m_strPageName = m_strTypedName;
    m_strFileBaseName = baseName;
    m_strFileName = baseName + ".MENU";
    return 0;
}

void CSubmenuDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kName, m_strTypedName);
}

void CSubmenuDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (const UINT refusal = ApplyOkRules()) {
        ShowPageDialogText(refusal);
        return;
    }
    EndDialog(IDOK);
}
