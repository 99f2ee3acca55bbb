/*
 * Collects, page by page, what is needed to turn a chosen file into a link. All pages hold a
 * reference to one CLinkWizard; they keep control values in their own members and pass them on in
 * OnKillActive or, on the error page, through Store. Next and Back return the dialog id of the
 * page to show, or -1 to stay. A program's parameters page leads straight to the finish page,
 * while the viewer page leads to error handling, by way of the own-viewer page if that viewer was
 * picked. Templates must be registered before a page window is created from them.
 */
#include "CLinkWizardPages.h"

#include "CLinkWizard.h"
#include "LinkEditorStrings.h"
#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/StringTable.h"

#include "foundation/PathHelpers.h"

namespace {

using propdlg::Beside;
using propdlg::Group;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Both language tables fill this struct by position, so a field added or moved here has to be
// added or moved at the same place in kEnglish and kGerman. Most neighbours are plain strings, and
// a swap would compile and only show up as wrong labels.
struct Texts {
    const char* fileCaption;
    const char* fileLabel;
    const char* paramCaption;
    const char* paramLabel;
    const char* viewerCaption;
    const char* modes[3];
    const char* viewers[4];
    const char* userCaption;
    const char* userLabel;
    const char* msgCaption;
    const char* errorModes[4];
    const char* errorFile;
    const char* errorProgram;
    const char* finishCaption;
    const char* function;
    const char* document;
    const char* program;
    const char* parameter;
    const char* error;
};

const Texts kEnglish{
    "Link Wizard \u2013 choose file to link",
    "Enter the file that is to be linked:",
    "Run-time Parameters for program (exe)",
    "Run-time parameter",
    "Program (Viewer, player, reader, editor) for opening the file",
    {"Open the file exclusively with the associated program (* 1)",
     "Open the file first with the associated program, if not possible, open with the viewer selected from below ",
     "Open the file exclusively with the viewer selected from below"},
    {"Open file with the HTML viewer", "Open file with the RTF viewer",
     "Open file with the \"Microsoft Internet Explorer\" (browser) ", "Open file with an own viewer"},
    "Use own viewer / reader / player / editor",
    "Enter the viewer program (exe-file):",
    "Error handling",
    {"Do not issue error message", "Issue a default message of the Vandora (not very helpful for your user)",
     "Issue an error message",
     "Start an executable program (.exe), for example, a setup file for a suitable viewer / reader"},
    "Message file:",
    "Program:",
    "Link successfully created",
    "Function:",
    "Document:",
    "Program:",
    "Parameter:",
    "Error handling:"};

const Texts kGerman{
    "Link-Assistent \u2013 zu verlinkende Datei wählen",
    "Geben Sie die Datei an, die verlinkt werden soll:",
    "Laufzeit-Parameter für das Programm (exe)",
    "Laufzeit-Parameter",
    "Programm (Viewer, Player, Reader, Editor) zum Öffnen der Datei",
    {"Die Datei ausschließlich mit dem assoziierten Programm öffnen (* 1)",
     "Die Datei zuerst mit dem assoziierten Programm öffnen, wenn nicht möglich, mit dem unten gewählten Viewer ",
     "Die Datei ausschließlich mit dem unten gewählten Viewer öffnen"},
    {"Datei mit dem HTML-Viewer öffnen", "Datei mit dem RTF-Viewer öffnen",
     "Datei mit dem \"Microsoft Internet Explorer\" (Browser) öffnen ", "Datei mit einem eigenen Viewer öffnen"},
    "Eigenen Viewer / Reader / Player / Editor verwenden",
    "Geben Sie das Viewer-Programm an (exe-Datei):",
    "Fehlerbehandlung",
    {"Keine Fehlermeldung ausgeben", "Eine Standardmeldung der Vandora ausgeben (für Ihre Benutzer wenig hilfreich)",
     "Eine Fehlermeldung ausgeben",
     "Ein ausführbares Programm (.exe) starten, z. B. ein Setup für einen passenden Viewer / Reader"},
    "Meldungsdatei:",
    "Programm:",
    "Link erfolgreich erstellt",
    "Funktion:",
    "Dokument:",
    "Programm:",
    "Parameter:",
    "Fehlerbehandlung:"};

// WS_GROUP on the first button starts a new radio group. DDX_Radio counts buttons from there to
// get the selected index, so exactly one button per group may pass first = true.
DialogItem Radio(int id, const char* text, bool first)
{
    return MakeDialogItem(ControlKind::RadioButton, id, text, first ? WS_GROUP : 0);
}

DialogItem PathEdit(int id)
{
    return Sized(MakeDialogItem(ControlKind::Edit, id), 240);
}

DialogItem Browse(int id)
{
    return Beside(MakeDialogItem(ControlKind::PushButton, id, "..."));
}

// The finish page only displays its values, hence ES_READONLY: the text can be selected and copied
// but not edited.
DialogItem ShownField(int id, const char* label)
{
    return propdlg::Labelled(Sized(MakeDialogItem(ControlKind::Edit, id, CString(), ES_READONLY), 240), label);
}

DialogTemplate DescribeFile(WORD language, const Texts& t)
{
    return pagedlg::Describe(CLinkWizardFile::IDD, language, t.fileCaption,
                             {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.fileLabel),
                              PathEdit(CLinkWizardFile::kPath), Browse(CLinkWizardFile::kBrowse)});
}

DialogTemplate DescribeExeParam(WORD language, const Texts& t)
{
    return pagedlg::Describe(CLinkWizardExeParam::IDD, language, t.paramCaption,
                             {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.paramLabel),
                              PathEdit(CLinkWizardExeParam::kParameter), Browse(CLinkWizardExeParam::kBrowse)});
}

// Puts two radio groups into one item list. The order of the items, not their ids, gives the index
// that DDX_Radio delivers: kViewerIds is {1098, 1111, 1099, 1100}, so button 1111 is viewer 1 and
// button 1100 is viewer 3, the own viewer that OnWizardNext tests for.
DialogTemplate DescribeViewer(WORD language, const Texts& t)
{
    std::vector<DialogItem> modes;
    for (int i = 0; i < 3; ++i)
        modes.push_back(Radio(CLinkWizardViewer::kModeIds[i], t.modes[i], i == 0));
    std::vector<DialogItem> viewers;
    for (int i = 0; i < 4; ++i)
        viewers.push_back(Radio(CLinkWizardViewer::kViewerIds[i], t.viewers[i], i == 0));
    modes.insert(modes.end(), viewers.begin(), viewers.end());
    return pagedlg::Describe(CLinkWizardViewer::IDD, language, t.viewerCaption, std::move(modes));
}

DialogTemplate DescribeUserViewer(WORD language, const Texts& t)
{
    // Control ids need to be unique only within a page. 1021 is the program field here, the
    // parameter field on the parameters page and the message file field on the error page.
    return pagedlg::Describe(CLinkWizardUserViewer::IDD, language, t.userCaption,
                             {MakeDialogItem(ControlKind::Static, IDC_STATIC, t.userLabel),
                              PathEdit(CLinkWizardUserViewer::kProgram), Browse(CLinkWizardUserViewer::kBrowse)});
}

DialogTemplate DescribeMsg(WORD language, const Texts& t)
{
    std::vector<DialogItem> items;
    // The position in kModeIds is the mode number used by EnableControls and Store. The ids are
    // not ascending: 1023 is mode 1 and 1022 is mode 2, so sorting the array would swap the
    // meaning of the two buttons.
    for (int i = 0; i < 4; ++i)
        items.push_back(Radio(CLinkWizardMsg::kModeIds[i], t.errorModes[i], i == 0));
    items.push_back(propdlg::Labelled(PathEdit(CLinkWizardMsg::kFile), t.errorFile));
    items.push_back(Browse(CLinkWizardMsg::kBrowseFile));
    items.push_back(propdlg::Labelled(PathEdit(CLinkWizardMsg::kProgram), t.errorProgram));
    items.push_back(Browse(CLinkWizardMsg::kBrowseProgram));
    return pagedlg::Describe(CLinkWizardMsg::IDD, language, t.msgCaption, std::move(items));
}

DialogTemplate DescribeFinish(WORD language, const Texts& t)
{
    return pagedlg::Describe(
        CLinkWizardFinish::IDD, language, t.finishCaption,
        {ShownField(CLinkWizardFinish::kFunction, t.function), ShownField(CLinkWizardFinish::kDocument, t.document),
         ShownField(CLinkWizardFinish::kProgram, t.program), ShownField(CLinkWizardFinish::kParameter, t.parameter),
         ShownField(CLinkWizardFinish::kError, t.error)});
}

// A missing control is skipped without a message, so callers can pass an id without testing for it
// first.
void EnableItem(CWnd& page, int id, bool enable)
{
    if (CWnd* control = page.GetDlgItem(id))
        control->EnableWindow(enable);
}

} // namespace

void RegisterLinkWizardPages()
{
    // The initialiser of a local static runs once, even with several callers, so the twelve
    // templates (six pages in two languages) are registered a single time however often a wizard
    // is built.
    static const bool registered = [] {
        for (const auto& [language, texts] : {std::pair{LANG_ENGLISH, &kEnglish}, std::pair{LANG_GERMAN, &kGerman}}) {
            DialogTemplate::Register(DescribeFile(language, *texts));
            DialogTemplate::Register(DescribeExeParam(language, *texts));
            DialogTemplate::Register(DescribeViewer(language, *texts));
            DialogTemplate::Register(DescribeUserViewer(language, *texts));
            DialogTemplate::Register(DescribeMsg(language, *texts));
            DialogTemplate::Register(DescribeFinish(language, *texts));
        }
        return true;
    }();
    (void)registered;
}

// File page.

CLinkWizardFile::CLinkWizardFile(CLinkWizard& wizard) : CPropertyPage(IDD), m_wizard(wizard)
{
    // Of the page constructors only this one registers the templates. Code that creates another
    // page without a file page has to call RegisterLinkWizardPages itself before the window is
    // made.
    RegisterLinkWizardPages();
    MapCommand(kBrowse, BN_CLICKED, [this] { OnBrowse(); });
}

BOOL CLinkWizardFile::OnSetActive()
{
    // Nothing comes before this page, so Back is left disabled.
    m_wizard.SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CLinkWizardFile::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kPath, m_strPath);
}

void CLinkWizardFile::OnBrowse()
{
    if (!UpdateData(TRUE))
        return;
    // A filter is a list of text|pattern pairs closed by "||". In list box mode only the EXE type
    // narrows the pattern; for other types the dialog still offers everything, and the extension
    // is checked after the choice.
    CString filter("All Files (*)|*.*||");
    if (m_wizard.m_bListboxMode)
        filter = m_wizard.m_strRequiredExt == "EXE" ? CString("Executable Files (exe)|*.exe||")
                                                    : CString("Document Files (*)|*.*||");
    const CString& start = m_wizard.m_bRestrict ? m_wizard.m_strRestrictFolder : m_wizard.m_strStartFolder;
    CString path;
    if (!CLinkWizard::ChooseExistingFile(this, filter, start, path))
        return;
    // At most one message appears: a file outside the folder is reported as such and its type is
    // not looked at. In both cases the path is emptied and execution goes on, so a refused choice
    // also clears what was in the field before.
    if (m_wizard.m_bRestrict && !zumo::path::IsInsideFolder(path, m_wizard.m_strRestrictFolder)) {
        CString text;
        text.Format(LoadString(IDS_WIZARD_ONLY_FOLDER), m_wizard.m_strRestrictFolder);
        AfxMessageBox(text);
        path.Empty();
    } else if (m_wizard.m_bListboxMode && !HasFileExtension(path, m_wizard.m_strRequiredExt)) {
        CString text;
        text.Format(LoadString(IDS_WIZARD_ONLY_TYPE), m_wizard.m_strRequiredExt);
        AfxMessageBox(text);
        path.Empty();
    }
    m_strPath = path;
    // Makes the viewer page work out its preset again on its next activation, since the preset
    // depends on the file name and kind.
    m_wizard.m_bViewerInitialised = 0;
    UpdateData(FALSE);
}

// Stores the bare file name and the kind derived from it in the wizard before asking for the next
// page. Both are needed later: the viewer page takes its preset from them, and the finish page
// finds its way back by the kind.
LRESULT CLinkWizardFile::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    m_strPath.Trim();
    if (m_strPath.IsEmpty()) {
        ShowLinkEditorMessage(IDS_WIZARD_NO_FILE);
        return -1;
    }
    GetFileNamePart(m_strPath, m_wizard.m_strFileName);
    m_wizard.m_kind = CLinkWizard::KindOfFile(m_wizard.m_strFileName);
    return CLinkWizard::PageAfterFile(m_wizard.m_kind);
}

BOOL CLinkWizardFile::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Catches paths that were typed instead of browsed. An unchanged path leaves the flag alone,
    // so going back to this page and forward again keeps the viewer choices. The comparison has to
    // come before m_strChosenFile is overwritten, or it would never see a difference.
    if (m_wizard.m_strChosenFile != m_strPath)
        m_wizard.m_bViewerInitialised = 0;
    m_wizard.m_strChosenFile = m_strPath;
    return TRUE;
}

// Run-time parameters page.

CLinkWizardExeParam::CLinkWizardExeParam(CLinkWizard& wizard) : CPropertyPage(IDD), m_wizard(wizard)
{
    MapCommand(kBrowse, BN_CLICKED, [this] {
        if (!UpdateData(TRUE))
            return;
        CString path;
        if (!CLinkWizard::ChooseExistingFile(this, CString("Document Files (*)|*.*||"), m_wizard.m_strStartFolder,
                                             path))
            return;
        // Replaces the whole parameter text, not just a part of it. The path goes into angle
        // brackets with a blank behind, so C:\docs\a.pdf becomes "<C:\docs\a.pdf> " and further
        // parameters can be typed after it.
        m_strParameter = CString("<") + path + "> ";
        UpdateData(FALSE);
    });
}

BOOL CLinkWizardExeParam::OnSetActive()
{
    m_wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CLinkWizardExeParam::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kParameter, m_strParameter);
}

// The parameter is optional, so there is no check and no -1 here; the text reaches the wizard in
// OnKillActive. The error handling page is passed over, and CLinkWizardFinish::OnWizardBack
// returns here for a program accordingly.
LRESULT CLinkWizardExeParam::OnWizardNext()
{
    return CLinkWizardFinish::IDD;
}

LRESULT CLinkWizardExeParam::OnWizardBack()
{
    return CLinkWizardFile::IDD;
}

BOOL CLinkWizardExeParam::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    m_wizard.m_strParameter = m_strParameter;
    return TRUE;
}

// Viewer page.

CLinkWizardViewer::CLinkWizardViewer(CLinkWizard& wizard) : CPropertyPage(IDD), m_wizard(wizard)
{
    // Only the mode buttons need a handler, because the mode decides which viewer buttons are
    // enabled. A click on a viewer button is picked up by the next UpdateData(TRUE).
    for (int id : kModeIds)
        MapCommand(id, BN_CLICKED, [this] { OnModeChanged(); });
}

BOOL CLinkWizardViewer::OnSetActive()
{
    m_wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL result = CPropertyPage::OnSetActive();
    // Applies the preset once per chosen file. The file page resets the flag when the file
    // changes; without this test, each return to the page would overwrite the user's selection.
    // The base call above has already run, so the new values need their own UpdateData(FALSE).
    if (!m_wizard.m_bViewerInitialised) {
        m_wizard.m_bViewerInitialised = 1;
        CLinkWizard::ViewerPreset(m_wizard.m_strFileName, m_wizard.m_kind, m_nMode, m_nViewer);
        UpdateData(FALSE);
        bool enabled[4];
        CLinkWizard::ViewerRadios(m_nMode, m_wizard.m_kind, false, m_nViewer, enabled);
        EnableViewers(enabled);
    }
    return result;
}

void CLinkWizardViewer::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, kModeIds[0], m_nMode);
    DDX_Radio(dx, kViewerIds[0], m_nViewer);
}

// The controls are read first so that ViewerRadios gets the mode just clicked. Its outcome is then
// written back to the buttons before their enabled state is set.
void CLinkWizardViewer::OnModeChanged()
{
    if (!UpdateData(TRUE))
        return;
    bool enabled[4];
    CLinkWizard::ViewerRadios(m_nMode, m_wizard.m_kind, true, m_nViewer, enabled);
    UpdateData(FALSE);
    EnableViewers(enabled);
}

void CLinkWizardViewer::EnableViewers(const bool enabled[4])
{
    for (int i = 0; i < 4; ++i)
        EnableItem(*this, kViewerIds[i], enabled[i]);
}

LRESULT CLinkWizardViewer::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // Viewer 3 counts only if the mode uses a viewer at all. With mode 0 (associated program only)
    // and viewer 3 still selected, own is false and the error page comes next. The flag is kept in
    // the wizard so that Back on the error page takes the same route.
    const bool own = m_nMode != 0 && m_nViewer == 3;
    m_wizard.m_bOwnViewerChosen = own ? 1 : 0;
    return own ? CLinkWizardUserViewer::IDD : CLinkWizardMsg::IDD;
}

LRESULT CLinkWizardViewer::OnWizardBack()
{
    return CLinkWizardFile::IDD;
}

BOOL CLinkWizardViewer::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // The wizard's copies are written only after the base class has agreed to leave the page; a
    // refusal keeps the earlier values.
    m_wizard.m_nViewerMode = m_nMode;
    m_wizard.m_nViewer = m_nViewer;
    return TRUE;
}

// Own viewer page.

CLinkWizardUserViewer::CLinkWizardUserViewer(CLinkWizard& wizard) : CPropertyPage(IDD), m_wizard(wizard)
{
    // The current text is read first because m_strProgram is also the variable the chosen path is
    // returned in. The field is refreshed only after a successful choice.
    MapCommand(kBrowse, BN_CLICKED, [this] {
        if (!UpdateData(TRUE))
            return;
        if (CLinkWizard::ChooseExistingFile(this, CString("Exe Files (*.exe)|*.exe||"), m_wizard.m_strStartFolder,
                                            m_strProgram))
            UpdateData(FALSE);
    });
}

BOOL CLinkWizardUserViewer::OnSetActive()
{
    m_wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CLinkWizardUserViewer::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kProgram, m_strProgram);
}

LRESULT CLinkWizardUserViewer::OnWizardNext()
{
    // This page is reached only if an own viewer was selected, so an empty program would leave
    // that choice without a viewer. Returning -1 keeps the user on the page.
    if (!UpdateData(TRUE))
        return -1;
    if (m_strProgram.IsEmpty()) {
        // This text exists in German only.
        AfxMessageBox(CString("Bitte zuerst ein Programm als Viewer auswählen"));
        return -1;
    }
    return CLinkWizardMsg::IDD;
}

LRESULT CLinkWizardUserViewer::OnWizardBack()
{
    return CLinkWizardViewer::IDD;
}

BOOL CLinkWizardUserViewer::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    m_wizard.m_strOwnViewer = m_strProgram;
    return TRUE;
}

// Error handling page.

CLinkWizardMsg::CLinkWizardMsg(CLinkWizard& wizard) : CPropertyPage(IDD), m_wizard(wizard)
{
    for (int id : kModeIds)
        MapCommand(id, BN_CLICKED, [this] { OnModeChanged(); });
    MapCommand(kBrowseFile, BN_CLICKED, [this] {
        if (!UpdateData(TRUE))
            return;
        if (CLinkWizard::ChooseExistingFile(
                this, CString("Text Files (*.txt)|*.txt|Html Files (*.html)|*.html|Htm Files (*.htm)|*.htm||"),
                m_wizard.m_strStartFolder, m_strFile))
            UpdateData(FALSE);
    });
    MapCommand(kBrowseProgram, BN_CLICKED, [this] {
        if (!UpdateData(TRUE))
            return;
        if (CLinkWizard::ChooseExistingFile(this, CString("Exe Files (*.exe)|*.exe||"), m_wizard.m_strStartFolder,
                                            m_strProgram))
            UpdateData(FALSE);
    });
}

BOOL CLinkWizardMsg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    EnableControls();
    return TRUE;
}

BOOL CLinkWizardMsg::OnSetActive()
{
    m_wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const BOOL result = CPropertyPage::OnSetActive();
    EnableControls();
    return result;
}

void CLinkWizardMsg::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    DDX_Radio(dx, kModeIds[0], m_nMode);
    DDX_Text(dx, kFile, m_strFile);
    DDX_Text(dx, kProgram, m_strProgram);
}

void CLinkWizardMsg::OnModeChanged()
{
    if (!UpdateData(TRUE))
        return;
    // Mode 0 needs neither field, and mode 1 stands for the default message, marked by "%INTERN%"
    // in place of a file name. Modes 2 and 3 leave both texts as they are.
    if (m_nMode == 0) {
        m_strFile.Empty();
        m_strProgram.Empty();
    } else if (m_nMode == 1) {
        m_strFile = "%INTERN%";
        m_strProgram.Empty();
    }
    UpdateData(FALSE);
    EnableControls();
}

// Each path field is usable together with its browse button in exactly one mode: the message file
// in mode 2, the program in mode 3. In modes 0 and 1 all four controls are disabled.
void CLinkWizardMsg::EnableControls()
{
    EnableItem(*this, kFile, m_nMode == 2);
    EnableItem(*this, kBrowseFile, m_nMode == 2);
    EnableItem(*this, kProgram, m_nMode == 3);
    EnableItem(*this, kBrowseProgram, m_nMode == 3);
}

bool CLinkWizardMsg::Store(bool check)
{
    // The values are built from the mode, not copied from the fields. The page starts in mode 1
    // with an empty m_strFile, and "%INTERN%" must be stored even if no mode button was ever
    // clicked. Whatever the mode does not use stays empty.
    CString file;
    CString program;
    switch (m_nMode) {
    case 1:
        file = "%INTERN%";
        break;
    case 2:
        if (check && m_strFile.IsEmpty()) {
            ShowLinkEditorMessage(IDS_WIZARD_NO_ERROR_FILE);
            return false;
        }
        file = m_strFile;
        break;
    case 3:
        if (check && m_strProgram.IsEmpty()) {
            ShowLinkEditorMessage(IDS_WIZARD_NO_ERROR_PROGRAM);
            return false;
        }
        program = m_strProgram;
        break;
    default:
        break;
    }
    // Reached only when the checks have passed, so a failed check leaves all three wizard fields
    // as they were.
    m_wizard.m_nErrorMode = m_nMode;
    m_wizard.m_strErrorFile = file;
    m_wizard.m_strErrorProgram = program;
    return true;
}

LRESULT CLinkWizardMsg::OnWizardNext()
{
    if (!UpdateData(TRUE) || !Store(true))
        return -1;
    return CLinkWizardFinish::IDD;
}

LRESULT CLinkWizardMsg::OnWizardBack()
{
    // Going back must be possible with an incomplete page, so the input is stored without checks.
    // If the controls cannot be read, storing is skipped but the page is still left.
    if (UpdateData(TRUE))
        Store(false);
    return m_wizard.m_bOwnViewerChosen ? CLinkWizardUserViewer::IDD : CLinkWizardViewer::IDD;
}

// Finish page.

CLinkWizardFinish::CLinkWizardFinish(CLinkWizard& wizard) : CPropertyPage(IDD), m_wizard(wizard) {}

BOOL CLinkWizardFinish::OnSetActive()
{
    m_wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    // Has to run before the controls are filled, since DoDataExchange shows the wizard's
    // m_strResult fields. It runs on each activation, so changes made after going back appear
    // here.
    m_wizard.ComposeResult();
    CPropertyPage::OnSetActive();
    UpdateData(FALSE);
    return TRUE;
}

void CLinkWizardFinish::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // The exchange goes one way, from the wizard to the controls. Reading back is skipped so that
    // the displayed text can never overwrite the composed result.
    if (dx->m_bSaveAndValidate)
        return;
    DDX_Text(dx, kFunction, m_wizard.m_strResultFunction);
    DDX_Text(dx, kDocument, m_wizard.m_strResultDocument);
    DDX_Text(dx, kProgram, m_wizard.m_strResultProgram);
    DDX_Text(dx, kParameter, m_wizard.m_strResultParameter);
    DDX_Text(dx, kError, m_wizard.m_strResultError);
}

LRESULT CLinkWizardFinish::OnWizardBack()
{
    // Goes back to the page that precedes this one for the kind of file: batch files and
    // installers have no page between the file and the finish, programs have the parameters page,
    // and everything else comes from error handling.
    switch (m_wizard.m_kind) {
    case CLinkWizard::KIND_BATCH:
    case CLinkWizard::KIND_INSTALLER:
        return CLinkWizardFile::IDD;
    case CLinkWizard::KIND_PROGRAM:
        return CLinkWizardExeParam::IDD;
    default:
        return CLinkWizardMsg::IDD;
    }
}
