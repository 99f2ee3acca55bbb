/*
 * Lets the user pick an archive in one list and an entry of it in a second, and joins both into
 * one result text. Opening fills the archive list from the preset or from a search; selecting an
 * archive reloads the entry list. The rows show relative paths, while m_strCurrentArchive keeps
 * the full path of the archive whose entries were last requested. It must therefore be set along
 * with each listing, because OK builds the result from it and not from the selected row.
 */
#include "CDorrikDlg.h"

#include "DialogRows.h"

#include "ArchiveLinkStrings.h"
#include "CFileSearch.h"

#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/StringTable.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Builds two pairs of label and list. LBS_NOTIFY is needed for the selection and double-click
// messages mapped in the constructor. LBS_SORT makes row numbers differ from the order of adding,
// so the code reads selections as text.
DialogTemplate DorrikDialog(WORD language, const char* caption, const char* archives, const char* entries)
{
    DialogTemplate d;
    d.id = IDD_DORRIK;
    d.language = language;
    d.caption = caption;
    for (const auto& [id, label] : {std::pair{IDC_DORRIK_ARCHIVES, archives}, std::pair{IDC_DORRIK_ENTRIES, entries}}) {
        DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, label);
        text.width = 220;
        d.items.push_back(text);
        DialogItem list = MakeDialogItem(ControlKind::ListBox, id, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
        list.width = 220;
        list.height = 64;
        d.items.push_back(list);
    }
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterDorrikDialog()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return DorrikDialog(LANG_GERMAN, "Dorrik-Datei",
                                "Verfügbare Archive innerhalb des Projektes:", "Datei auswählen");
        return DorrikDialog(LANG_ENGLISH, "Dorrik-File", "Available archives within the project:", "Example list");
    });
}

CDorrikDlg::CDorrikDlg(CWnd* parent) : CDialogEx(IDD_DORRIK, parent)
{
    RegisterDorrikDialog();
    RegisterArchiveLinkStrings();
    MapCommand(IDC_DORRIK_ARCHIVES, LBN_SELCHANGE, [this] { OnArchiveSelected(); });
    MapCommand(IDC_DORRIK_ENTRIES, LBN_DBLCLK, [this] { OnEntryDoubleClicked(); });
}

BOOL CDorrikDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    auto* archives = static_cast<CListBox*>(GetDlgItem(IDC_DORRIK_ARCHIVES));
    auto* entries = static_cast<CListBox*>(GetDlgItem(IDC_DORRIK_ENTRIES));
    archives->ResetContent();
    entries->ResetContent();
    if (!m_strChosenArchive.IsEmpty()) {
        // A copy, because MakeRelativePath changes its argument and the full path is still needed
        // to load the archive.
        CString line = m_strChosenArchive;
        MakeRelativePath(line, m_strRootFolder);
        archives->AddString(line);
        ListArchiveEntries(m_strChosenArchive);
        m_strCurrentArchive = m_strChosenArchive;
        // Selecting from code sends no LBN_SELCHANGE, which is why the entries were listed
        // directly above.
        archives->SetCurSel(0);
        return TRUE;
    }
    CFileSearch search;
    search.Search(m_strRootFolder, TRUE, "*.zumoar", 2501, 0, this);
    const int found = search.GetResults().IsEmpty() ? 0 : search.GetFileCount();
    CString path;
    CString first;
    while (search.GetNextFound(path)) {
        // Keeps the full path before the row text is made relative; it is used only if this is the
        // sole archive.
        if (first.IsEmpty())
            first = path;
        MakeRelativePath(path, m_strRootFolder);
        archives->AddString(path);
    }
    // No row is selected here, yet OK works once an entry is picked, since the current archive is
    // set.
    if (found == 1) {
        ListArchiveEntries(first);
        m_strCurrentArchive = first;
    }
    return TRUE;
}

// Without a selection GetCurSel is negative and the text stays empty; the callers take that as
// "nothing chosen".
CString CDorrikDlg::SelectedText(int listId) const
{
    const auto* list = static_cast<const CListBox*>(GetDlgItem(listId));
    CString text;
    if (list && list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), text);
    return text;
}

void CDorrikDlg::OnArchiveSelected()
{
    m_strChosenArchive = SelectedText(IDC_DORRIK_ARCHIVES);
    if (m_strChosenArchive.IsEmpty())
        return;
    CString path = m_strChosenArchive;
    // Rows are normally relative to the root folder; one that is still a full path is used
    // unchanged.
    if (!IsFullPath(path))
        BuildPath(m_strRootFolder, m_strChosenArchive, path);
    ListArchiveEntries(path);
    m_strCurrentArchive = path;
}

// A double click counts as selecting the entry and pressing OK; OnOK reads both lists again.
void CDorrikDlg::OnEntryDoubleClicked()
{
    m_strChosenEntry = SelectedText(IDC_DORRIK_ENTRIES);
    if (!m_strChosenEntry.IsEmpty())
        OnOK();
}

void CDorrikDlg::ListArchiveEntries(const CString& archivePath)
{
    auto* entries = static_cast<CListBox*>(GetDlgItem(IDC_DORRIK_ENTRIES));
    // Emptied before loading, so that a refused archive does not leave the entries of the previous
    // one on show.
    entries->ResetContent();
    // The reader keeps the directory of a password-protected archive readable; anything it refuses
    // lists nothing.
    if (!m_archive.Load(archivePath, false) && !m_archive.IsWrongPassword())
        return;
    CString names;
    if (m_archive.GetEntryNames(names) <= 0)
        return;
    // Each round takes one name off the front of the "|" list and leaves the rest in names, until
    // that is empty.
    while (!names.IsEmpty()) {
        CString name;
        SplitAtSeparator(name, names, "|");
        if (zumo::path::IsSafeRelativeName(name))
            entries->AddString(name);
    }
}

void CDorrikDlg::OnOK()
{
    m_strChosenArchive = SelectedText(IDC_DORRIK_ARCHIVES);
    m_strChosenEntry = SelectedText(IDC_DORRIK_ENTRIES);
    // Returning without EndDialog keeps the dialog open for another try.
    if (m_strChosenEntry.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_SELECT_FILE_FIRST), MB_OK);
        return;
    }
    // Gives, for example, "C:\Menu\Data\a.zumoar?manual.pdf". Windows paths cannot contain "?", so
    // the first one ends the archive path.
    m_strResult = m_strCurrentArchive + "?" + m_strChosenEntry;
    EndDialog(IDOK);
}
