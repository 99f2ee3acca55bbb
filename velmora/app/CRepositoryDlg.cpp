/*
 * Describes the project folder dialog in two languages and turns its two modes into one folder
 * path. The constructor registers the description; OnInitDialog fills the drive box before the
 * first data exchange. Each mode click and each browse first saves the controls into the members
 * and then writes them back, so typed text survives. m_nMode decides both which controls are
 * enabled and which members ResultFolder reads. m_strFolder is written only in OnOK, so a
 * cancelled dialog leaves it as it was.
 */
#include "velmora/app/CRepositoryDlg.h"

#include "velmora/deploy/BrowseForFolder.h"
#include "velmora/dialogs/DialogLanguages.h"

#include "foundation/FileHelpers.h"
#include "platform/core/Drives.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// One language's wording. The tables below fill it by position, so a new member needs its text at
// the same place in both.
struct Texts {
    const char* caption;
    const char* defaultMode;
    const char* drive;
    const char* name;
    const char* chosenMode;
    const char* folder;
    const char* browse;
    const char* cancel;
};

const Texts kEnglish{"Storage folder (repository) for projects",
                     "Accept default (drive can be changed) ",
                     "Drive:",
                     "Folder name:",
                     "Select or create folder",
                     "Folder:",
                     "Browse...",
                     "Cancel"};
const Texts kGerman{"Speicherordner (Repository) für Projekte",
                    "Vorgabe übernehmen (Laufwerk kann geändert werden) ",
                    "Laufwerk:",
                    "Ordnername:",
                    "Ordner auswählen oder erstellen",
                    "Ordner:",
                    "Durchsuchen...",
                    "Abbrechen"};

// Language and wording are the only inputs; control ids, styles and widths are shared, so the
// dialog's code works the same for both languages.
DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CRepositoryDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CRepositoryDlg::kDefaultMode, t.defaultMode,
                                     BS_AUTORADIOBUTTON | WS_GROUP));
    DialogItem drive = MakeDialogItem(ControlKind::ComboBox, CRepositoryDlg::kDrive, "", CBS_DROPDOWNLIST);
    drive.label = t.drive;
    drive.width = 60;
    d.items.push_back(drive);
    DialogItem name = MakeDialogItem(ControlKind::Edit, CRepositoryDlg::kDefaultName, "", ES_AUTOHSCROLL | WS_BORDER);
    name.label = t.name;
    name.width = 160;
    d.items.push_back(name);
    // WS_GROUP on both radio buttons makes each start its own group, so checking one does not
    // clear the other by itself; DoDataExchange sets both.
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CRepositoryDlg::kChosenMode, t.chosenMode,
                                     BS_AUTORADIOBUTTON | WS_GROUP));
    DialogItem folder =
        MakeDialogItem(ControlKind::Edit, CRepositoryDlg::kChosenFolder, "", ES_AUTOHSCROLL | WS_BORDER);
    folder.label = t.folder;
    folder.width = 200;
    d.items.push_back(folder);
    DialogItem browse = MakeDialogItem(ControlKind::PushButton, CRepositoryDlg::kBrowse, t.browse);
    browse.beside = true;
    d.items.push_back(browse);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

// An empty root counts as missing and is never passed to the file check.
bool DriveRootExists(WCHAR letter)
{
    const CString root = zumo::drives::DriveRoot(letter);
    return !root.IsEmpty() && FileExists(root);
}

} // namespace

void RegisterRepositoryDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CRepositoryDlg::CRepositoryDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterRepositoryDialog();
}

// Stops at the first gap: with C:, D: and F: present the result is 'D'. Without a C: root the loop
// body never runs and 'C' remains.
WCHAR CRepositoryDlg::ProbeLastDrive()
{
    WCHAR last = u'C';
    for (WCHAR letter = u'C'; letter <= u'Z' && DriveRootExists(letter); ++letter)
        last = letter;
    return last;
}

// Never empty, because the probe returns at least 'C'. A probed 'E' gives "C:", "D:" and "E:".
std::vector<CString> CRepositoryDlg::DriveTexts()
{
    std::vector<CString> drives;
    const WCHAR last = ProbeLastDrive();
    for (WCHAR letter = u'C'; letter <= last; ++letter)
        drives.push_back(CString(letter) + ":");
    return drives;
}

// The text has the same form as the entries of DriveTexts, since the data exchange finds the entry
// to select by comparing whole strings.
CString CRepositoryDlg::PreselectedDrive()
{
    return CString(DriveRootExists(u'D') ? u"D:" : u"C:");
}

// Reads only the members, so the controls must have been saved with UpdateData(TRUE) beforehand.
CString CRepositoryDlg::ResultFolder() const
{
    if (m_nMode == 1)
        return m_strChosenFolder;
    return zumo::drives::DefaultFolderPath(m_strDrive, m_strDefaultName);
}

pagedlg::Enabling CRepositoryDlg::ModeEnabling() const
{
    const bool chosen = m_nMode == 1;
    return {{kDrive, !chosen}, {kChosenFolder, chosen}, {kBrowse, chosen}};
}

void CRepositoryDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // The two mode buttons are no adjacent group (the drive box and the name lie between them).
    auto* chosen = static_cast<CButton*>(GetDlgItem(kChosenMode));
    auto* standard = static_cast<CButton*>(GetDlgItem(kDefaultMode));
    if (chosen && standard) {
        if (dx->m_bSaveAndValidate) {
            // Only the chosen-folder button is read; when it is not checked, the mode is 0.
            m_nMode = chosen->GetCheck() == BST_CHECKED ? 1 : 0;
        } else {
            standard->SetCheck(m_nMode == 0 ? BST_CHECKED : BST_UNCHECKED);
            chosen->SetCheck(m_nMode == 1 ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    DDX_Text(dx, kDefaultName, m_strDefaultName);
    DDX_Text(dx, kChosenFolder, m_strChosenFolder);
    auto* drive = static_cast<CComboBox*>(GetDlgItem(kDrive));
    if (!drive)
        return;
    if (dx->m_bSaveAndValidate) {
        // Without a selection the index is negative and m_strDrive keeps its earlier value.
        if (const int selected = drive->GetCurSel(); selected >= 0)
            drive->GetLBText(selected, m_strDrive);
    } else {
        // Selects by text, not by index; if no entry equals m_strDrive, the selection stays
        // unchanged.
        for (int i = 0; i < drive->GetCount(); ++i) {
            CString text;
            drive->GetLBText(i, text);
            if (text == m_strDrive)
                drive->SetCurSel(i);
        }
    }
}

BOOL CRepositoryDlg::OnInitDialog()
{
    MapCommand(kDefaultMode, BN_CLICKED, [this] { OnModeClicked(0); });
    MapCommand(kChosenMode, BN_CLICKED, [this] { OnModeClicked(1); });
    MapCommand(kBrowse, BN_CLICKED, [this] { OnBrowse(); });
    if (auto* drive = static_cast<CComboBox*>(GetDlgItem(kDrive)))
        for (const CString& text : DriveTexts())
            drive->AddString(text);
    // The box must be filled and the drive set before the base call, because that call runs the
    // first exchange from members to controls, which looks for m_strDrive among the entries.
    m_strDrive = PreselectedDrive();
    const BOOL result = CDialogEx::OnInitDialog();
    pagedlg::ApplyEnabling(*this, ModeEnabling());
    return result;
}

void CRepositoryDlg::OnModeClicked(int mode)
{
    // Saving also reads the mode from the buttons, so the clicked mode is assigned afterwards; in
    // the other order it could be overwritten. The second exchange then clears the other button.
    UpdateData(TRUE);
    m_nMode = mode;
    UpdateData(FALSE);
    pagedlg::ApplyEnabling(*this, ModeEnabling());
}

void CRepositoryDlg::OnBrowse()
{
    // Saves first, so that writing back after a successful choice does not undo text typed since
    // the last exchange. A cancelled choice changes no control.
    UpdateData(TRUE);
    CString folder;
    if (BrowseForFolder(this, m_strDrive, CString(u"Project Repository"), folder)) {
        m_strChosenFolder = folder;
        UpdateData(FALSE);
    }
}

void CRepositoryDlg::OnOK()
{
    // A failed exchange keeps the dialog open. ResultFolder depends on the members this call has
    // just saved.
    if (!UpdateData(TRUE))
        return;
    m_strFolder = ResultFolder();
    EndDialog(IDOK);
}
