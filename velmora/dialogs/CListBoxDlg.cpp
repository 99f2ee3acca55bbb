/*
 * Edits a list box that shows the files of one folder: its position and size, folder, file type
 * and the link that opens the selected file. LoadFromRecord fills the members before the dialog
 * runs and SaveToRecord writes them afterwards; in between, the button handlers move values
 * between controls and members with UpdateData. The link holds the placeholder %LISTBOX% instead
 * of a real file name, as program or as document depending on the file type. The type exists
 * twice, as m_strFileType for the logic and as m_strFileTypeText for the field and the record, so
 * handlers that pick a new file update both.
 */
#include "CListBoxDlg.h"

#include "CLinkDlg.h"
#include "DialogLanguages.h"
#include "LinkEditorStrings.h"
#include "PropertyDialogHelpers.h"

#include "velmora/deploy/BrowseForFolder.h"
#include "velmora/model/CMenuPage.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/core/DirList.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

namespace {

using propdlg::Beside;
using propdlg::Group;
using propdlg::Labelled;
using propdlg::NumberField;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Filled by position in kEnglish and kGerman, so the order of the fields and of the strings in
// both tables must stay the same.
struct Texts {
    const char* caption;
    const char* intro;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* preparation;
    const char* prepare;
    const char* folderName;
    const char* create;
    const char* copy;
    const char* explorer;
    const char* folder;
    const char* fileType;
    const char* link;
    const char* setLink;
    const char* note;
};

const Texts kEnglish{
    "List box properties",
    "The list box displays all files within a particular folder (e.g.- pdf, txt, html\u2026). The menu user can "
    "select a file and then start/open it.",
    "X-Position (distance from left in pixel)",
    "Y-Position (distance from top in pixel)",
    "Width (in pixel)",
    "Height (in pixel)",
    "Preparation",
    "Create a new folder below the ROOT folder and copy all of the files (any file type) that are to be displayed "
    "within the list box into this folder.",
    "Folder name:",
    "Create subfolder ",
    "Copy files to folder:",
    "Windows Explorer...",
    "Folder",
    "Select a file of the desired type",
    "Link",
    "Set link...",
    "The name %LISTBOX% symbolizes the selected file in the list box."};
const Texts kGerman{
    "Listbox Eigenschaften",
    "Die Listbox zeigt alle Dateien eines bestimmten Ordners an (z. B. pdf, txt, html\u2026). Der Benutzer des Menüs "
    "kann eine Datei wählen und dann starten/öffnen.",
    "X-Position (Abstand von links in Pixel)",
    "Y-Position (Abstand von oben in Pixel)",
    "Breite (in Pixel)",
    "Höhe (in Pixel)",
    "Vorbereitung",
    "Legen Sie unter dem ROOT-Ordner einen neuen Ordner an und kopieren Sie alle Dateien (beliebiger Typ), die in "
    "der Listbox angezeigt werden sollen, in diesen Ordner.",
    "Ordnername:",
    "Unterordner anlegen ",
    "Dateien in den Ordner kopieren:",
    "Windows Explorer...",
    "Ordner",
    "Eine Datei des gewünschten Typs wählen",
    "Link",
    "Link festlegen...",
    "Der Name %LISTBOX% steht für die in der Listbox gewählte Datei."};

// Folder and file type are read-only edits: they change through the buttons, whose handlers check
// or derive the values, while position, size and the new folder's name can be typed.
DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CListBoxDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items = {
        Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.intro), 300, 24),
        NumberField(CListBoxDlg::kX, t.x),
        NumberField(CListBoxDlg::kY, t.y),
        NumberField(CListBoxDlg::kWidth, t.width),
        NumberField(CListBoxDlg::kHeight, t.height),
        Group(IDC_STATIC, t.preparation,
              {Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.prepare), 290, 24),
               Labelled(Sized(MakeDialogItem(ControlKind::Edit, CListBoxDlg::kFolderName), 120), t.folderName),
               Beside(MakeDialogItem(ControlKind::PushButton, CListBoxDlg::kCreate, t.create)),
               MakeDialogItem(ControlKind::Static, IDC_STATIC, t.copy),
               Beside(MakeDialogItem(ControlKind::PushButton, CListBoxDlg::kExplorer, t.explorer))}),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.folder),
        Sized(MakeDialogItem(ControlKind::Edit, CListBoxDlg::kFolder, CString(), ES_READONLY), 260),
        Beside(MakeDialogItem(ControlKind::PushButton, CListBoxDlg::kBrowseFolder, "...")),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.fileType),
        Sized(MakeDialogItem(ControlKind::Edit, CListBoxDlg::kFileType, CString(), ES_READONLY), 260),
        Beside(MakeDialogItem(ControlKind::PushButton, CListBoxDlg::kBrowseFile, "...")),
        Group(IDC_STATIC, t.link,
              {MakeDialogItem(ControlKind::PushButton, CListBoxDlg::kSetLink, t.setLink),
               Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.note), 290, 16)}),
    };
    d.buttons = propdlg::OkCancel(language);
    return d;
}

// The type is a bare extension such as "pdf". Putting "*." in front gives HasFileExtension
// something shaped like a file name to test.
bool IsExeType(const CString& type)
{
    return HasFileExtension(CString("*.") + type, CString("exe"));
}

} // namespace

void RegisterListBoxDialog()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CListBoxDlg::CListBoxDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterListBoxDialog();
    RegisterLinkEditorStrings();
    // Without a root folder there is nowhere to create the subfolder, so the click is ignored.
    MapCommand(kCreate, BN_CLICKED, [this] {
        if (!m_strRootFolder.IsEmpty() && UpdateData(TRUE))
            CreateListFolder();
    });
    MapCommand(kExplorer, BN_CLICKED, [this] {
        ShellExecuteW(nullptr, CString("explore"), m_strFolder.IsEmpty() ? m_strRootFolder : m_strFolder, CString(),
                      CString(), SW_SHOWNORMAL);
    });
    MapCommand(kBrowseFolder, BN_CLICKED, [this] { OnBrowseFolder(); });
    MapCommand(kBrowseFile, BN_CLICKED, [this] { OnBrowseFile(); });
    MapCommand(kSetLink, BN_CLICKED, [this] { OnSetLink(); });
}

// Width and height are raised to at least 100, but m_rect keeps the stored values until
// SaveToRecord rebuilds it. A POSITION of left 20, top 30, right 70, bottom 230 gives width 50,
// raised to 100, and height 200. The fallback for FOLDER is m_strRootFolder as it stands at this
// call; OnInitDialog takes it from the page only later.
void CListBoxDlg::LoadFromRecord(const CString& record, const CLink& link)
{
    m_strFolder = GetRecordString(record, CString("FOLDER"), m_strRootFolder);
    m_strFileTypeText = GetRecordString(record, CString("FILETYPE"), CString());
    m_rect = GetRecordRect(record, CString("POSITION"), CRect(0, 0, 150, 150));
    m_nX = m_rect.left;
    m_nY = m_rect.top;
    m_nWidth = std::max(m_rect.Width(), 100);
    m_nHeight = std::max(m_rect.Height(), 100);
    m_link.Assign(link);
}

void CListBoxDlg::SaveToRecord(CString& record, CLink& link)
{
    // The record is built from scratch, so it is emptied before the fields are added. The
    // rectangle is computed from the edited numbers: x 20, y 30, width 100 and height 200 are
    // stored as 20, 30, 120, 230.
    record.Empty();
    m_rect = CRect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight);
    AddRecordRect(record, CString("POSITION"), m_rect);
    AddRecordString(record, CString("FOLDER"), m_strFolder);
    AddRecordString(record, CString("FILETYPE"), m_strFileTypeText);
    link.Assign(m_link);
}

// Returns the bare name of the first entry matching folder\*.type, in the order the listing
// delivers, or an empty string if the listing fails or finds nothing. Callers use "*" as type to
// accept any file.
CString CListBoxDlg::FirstFile(const CString& folder, const CString& type)
{
    std::vector<CString> entries;
    CString pattern = folder + "\\*." + type;
    if (pattern.GetLength() > 299)
        pattern = pattern.Left(299);
    if (!zumo::fs::ListDirectory(pattern, DDL_ARCHIVE, entries) || entries.empty())
        return CString();
    return entries.front();
}

// Sets only the side of the link that fits the type, the program for exe and the document for the
// rest, together with the matching function. The other file fields are not touched, in contrast to
// ResetLinkForType.
void CListBoxDlg::SetPlaceholder()
{
    if (IsExeType(m_strFileType)) {
        m_link.m_strExeFile = "%LISTBOX%";
        m_link.SetFunction(LINK_STARTEXE);
    } else {
        m_link.m_strDocFile = "%LISTBOX%";
        m_link.SetFunction(LINK_OPENDOC);
    }
}

// For a changed file type: the parameter, the folder and the unused one of document and program
// are cleared, because they belonged to the old type. It works from m_strFileTypeText, so the
// caller must have updated that text first.
void CListBoxDlg::ResetLinkForType()
{
    m_link.m_strParamFile.Empty();
    m_link.m_strFolderFile.Empty();
    CString pattern(m_strFileTypeText);
    // Only a text without a dot gets the prefix: "exe" becomes "*.exe", while "*.exe" stays as it
    // is.
    if (pattern.Find(CString(".")) < 0)
        pattern = CString("*.") + pattern;
    if (HasFileExtension(pattern, CString("exe"))) {
        m_link.m_strDocFile.Empty();
        m_link.m_strExeFile = "%LISTBOX%";
        m_link.SetFunction(LINK_STARTEXE);
    } else {
        m_link.m_strDocFile = "%LISTBOX%";
        m_link.m_strExeFile.Empty();
        m_link.SetFunction(LINK_OPENDOC);
    }
}

// A folder that already exists counts as success and is simply taken over. Blanks in the name
// become underscores, so "my files" creates and selects my_files below the root.
bool CListBoxDlg::CreateListFolder()
{
    if (m_strFolderName.IsEmpty()) {
        ShowLinkEditorMessage(IDS_FOLDER_NAME_FIRST);
        return false;
    }
    CString name(m_strFolderName);
    name.Replace(CString(" "), CString("_"));
    // One plain name below the root: the folder created and FOLDER must be the same folder.
    if (!zumo::path::IsSafeRelativeName(name) || name.Find(CString("\\")) >= 0 || name.Find(CString("/")) >= 0 ||
        name == ".") {
        ShowLinkEditorMessage(IDS_FOLDER_NOT_CREATED);
        return false;
    }
    CString path;
    BuildPath(m_strRootFolder, name, path);
    // CreateSubFolder gets a copy, so m_strRootFolder keeps its value whatever the call does with
    // its argument.
    CString base(m_strRootFolder);
    const bool exists = FileExists(path) || CreateSubFolder(base, name);
    if (exists) {
        m_strFolder = path;
        if (CWnd* explorer = GetDlgItem(kExplorer))
            explorer->EnableWindow(TRUE);
    } else {
        ShowLinkEditorMessage(IDS_FOLDER_NOT_CREATED);
    }
    // The folder may already contain files; the first one then supplies the displayed type. An
    // empty folder, or one that could not be created, leaves the type text empty.
    if (FileExists(path)) {
        const CString first = FirstFile(path, CString("*"));
        CString type;
        if (!first.IsEmpty())
            GetFileExtension(first, type);
        m_strFileTypeText = type;
    } else {
        m_strFileTypeText.Empty();
    }
    // The controls can be refreshed only while the dialog window exists.
    if (GetSafeHwnd())
        UpdateData(FALSE);
    return exists;
}

// Last check before OK. The minimum size of 100 is applied first and stays applied even if the
// check then fails.
bool CListBoxDlg::CompleteLink()
{
    m_nWidth = std::max(m_nWidth, 100);
    m_nHeight = std::max(m_nHeight, 100);
    if (m_strFolder.IsEmpty() || m_strFileType.IsEmpty()) {
        ShowLinkEditorMessage(IDS_FOLDER_AND_FILE);
        return false;
    }
    const int function = m_link.GetFunction();
    // E-mail, exit, popup menu and list box links do not work on the selected file and stay
    // unchanged. For other functions the placeholder is set only if the link is undefined or names
    // neither document nor program, so a link that was already set up is kept.
    if (function != LINK_EMAIL && function != LINK_EXIT && function != LINK_POPUPMENU && function != LINK_LISTBOX) {
        if (function == LINK_UNDEF || (m_link.m_strDocFile.IsEmpty() && m_link.m_strExeFile.IsEmpty()))
            SetPlaceholder();
    }
    // The tooltip is filled in only along with a missing link text; a link that has a text but no
    // tooltip stays without one.
    if (m_link.m_strLinkText.IsEmpty()) {
        m_link.m_strLinkText = LoadString(IDS_OPEN_FILE);
        if (m_link.m_strTooltip.IsEmpty())
            m_link.m_strTooltip = m_link.m_strLinkText;
    }
    return true;
}

// Looks for a real file of the given type in the folder and keeps it as the example that OnSetLink
// presets. If there is none, a message appears and the example and type stay as they were. It
// reads the controls, so the window must already exist.
void CListBoxDlg::TypedFolderCheck(const CString& type)
{
    UpdateData(TRUE);
    const CString first = FirstFile(m_strFolder, type);
    if (first.IsEmpty()) {
        ShowLinkEditorMessage(IDS_FOLDER_EMPTY);
        return;
    }
    m_strExampleFile = m_strFolder + "\\" + first;
    GetFileExtension(first, m_strFileType);
}

BOOL CListBoxDlg::OnInitDialog()
{
    // These members are prepared before the base call because that call fills the controls from
    // them. Without a page, the root folder set by the caller is kept.
    if (m_pPage)
        m_strRootFolder = m_pPage->m_strProjectFolder;
    if (m_strFileType.IsEmpty())
        m_strFileType = m_strFileTypeText;
    // Derives the folder name only if none was given and the folder is longer than the root: with
    // root C:\menu and folder C:\menu\docs the name is docs, while the root itself gives none.
    // Only the lengths are compared.
    if (m_strFolderName.IsEmpty() && !m_strFolder.IsEmpty() && m_strFolder.GetLength() > m_strRootFolder.GetLength())
        GetFileNamePart(m_strFolder, m_strFolderName);
    CDialogEx::OnInitDialog();
    if (!m_strFileType.IsEmpty())
        TypedFolderCheck(m_strFileType);
    return TRUE;
}

void CListBoxDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, kX, m_nX);
    DDX_Text(dx, kY, m_nY);
    DDX_Text(dx, kWidth, m_nWidth);
    DDX_Text(dx, kHeight, m_nHeight);
    DDX_Text(dx, kFolderName, m_strFolderName);
    DDX_Text(dx, kFolder, m_strFolder);
    DDX_Text(dx, kFileType, m_strFileTypeText);
}

void CListBoxDlg::OnBrowseFolder()
{
    if (!UpdateData(TRUE))
        return;
    CString folder;
    if (!BrowseForFolder(this, m_strFolder.IsEmpty() ? m_strRootFolder : m_strFolder, LoadString(IDS_SELECT_FOLDER),
                         folder))
        return;
    // The root is tested first because it gets its own message; after that, anything not below the
    // root is refused. In both cases the previous folder stays in place.
    if (zumo::path::SamePath(folder, m_strRootFolder)) {
        ShowLinkEditorMessage(IDS_SELECT_FILE_FIRST);
        return;
    }
    if (!zumo::path::IsInsideFolder(folder, m_strRootFolder)) {
        ShowLinkEditorMessage(IDS_ONLY_ROOT_FOLDER);
        return;
    }
    // The folder keeps the root folder's own text, which the page file stores as "%CURRENTDIR%" (the
    // browser may answer with other separators).
    const int rootLength = zumo::path::FolderPrefixLength(folder, m_strRootFolder);
    // With root C:\Menu, the answer C:/Menu/docs and a prefix length of 7, the rest "/docs"
    // becomes "\docs" and the result is C:\Menu\docs.
    m_strFolder = m_strRootFolder + zumo::path::ToBackslashes(folder.Mid(rootLength));
    GetFileTitlePart(folder, m_strFolderName);
    // The folder is shown before its content is examined, so an empty folder remains selected
    // after the message; only the type and the example file then keep their old values.
    UpdateData(FALSE);
    const CString first = FirstFile(m_strFolder, CString("*"));
    if (first.IsEmpty()) {
        ShowLinkEditorMessage(IDS_FOLDER_EMPTY);
        return;
    }
    m_strExampleFile = m_strFolder + "\\" + first;
    GetFileExtension(first, m_strFileType);
    m_strFileTypeText = m_strFileType;
    UpdateData(FALSE);
}

void CListBoxDlg::OnBrowseFile()
{
    if (!UpdateData(TRUE))
        return;
    CFileDialog dialog(TRUE, u"*.*", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                       u"All Files (*.*)|*.*||", this);
    // The dialog gets a pointer into m_strFolder's own buffer, so the string must not change while
    // DoModal runs.
    dialog.m_ofn.lpstrInitialDir = m_strFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    // The old type is remembered so that the link is reset only if the type really changes.
    // Choosing another pdf while the type is pdf keeps the link's parameters.
    const CString before = m_strFileTypeText;
    m_strExampleFile = dialog.GetPathName();
    GetFileExtension(m_strExampleFile, m_strFileType);
    m_strFileTypeText = m_strFileType;
    UpdateData(FALSE);
    if (m_strFileTypeText != before)
        ResetLinkForType();
}

void CListBoxDlg::OnSetLink()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strFolder.IsEmpty() || m_strFileType.IsEmpty()) {
        ShowLinkEditorMessage(IDS_FOLDER_AND_FILE);
        return;
    }
    // The link travels to the link dialog as a record, and the placeholder has to be in it before
    // it is written. The dialog is then limited to the list box folder and starts with the example
    // file.
    SetPlaceholder();
    CString record;
    m_link.WriteRecord(record);
    CLinkDlg dialog(this);
    dialog.LoadFromRecord(record);
    dialog.m_strStartFolder = m_strRootFolder;
    dialog.m_strRestrictFolder = m_strFolder;
    dialog.m_bRestrict = 1;
    dialog.m_strPresetFile = m_strExampleFile;
    dialog.m_bListboxMode = 1;
    if (dialog.DoModal() != IDOK)
        return;
    UpdateData(TRUE);
    const CString chosenDocument = dialog.m_strDocFile;
    dialog.StoreToLink(m_link);
    const int function = m_link.GetFunction();
    if (function == LINK_OPENDOC || function == LINK_STARTEXE) {
        // The user picked a concrete file in the dialog, but the link must apply to whichever file
        // is selected later, so the name is replaced by the placeholder. In the parameter too, "/p
        // C:\m\a.pdf" turns into "/p %LISTBOX%" if that document was chosen.
        if (function == LINK_OPENDOC) {
            m_link.m_strDocFile = "%LISTBOX%";
            ReplaceFirst(m_link.m_strParamFile, chosenDocument, CString("%LISTBOX%"));
        } else {
            m_link.m_strExeFile = "%LISTBOX%";
        }
        GetFileExtension(dialog.m_strPresetFile, m_strFileType);
    }
    m_strFileTypeText = m_strFileType;
    UpdateData(FALSE);
}

void CListBoxDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!CompleteLink())
        return;
    // Shows the size limits that CompleteLink may have applied. The dialog closes only here, so a
    // failed check leaves it open with the input intact.
    UpdateData(FALSE);
    EndDialog(IDOK);
}
