/*
 * Prepares a copy button for a menu: the user picks or creates a source folder below Setup, may
 * choose a program in it, and selects the destination. The button handlers share the members of
 * CCopyAppDlg: they read the controls, check the input and write the members back only after the
 * checks have passed. The source and program edits are read-only, so paths enter them through the
 * handlers. After OK, BuildCopyAppCommand turns the members into the command line of a link. The
 * descriptions and message strings are registered by the constructor, before a window can exist.
 */
#include "CCopyAppDlg.h"

#include "DialogLanguages.h"

#include "PropertyDialogHelpers.h"

#include "velmora/deploy/BrowseForFolder.h"
#include "velmora/model/CLink.h"
#include "velmora/model/RecordText.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

using namespace propdlg;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

enum : UINT {
    IDS_FOLDER_NAME_MISSING = 1325,
    IDS_FOLDER_NOT_CREATED = 1326,
    IDS_SELECT_SOURCE = 1327,
    IDS_SOURCE_OUTSIDE = 1328,
    IDS_NO_SOURCE = 1329,
    IDS_PROGRAM_OUTSIDE = 1330,
    IDS_OK_NO_SOURCE = 1331,
    IDS_PROGRAM_BLANK = 1490,
};

// The fields are filled by position, so a new text must go to the same place here, in kEnglish and
// in kGerman. The string list remains valid for later registration because both constants live as
// long as the program.
struct Texts {
    const char* caption;
    const char* sourceGroup;
    const char* subfolder;
    const char* create;
    const char* source;
    const char* explorer;
    const char* program;
    const char* destination;
    const char* user;
    const char* temp;
    const char* buttonText;
    std::initializer_list<zumo::StringTableEntry> strings;
};

// The strings for a folder outside Setup, a program outside the source folder and a blank in the
// path end with a line break because the handlers append a path to them.
const Texts kEnglish{
    "Copy app",
    "Source folder (inside the folder Setup of the project)",
    "Subfolder:",
    "Create subfolder",
    "Source folder:",
    "Windows Explorer",
    "Program to start after copying:",
    "Destination",
    "The user of the menu chooses the folder",
    "The TEMP folder of the user",
    "Button text:",
    {{IDS_FOLDER_NAME_MISSING, "Please specify a name for the folder first."},
     {IDS_FOLDER_NOT_CREATED, "ERROR: \n\n The sub-folder cannot be created."},
     {IDS_SELECT_SOURCE, "Select source folder."},
     {IDS_SOURCE_OUTSIDE, "Please create or select a folder within the folder setup.\n setup folder:\n"},
     {IDS_NO_SOURCE, "ERROR: \n\n Please select or create a source folder first."},
     {IDS_PROGRAM_OUTSIDE, "The file to be started must be within the selected source folder: \n source folder: \n"},
     {IDS_OK_NO_SOURCE, "ERROR: \n\n Please select or create a source folder first."},
     {IDS_PROGRAM_BLANK,
      "The path of the file to be started must not contain blanks or quotation marks. \n Please rename the "
      "file or its folders: \n"}}};

const Texts kGerman{
    "Copy app",
    "Quellordner (im Ordner Setup des Projekts)",
    "Unterordner:",
    "Unterordner anlegen",
    "Quellordner:",
    "Windows Explorer",
    "Programm, das nach dem Kopieren startet:",
    "Ziel",
    "Der Benutzer des Menüs wählt den Ordner",
    "Der TEMP-Ordner des Benutzers",
    "Schaltflächentext:",
    {{IDS_FOLDER_NAME_MISSING, "Bitte geben Sie zuerst einen Namen für den Ordner an."},
     {IDS_FOLDER_NOT_CREATED, "FEHLER: \n\n Der Unterordner kann nicht angelegt werden."},
     {IDS_SELECT_SOURCE, "Quellordner wählen."},
     {IDS_SOURCE_OUTSIDE, "Bitte legen Sie einen Ordner im Ordner Setup an oder wählen Sie einen.\n Setup-Ordner:\n"},
     {IDS_NO_SOURCE, "FEHLER: \n\n Bitte wählen Sie zuerst einen Quellordner oder legen Sie einen an."},
     {IDS_PROGRAM_OUTSIDE, "Die zu startende Datei muss im gewählten Quellordner liegen: \n Quellordner: \n"},
     {IDS_OK_NO_SOURCE, "FEHLER: \n\n Bitte wählen Sie zuerst einen Quellordner oder legen Sie einen an."},
     {IDS_PROGRAM_BLANK,
      "Der Pfad der zu startenden Datei darf keine Leerzeichen oder Anführungszeichen enthalten. \n Bitte "
      "benennen Sie die Datei oder ihre Ordner um: \n"}}};

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_COPYAPP;
    d.language = language;
    d.caption = t.caption;
    // The order here is the order on the dialog. WS_GROUP on the first radio button opens the
    // group, which DDX_Radio then numbers from 0: the user's choice is 0, TEMP is 1. Another radio
    // button placed between them would shift these numbers and the test in BuildCopyAppCommand.
    d.items = {
        Group(IDC_STATIC, t.sourceGroup,
              {Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_COPYAPP_SUBFOLDER), 140), t.subfolder),
               Beside(MakeDialogItem(ControlKind::PushButton, IDC_COPYAPP_CREATE, t.create)),
               Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_COPYAPP_SOURCE, CString(), ES_READONLY), 140),
                        t.source),
               Beside(MakeDialogItem(ControlKind::PushButton, IDC_COPYAPP_SOURCE_BROWSE, "...")),
               MakeDialogItem(ControlKind::PushButton, IDC_COPYAPP_EXPLORER, t.explorer)}),
        MakeDialogItem(ControlKind::Static, IDC_STATIC, t.program),
        Sized(MakeDialogItem(ControlKind::Edit, IDC_COPYAPP_PROGRAM, CString(), ES_READONLY), 220),
        Beside(MakeDialogItem(ControlKind::PushButton, IDC_COPYAPP_PROGRAM_BROWSE, "...")),
        Group(IDC_STATIC, t.destination,
              {MakeDialogItem(ControlKind::RadioButton, IDC_COPYAPP_DST_USER, t.user, WS_GROUP),
               MakeDialogItem(ControlKind::RadioButton, IDC_COPYAPP_DST_TEMP, t.temp)}),
        [&] {
            zumo::DialogItem text =
                Labelled(Sized(MakeDialogItem(ControlKind::Edit, IDC_COPYAPP_BUTTONTEXT), 160), t.buttonText);
            text.style |= WS_GROUP; // ends the radio group
            return text;
        }(),
    };
    d.buttons = OkCancel(language);
    return d;
}

// Looks for a space, a tab or a double quote. An empty path gives false, so callers for whom empty
// matters test that themselves.
bool HasBlankOrQuote(const CString& path)
{
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == u' ' || path[i] == u'\t' || path[i] == u'"')
            return true;
    return false;
}

// Works on a copy because the replacement changes its argument in place. Blanks in the root folder
// vanish with it: with the root D:\My Menu, a program in D:\My Menu\Setup\app passes
// HasBlankOrQuote, while one in D:\My Menu\Setup\my app does not.
CString ProjectForm(const CString& path)
{
    CString text(path);
    ReplaceRootWithCurrentDir(AppState(), text);
    return text;
}

} // namespace

void RegisterCopyAppDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
    // The initializer of a local static runs once, so the strings are added a single time although
    // each dialog object calls this function.
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, kEnglish.strings);
        zumo::StringTable::Add(LANG_GERMAN, kGerman.strings);
        return true;
    }();
    (void)registered;
}

// The button text starts with a default in the menu's language; the first exchange shows it and
// the user may overwrite it.
CCopyAppDlg::CCopyAppDlg(CWnd* parent)
    : CDialogEx(IDD_COPYAPP, parent), m_strButtonText(AppState().SelectsGerman() ? "Dateien kopieren" : "Copy files")
{
    RegisterCopyAppDialog();
    MapCommand(IDC_COPYAPP_CREATE, BN_CLICKED, [this] { OnCreateSubfolder(); });
    MapCommand(IDC_COPYAPP_SOURCE_BROWSE, BN_CLICKED, [this] { OnBrowseSource(); });
    MapCommand(IDC_COPYAPP_EXPLORER, BN_CLICKED, [this] { OnExplorer(); });
    MapCommand(IDC_COPYAPP_PROGRAM_BROWSE, BN_CLICKED, [this] { OnBrowseProgram(); });
}

// Overwrites the members with the contents of the controls, so a handler must call it before it
// assigns new values. Without a window the members stay as the caller set them.
void CCopyAppDlg::Read()
{
    if (GetSafeHwnd())
        UpdateData(TRUE);
}

void CCopyAppDlg::Refresh()
{
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

BOOL CCopyAppDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // Without a Setup folder there is nothing to browse. OnCreateSubfolder enables the button
    // again once it has created a folder there.
    if (!FileExists(AppState().GetSetupFolder()))
        if (CWnd* browse = GetDlgItem(IDC_COPYAPP_SOURCE_BROWSE))
            browse->EnableWindow(FALSE);
    return TRUE;
}

void CCopyAppDlg::OnCreateSubfolder()
{
    Read();
    if (m_strSubfolder.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_FOLDER_NAME_MISSING));
        return;
    }
    // The name is cleaned in a copy: the folder gets the valid name, while the subfolder edit
    // keeps what was typed.
    CString name(m_strSubfolder);
    MakeValidFileName(name);
    const CString folder = AppState().GetSetupFolder() + "\\" + name;
    // "." and ".." would name the Setup folder or the project itself.
    CString dots(name);
    dots.Remove(u'.');
    // A name made of dots alone, or one left empty by the cleaning, is refused before the disk is
    // touched: ".." becomes empty, while "v1.2" becomes "v12" and goes on to CreateFolderPath.
    if (dots.IsEmpty() || !CreateFolderPath(folder)) {
        AfxMessageBox(LoadString(IDS_FOLDER_NOT_CREATED));
        return;
    }
    m_strSourceFolder = folder;
    Refresh();
    if (CWnd* browse = GetSafeHwnd() ? GetDlgItem(IDC_COPYAPP_SOURCE_BROWSE) : nullptr)
        browse->EnableWindow(TRUE);
}

void CCopyAppDlg::OnBrowseSource()
{
    const CString setup = AppState().GetSetupFolder();
    CString folder;
    if (!BrowseForFolder(this, setup, LoadString(IDS_SELECT_SOURCE), folder))
        return;
    // The prefix is the part of the folder that matches Setup, negative if it lies elsewhere; one
    // more character is the separator. For D:\P\Setup the prefix is 10: D:\P\Setup\app has 14
    // characters, more than 11, and Mid(11) gives "app". Setup itself, with 10 characters, is
    // refused.
    const int prefix = zumo::path::FolderPrefixLength(folder, setup);
    if (prefix < 0 || folder.GetLength() <= prefix + 1) {
        AfxMessageBox(LoadString(IDS_SOURCE_OUTSIDE) + zumo::path::ToSlashes(setup));
        return;
    }
    // Keeps the other entries the user has made, such as the button text. It has to run before the
    // two assignments, which it would otherwise undo with the old contents of the edits.
    Read();
    m_strSubfolder = folder.Mid(prefix + 1);
    m_strSourceFolder = folder;
    Refresh();
}

void CCopyAppDlg::OnExplorer()
{
    Read();
    if (m_strSourceFolder.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_NO_SOURCE));
        return;
    }
    // The verb "explore" opens the source folder itself in Windows Explorer.
    ShellExecuteW(GetSafeHwnd(), CString("explore"), m_strSourceFolder, CString(), m_strSourceFolder, SW_SHOWNORMAL);
}

void CCopyAppDlg::OnBrowseProgram()
{
    Read();
    if (m_strSourceFolder.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_NO_SOURCE));
        return;
    }
    CFileDialog dialog(TRUE, u"exe", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"Executable Files (exe)|*.exe||",
                       this);
    // Only a pointer into the member's buffer is stored, so m_strSourceFolder must not change
    // until DoModal has returned.
    dialog.m_ofn.lpstrInitialDir = m_strSourceFolder.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!zumo::path::IsInsideFolder(path, m_strSourceFolder)) {
        AfxMessageBox(LoadString(IDS_PROGRAM_OUTSIDE) + zumo::path::ToSlashes(m_strSourceFolder));
        return;
    }
    // Tests the form that will stand in the command line, not the full path, so a blank in the
    // project's root folder does no harm.
    if (HasBlankOrQuote(ProjectForm(path))) {
        AfxMessageBox(LoadString(IDS_PROGRAM_BLANK) + zumo::path::ToSlashes(path));
        return;
    }
    // The member keeps the full path; the root is replaced only when the link is built.
    m_strProgram = path;
    Refresh();
}

// Closes the dialog itself once a source folder is set. A program is optional: without one, the
// command has no "/RUN=".
void CCopyAppDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_strSourceFolder.IsEmpty()) {
        AfxMessageBox(LoadString(IDS_OK_NO_SOURCE));
        return;
    }
    EndDialog(IDOK);
}

void CCopyAppDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_COPYAPP_SUBFOLDER, m_strSubfolder);
    DDX_Text(dx, IDC_COPYAPP_SOURCE, m_strSourceFolder);
    DDX_Text(dx, IDC_COPYAPP_PROGRAM, m_strProgram);
    DDX_Radio(dx, IDC_COPYAPP_DST_USER, m_nDestination);
    DDX_Text(dx, IDC_COPYAPP_BUTTONTEXT, m_strButtonText);
    // The two texts the user can type lose their record separators on the way in, so that they
    // cannot split a record they are stored in. Nothing is changed when the controls are being
    // filled.
    if (dx->m_bSaveAndValidate) {
        RemoveRecordSeparators(m_strSubfolder);
        RemoveRecordSeparators(m_strButtonText);
    }
}

void BuildCopyAppCommand(const CCopyAppDlg& dialog, CLink& link)
{
    // Only 1 selects TEMP; every other value, also the -1 of a group without a selection, leaves
    // the choice to the user.
    const CString destination = dialog.m_nDestination == 1 ? CString("%TMP%") : CString("%USER%");
    CString source = ProjectForm(dialog.m_strSourceFolder);
    source.Remove(u'"');
    CString parameters;
    // The source is quoted because it may hold blanks. The blank at the end separates a following
    // "/RUN=" from "/ID=0".
    parameters.Format("/SRC=\"%s\" /DST=%s /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=0 ", source, destination);
    const CString program = ProjectForm(dialog.m_strProgram);
    // The members are public and can be set without OnBrowseProgram, so the rule is tested again
    // here. A program that breaks it is left out without a message, and the link still copies the
    // folder.
    if (!program.IsEmpty() && !HasBlankOrQuote(program))
        parameters.AppendFormat("/RUN=%s ", program);
    // Clears what the link held before, so it must come ahead of the assignments below.
    link.Reset();
    link.SetTextAndTooltip(dialog.m_strButtonText, dialog.m_strButtonText);
    link.m_strExeFile = "JOSTAL";
    link.SetFunction(LINK_STARTEXE);
    link.m_strParamFile = parameters;
    link.m_strOption = "COPYAPP";
}
