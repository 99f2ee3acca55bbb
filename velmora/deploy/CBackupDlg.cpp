/*
 * Asks what to back up and where to, and leaves the answers in the members; the copying itself is
 * not done here. OnInitDialog settles which destinations are possible before the controls are
 * filled, and DoDataExchange moves the choices between members and controls. The destination
 * decides whether the browse button is enabled and whether OnOK demands a folder. CheckDestination
 * holds that rule and answers with the id of a message, or 0 when the choice is acceptable.
 */
#include "CBackupDlg.h"

#include "DialogRows.h"

#include "DialogLanguages.h"

#include "BrowseForFolder.h"

#include "foundation/FileHelpers.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// The tables below are matched to these fields by position alone. Long texts are split into
// neighbouring literals, so a comma set or lost between them shifts the texts that follow.
struct Texts {
    const char* caption;
    const char* intro;
    const char* sourceGroup;
    const char* thisProject;
    const char* allProjects;
    const char* repository;
    const char* destinationGroup;
    const char* local;
    const char* destination;
    const char* cloud;
    const char* note;
};

const Texts kEnglish{
    "Create project backup",
    "Back up your projects regularly. Suitable media are an external USB drive, a USB stick, another "
    "physical disk, or a temporary folder that you then burn to CD / DVD or upload to a cloud server such "
    "as Dropbox.",
    "Source files",
    "Create backup of this project",
    "Create backup of all projects of this repository",
    "Repository:",
    "Backup destination",
    "Store backup on a local disk / stick / drive",
    "Storage destination for backup:",
    "Store backup in Dropbox file (if you have a Dropbox account)",
    "Note: if the whole repository is copied to the Dropbox folder, the upload may take a considerable "
    "amount of time."};
const Texts kGerman{
    "Projekt Backup anlegen",
    "Legen Sie regelmäßig ein Backup Ihrer Projekte an. Geeignet sind eine externe USB-Festplatte, ein "
    "USB-Stick, eine andere physikalische Festplatte oder ein temporärer Ordner, den Sie anschliessend auf "
    "CD / DVD brennen oder auf einen Cloud-Server wie Dropbox hochladen.",
    "Quell-Dateien",
    "Backup von diesem Projekt anlegen",
    "Backup aller Projekte von diesem Repository anlegen.",
    "Repository:",
    "Backup-Ziel",
    "Backup auf einer lokalen Platte / Stick / Laufwerk speichern",
    "Speicherziel für das Backup:",
    "Backup im Dropbox-Ordner speichern (falls Sie über ein Dropbox Account verfügen)",
    "ACHTUNG: falls das gesamte Repository in den Dropbox-Ordner kopiert wird, kann der Upload erhebliche "
    "Zeit in Anspruch nehmen."};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CBackupDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    DialogItem intro = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro);
    // The explanatory texts get a fixed width because they are far longer than the other labels.
    intro.width = 300;
    d.items.push_back(intro);

    DialogItem source = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.sourceGroup);
    // WS_GROUP starts the source choice; DDX_Radio counts from this button, 0 for the project and
    // 1 for the repository.
    source.items.push_back(
        MakeDialogItem(ControlKind::RadioButton, CBackupDlg::IDC_SOURCE_PROJECT, t.thisProject, WS_GROUP));
    source.items.push_back(MakeDialogItem(ControlKind::RadioButton, CBackupDlg::IDC_SOURCE_REPOSITORY, t.allProjects));
    DialogItem repository =
        MakeDialogItem(ControlKind::Edit, CBackupDlg::IDC_REPOSITORY, CString(), ES_READONLY | ES_AUTOHSCROLL);
    repository.label = t.repository;
    repository.width = 200;
    source.items.push_back(repository);
    d.items.push_back(source);

    DialogItem destination = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, t.destinationGroup);
    destination.items.push_back(
        MakeDialogItem(ControlKind::RadioButton, CBackupDlg::IDC_DESTINATION_FOLDER, t.local, WS_GROUP));
    // BrowseRow supplies the folder field and its button as separate items, which are added one by
    // one so that they stand inside the group, right under the choice they belong to.
    for (const DialogItem& item :
         BrowseRow(CBackupDlg::IDC_CHOSEN_FOLDER, 170, CBackupDlg::IDC_BROWSE, "...", t.destination))
        destination.items.push_back(item);
    destination.items.push_back(MakeDialogItem(ControlKind::RadioButton, CBackupDlg::IDC_DESTINATION_CLOUD, t.cloud));
    DialogItem note = MakeDialogItem(ControlKind::Static, IDC_STATIC, t.note);
    note.width = 280;
    destination.items.push_back(note);
    d.items.push_back(destination);

    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterBackupDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    // Guards the string tables only; the dialog descriptions are registered by the call above.
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{CBackupDlg::IDS_NO_FOLDER, "Please specify a folder for the backup."},
                                              {CBackupDlg::IDS_NO_ACCESS, "Backup folder cannot be accessed."},
                                              {CBackupDlg::IDS_BROWSE_TITLE, "Destination folder for backup."}});
        zumo::StringTable::Add(LANG_GERMAN,
                               {{CBackupDlg::IDS_NO_FOLDER, "Bitte geben Sie einen Ordner für das Backup an"},
                                {CBackupDlg::IDS_NO_ACCESS, "Auf den Backup-Ordner kann nicht zugegriffen werden"},
                                {CBackupDlg::IDS_BROWSE_TITLE, "Ziel-Ordner für Backup"}});
        return true;
    }();
    (void)registered;
}

CBackupDlg::CBackupDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterBackupDialog();
    // Both destination buttons share one handler and pass their own id, which tells it the one to
    // check.
    MapCommand(IDC_DESTINATION_FOLDER, BN_CLICKED, [this] { OnDestination(IDC_DESTINATION_FOLDER); });
    MapCommand(IDC_DESTINATION_CLOUD, BN_CLICKED, [this] { OnDestination(IDC_DESTINATION_CLOUD); });
    MapCommand(IDC_BROWSE, BN_CLICKED, [this] { OnBrowse(); });
}

// Works from its arguments alone, so the rule can be applied without an open window. Example:
// destination 1 with an empty folder gives 0, destination 0 with an empty folder gives
// IDS_NO_FOLDER, and destination 0 with a path that does not exist gives IDS_NO_ACCESS.
UINT CBackupDlg::CheckDestination(int destination, const CString& chosenFolder)
{
    // The cloud destination needs no chosen folder, so whatever the field holds is ignored.
    if (destination == 1)
        return 0;
    if (chosenFolder.IsEmpty())
        return IDS_NO_FOLDER;
    if (!FileExists(chosenFolder))
        return IDS_NO_ACCESS;
    return 0;
}

BOOL CBackupDlg::OnInitDialog()
{
    // Has to come before the base call, which fills the controls from the members: a preset 1
    // without a cloud folder would otherwise check a button that is then disabled.
    if (!m_nCloudAvailable)
        m_nDestination = 0;
    const BOOL result = CDialogEx::OnInitDialog();
    // The controls exist only once the dialog window is there, so they are enabled or disabled
    // after the base call.
    if (CWnd* cloud = GetDlgItem(IDC_DESTINATION_CLOUD))
        cloud->EnableWindow(m_nCloudAvailable != 0);
    // Filling the controls sends no click, so OnDestination has not run yet and the browse button
    // is set to match here.
    EnableBrowse(m_nDestination == 0);
    return result;
}

void CBackupDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_REPOSITORY, m_strRepositoryFolder);
    DDX_Radio(dx, IDC_SOURCE_PROJECT, m_nSource);
    DDX_Text(dx, IDC_CHOSEN_FOLDER, m_strChosenFolder);
    // The chosen-folder row stands between the two destination buttons, so they are no radio group of
    // their own: the choice is exchanged by hand.
    if (dx->m_bSaveAndValidate)
        m_nDestination = IsDlgButtonChecked(IDC_DESTINATION_CLOUD) ? 1 : 0;
    else
        CheckRadioButton(IDC_DESTINATION_FOLDER, IDC_DESTINATION_CLOUD,
                         m_nDestination == 1 ? IDC_DESTINATION_CLOUD : IDC_DESTINATION_FOLDER);
}

// Checks the clicked button and clears the other by hand, for the reason given in DoDataExchange.
// The member is not touched; it follows at the next UpdateData(TRUE).
void CBackupDlg::OnDestination(int id)
{
    CheckRadioButton(IDC_DESTINATION_FOLDER, IDC_DESTINATION_CLOUD, id);
    EnableBrowse(id == IDC_DESTINATION_FOLDER);
}

// Only the button is switched. The folder already chosen stays visible and is kept when the author
// changes to the cloud and back.
void CBackupDlg::EnableBrowse(bool enable)
{
    if (CWnd* browse = GetDlgItem(IDC_BROWSE))
        browse->EnableWindow(enable);
}

void CBackupDlg::OnBrowse()
{
    const CString title = LoadString(IDS_BROWSE_TITLE);
    // Receives the choice in a local, so a cancelled browser leaves m_strChosenFolder as it was.
    CString folder;
    if (!BrowseForFolder(this, CString(), title, folder))
        return;
    // Saves the current radio choices into the members before UpdateData(FALSE) writes all of them
    // back. The new folder is assigned in between, because reading the controls would replace it
    // with the old one.
    UpdateData(TRUE);
    m_strChosenFolder = folder;
    UpdateData(FALSE);
}

void CBackupDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The id doubles as the condition: 0 ends the test, and a message id is shown while the dialog
    // stays open for a correction.
    if (const UINT message = CheckDestination(m_nDestination, m_strChosenFolder)) {
        AfxMessageBox(LoadString(message), MB_OK);
        return;
    }
    EndDialog(IDOK);
}
