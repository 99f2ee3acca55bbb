/*
 * Offers a list of example folders with a description of the selected one. OnInitDialog has the
 * examples folder listed into the list box, filters those entries through JoinFolderNames and
 * refills the box with the plain names. OnSelectionChange then loads the matching text file, after
 * the first fill as well as on later selections. The caller sets m_strExamplesFolder before
 * DoModal and reads m_strSelected afterwards.
 */
#include "CExampleDlg.h"

#include "DialogLanguages.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CStatic.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

struct Texts {
    const char* caption;
    const char* list;
    const char* description;
    const char* load;
    const char* cancel;
};

const Texts kEnglish{"Load and edit project examples", "Examples:", "Description", "Load example...", "Cancel"};
const Texts kGerman{"Projektbeispiele laden und bearbeiten", "Beispiele:", "Beschreibung", "Beispiel laden...",
                    "Abbrechen"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CExampleDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.list));
    // LBS_NOTIFY makes the box report selection changes, and LBS_SORT puts the alphabetically
    // first name at index 0, the one selected at the start.
    DialogItem list =
        MakeDialogItem(ControlKind::ListBox, CExampleDlg::kList, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    list.width = 120;
    list.height = 140;
    d.items.push_back(list);
    DialogItem group = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.description);
    group.beside = true;
    DialogItem description = MakeDialogItem(ControlKind::Static, CExampleDlg::kDescription, "");
    description.width = 200;
    description.height = 124;
    group.items.push_back(description);
    d.items.push_back(group);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, t.load, BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

} // namespace

void RegisterExampleDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CExampleDlg::CExampleDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterExampleDialog();
}

// The length test comes before the index access and also drops "[]", whose empty name would end
// the refill loop early. The entries "[..]", "[Alpha]" and "Alpha.txt" give "Alpha|". A bar cannot
// be part of a Windows file name, so it can separate the names.
CString CExampleDlg::JoinFolderNames(const std::vector<CString>& entries)
{
    CString names;
    for (const CString& entry : entries) {
        // The listing shows folders as "[name]"; the description files beside them are no examples.
        if (entry == CString("[..]") || entry.GetLength() < 3 || entry[0] != u'[' ||
            entry[entry.GetLength() - 1] != u']')
            continue;
        names += entry.Mid(1, entry.GetLength() - 2);
        names += u'|';
    }
    return names;
}

void CExampleDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_LBString(dx, kList, m_strSelected);
    DDX_Text(dx, kDescription, m_strDescription);
}

BOOL CExampleDlg::OnInitDialog()
{
    MapCommand(kList, LBN_SELCHANGE, [this] { OnSelectionChange(); });
    CDialogEx::OnInitDialog();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList));
    if (!list)
        return TRUE;
    CString pattern;
    BuildPath(m_strExamplesFolder, CString("*.*"), pattern);
    // The list box serves as a work area here: the raw listing is read out, cleared and replaced
    // by the names.
    DlgDirList(this, pattern, kList, 0, DDL_DIRECTORY);
    std::vector<CString> entries;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString entry;
        list->GetText(i, entry);
        entries.push_back(entry);
    }
    CString names = JoinFolderNames(entries);
    list->ResetContent();
    while (!names.IsEmpty()) {
        CString name;
        SplitAtSeparator(name, names, CString("|"));
        if (name.IsEmpty())
            break;
        list->AddString(name);
    }
    if (list->GetCount() > 0) {
        // Setting the selection by code sends no LBN_SELCHANGE, so the handler is called directly
        // to load the first description.
        list->SetCurSel(0);
        OnSelectionChange();
    }
    return TRUE;
}

void CExampleDlg::OnSelectionChange()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList));
    const int selected = list ? list->GetCurSel() : -1;
    if (selected < 0)
        return;
    // The name is taken over before the file test, so an example without a description file can
    // still be chosen.
    list->GetText(selected, m_strSelected);
    CString path;
    BuildPath(m_strExamplesFolder, m_strSelected + ".txt", path);
    if (!FileExists(path))
        return;
    ReadUnicodeTextFile(path, m_strDescription);
    SetDlgItemText(kDescription, m_strDescription);
}
