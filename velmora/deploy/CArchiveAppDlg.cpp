/*
 * Lets the author set up a button that unpacks an archive, and turns the answers into a link. The
 * constructor registers the dialog and its messages and maps the buttons; the two browse handlers
 * fill the read-only paths, and OnOK closes only when the required answers are there. Each handler
 * that changes a member first reads the controls and then writes them back. The members outlive
 * the window, so BuildUnpackCommand can read them after OK.
 */
#include "CArchiveAppDlg.h"

#include "DialogRows.h"

#include "DialogLanguages.h"

#include "ArchiveLinkStrings.h"
#include "CDorrikDlg.h"
#include "CDorrikInfoDlg.h"

#include "velmora/model/CLink.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Both tables fill this struct by position, so a new field needs its text at the same place in
// kGerman and kEnglish. Since all fields are of one type, swapped texts would compile and show up
// only in the dialog.
struct Texts {
    const char* caption;
    const char* preparation;
    const char* moreInfoLabel;
    const char* moreInfo;
    const char* newArchiveLabel;
    const char* selectArchive;
    const char* archiveLabel;
    const char* destination;
    const char* targetUser;
    const char* targetTemp;
    const char* startFile;
    const char* startFileLabel;
    const char* buttonTextLabel;
};

const Texts kGerman{"Archiv auspacken",
                    "1.) Vorbereitung",
                    "Weitere Infos in der Hilfe:",
                    "Mehr Infos...",
                    "Ein neues Archiv erstellen:",
                    "2.) Archiv auswählen",
                    "Archiv-Datei auswählen (*.zumoar)",
                    "3.) Kopier-Ziel",
                    "Der Menu-Anwender wählt den Ziel-Ordner selbst",
                    "Ziel-Ordner ist der TEMP-Ordner des Anwenders (TEMP / TMP)",
                    "4.) Optional: Start einer entpackten Datei ",
                    "Nach dem Auspacken wird folgende Datei geöffnet.",
                    "Text der Schaltfläche:"};
const Texts kEnglish{"Unpack archive",
                     "1.) Preparation",
                     "More info for help:",
                     "More info ...",
                     "Create a new archive:",
                     "2.) Select archive",
                     "Select archive file (*.zumoar)",
                     "3.) Copy destination",
                     "The menu user selects their own destination folder.",
                     "The destination folder is the user\u2019s TEMP folder (TEMP/TMP).",
                     "4.) Start an unpacked file (Optional)",
                     "After unpacking, the following file will be opened.",
                     "Button text:"};

// Takes the items by value and moves them in, which lets Description write a whole group as one
// nested expression.
DialogItem Group(const char* title, std::vector<DialogItem> items)
{
    DialogItem group = MakeDialogItem(ControlKind::GroupBox, IDC_STATIC, title);
    group.items = std::move(items);
    return group;
}

DialogItem Labelled(DialogItem item, const char* label)
{
    item.label = label;
    return item;
}

// Used for the "..." buttons, which share the row of the path edit listed just before them.
DialogItem Beside(DialogItem item)
{
    item.beside = true;
    return item;
}

DialogItem Text(const char* text)
{
    DialogItem item = MakeDialogItem(ControlKind::Static, IDC_STATIC, text);
    item.width = 230;
    return item;
}

// Read-only: the path can only come from the browse button next to it, so the handlers control its
// form.
DialogItem PathEdit(int id)
{
    DialogItem edit = MakeDialogItem(ControlKind::Edit, id, CString(), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER);
    edit.width = 230;
    return edit;
}

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_ARCHIVE_APP;
    d.language = language;
    d.caption = t.caption;
    d.items.push_back(
        Group(t.preparation,
              {Labelled(MakeDialogItem(ControlKind::PushButton, IDC_ARCHIVE_MORE_INFO, t.moreInfo), t.moreInfoLabel),
               Labelled(MakeDialogItem(ControlKind::PushButton, IDC_ARCHIVE_NEW, "Dorrik..."), t.newArchiveLabel)}));
    d.items.push_back(
        Group(t.selectArchive, {Text(t.archiveLabel), PathEdit(IDC_ARCHIVE_PATH),
                                Beside(MakeDialogItem(ControlKind::PushButton, IDC_ARCHIVE_BROWSE, "..."))}));
    // WS_GROUP on the first button starts the radio group that DDX_Radio numbers: 0 for the user's
    // folder, 1 for TEMP. Changing the order of the two buttons would swap the meaning of
    // m_nTarget.
    d.items.push_back(
        Group(t.destination, {MakeDialogItem(ControlKind::RadioButton, IDC_TARGET_USER, t.targetUser, WS_GROUP),
                              MakeDialogItem(ControlKind::RadioButton, IDC_TARGET_TEMP, t.targetTemp)}));
    d.items.push_back(
        Group(t.startFile, {Text(t.startFileLabel), PathEdit(IDC_FILE_TO_START),
                            Beside(MakeDialogItem(ControlKind::PushButton, IDC_FILE_TO_START_BROWSE, "..."))}));
    DialogItem text = Labelled(
        MakeDialogItem(ControlKind::Edit, IDC_BUTTON_TEXT, CString(), ES_AUTOHSCROLL | WS_BORDER), t.buttonTextLabel);
    text.width = 160;
    d.items.push_back(text);
    d.buttons = OkCancel(language);
    return d;
}

} // namespace

void RegisterArchiveAppDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

// Both registrations have to be done before the dialog is shown: the first supplies its controls,
// the second the texts of its message boxes. Repeating them for a further dialog object does no
// harm.
CArchiveAppDlg::CArchiveAppDlg(CWnd* parent) : CDialogEx(IDD_ARCHIVE_APP, parent)
{
    RegisterArchiveAppDialog();
    RegisterArchiveLinkStrings();
    m_strRootFolder = AppState().GetRootFolder();
    // These two commands only open something else and touch no field, so they capture no dialog.
    MapCommand(IDC_ARCHIVE_MORE_INFO, BN_CLICKED, [] { OpenArchiveGuide(AppState()); });
    MapCommand(IDC_ARCHIVE_NEW, BN_CLICKED, [] { StartArchiveProgram(AppState()); });
    MapCommand(IDC_ARCHIVE_BROWSE, BN_CLICKED, [this] { OnChooseArchive(); });
    MapCommand(IDC_FILE_TO_START_BROWSE, BN_CLICKED, [this] { OnChooseFileToStart(); });
}

void CArchiveAppDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_ARCHIVE_PATH, m_strArchive);
    DDX_Radio(dx, IDC_TARGET_USER, m_nTarget);
    DDX_Text(dx, IDC_FILE_TO_START, m_strFileToStart);
    DDX_Text(dx, IDC_BUTTON_TEXT, m_strButtonText);
}

void CArchiveAppDlg::OnChooseArchive()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"Archive Files (*.zumoar)|*.zumoar||", this);
    // A cancelled choice, or a name that belongs to no existing file, leaves the previous archive
    // in place.
    if (dialog.DoModal() != IDOK || !FileExists(dialog.GetPathName()))
        return;
    CWaitCursor wait;
    // Fetches the button text and target typed so far; without it, the UpdateData(FALSE) below
    // would overwrite them with the old member values.
    UpdateData(TRUE);
    // An archive below the root folder stays where it is; one from elsewhere is copied into the
    // files folder (beside a different file of the same name, never over it). A failed copy leaves
    // the path empty, so OK asks for an archive again.
    CString path = ExpandLinkPlaceholders(AppState(), dialog.GetPathName(), CString());
    // Stored relative to the project, so the link still holds when the project folder is moved.
    ReplaceRootWithCurrentDir(AppState(), path);
    m_strArchive = path;
    UpdateData(FALSE);
}

// The entry is picked from inside the archive, so an archive has to be chosen first.
void CArchiveAppDlg::OnChooseFileToStart()
{
    if (m_strArchive.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_SELECT_ARCHIVE_FIRST), MB_OK);
        return;
    }
    CDorrikDlg dialog(this);
    dialog.m_strRootFolder = m_strRootFolder;
    dialog.m_strChosenArchive = m_strArchive;
    // The dialog that lists the archive gets a real path; m_strArchive itself keeps its
    // "%CURRENTDIR%" form for the link.
    ResolveCurrentDirPath(AppState(), dialog.m_strChosenArchive);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    // As in OnChooseArchive, the controls are read before they are rewritten, so a button text
    // typed meanwhile survives.
    UpdateData(TRUE);
    m_strFileToStart = dialog.m_strResult;
    ReplaceRootWithCurrentDir(AppState(), m_strFileToStart);
    UpdateData(FALSE);
}

// The archive is tested before the button text, so with both missing the author sees one message
// at a time. The file to start is optional and not asked for. Each early return keeps the dialog
// open with its entries.
void CArchiveAppDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strArchive.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_SELECT_ARCHIVE_FIRST), MB_OK);
        return;
    }
    if (m_strButtonText.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_ENTER_BUTTON_TEXT_FIRST), MB_OK);
        return;
    }
    EndDialog(IDOK);
}

void BuildUnpackCommand(CLink& link, const CArchiveAppDlg& dialog)
{
    // Clears the link first, so nothing of its earlier function is left beside the new values.
    link.Reset();
    link.m_strLinkText = dialog.m_strButtonText;
    link.m_strTooltip = dialog.m_strButtonText;
    link.m_strDocFile = dialog.m_strArchive;
    link.SetFunction(LINK_UNPACK);
    // Target 1 selects TEMP; a different value gives the user's own choice.
    const CString target = dialog.m_nTarget == 1 ? "/TARGET=%TEMP%" : "/TARGET=%USER%";
    // Example: "readme.txt" with target 1 gives "<readme.txt> /TARGET=%TEMP%"; no file with target
    // 0 gives just "/TARGET=%USER%". The angle brackets mark where the name ends, so it may
    // contain spaces.
    link.m_strParamFile = dialog.m_strFileToStart.IsEmpty() ? target : "<" + dialog.m_strFileToStart + "> " + target;
}
