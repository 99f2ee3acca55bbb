/*
 * Edits the function of a link and its document, program, parameter, folder and error values.
 * Those values live in the property sheet: the data exchange binds the edits straight to its
 * members, while the page keeps a link of its own and a flag telling whether a function is chosen.
 * Handlers read the controls into the sheet, change it, then write it back, so typed text
 * survives. A browsed path is picked, checked for its field and converted to its stored form
 * before it reaches the sheet. The function combo is outside the exchange and is kept in step by
 * OnFunctionChanged and SelectFunction.
 */
#include "CButPage_Link.h"

#include "CButtonPropertySheet.h"
#include "CEmailDlg.h"
#include "CLinkWizard.h"
#include "CMessageboxDlg.h"
#include "DialogLanguages.h"
#include "LinkEditorStrings.h"
#include "PropertyDialogHelpers.h"

#include "velmora/deploy/BrowseForFolder.h"
#include "velmora/deploy/CFileSelectDlg.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/StringTable.h"

namespace {

using propdlg::Beside;
using propdlg::Group;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Stands between an archive's path and the name of the entry inside it. Kept in lower case because
// it is searched for in lower-cased paths.
constexpr const char* kArchiveMarker = ".zumoar?";

// The language constants fill this by position, so the order here and in both of them must agree.
struct Texts {
    const char* caption;
    const char* function;
    const char* document;
    const char* program;
    const char* parameter;
    const char* folder;
    const char* error;
    const char* wizardGroup;
    const char* wizardText;
    const char* wizardButton;
    const char* reset;
};

const Texts kEnglish{"Link properties",
                     "Function",
                     "Document:",
                     "Program:",
                     "Parameter:",
                     "Folder:",
                     "Error handling:",
                     "Assistant/Wizard",
                     "The link assistant (Wizard) will guide you through the process of creating a link.",
                     "Link Wizard ...",
                     "Reset Link Settings"};
const Texts kGerman{"Link-Eigenschaften",
                    "Funktion",
                    "Dokument:",
                    "Programm:",
                    "Parameter:",
                    "Ordner:",
                    "Fehlerbehandlung:",
                    "Assistent/Wizard",
                    "Der Link-Assistent (Wizard) führt Sie durch die Erstellung eines Links.",
                    "Link-Assistent ...",
                    "Link-Einstellungen zurücksetzen"};

DialogItem FieldRow(int edit, int /*browse*/, const char* label)
{
    return Labelled(Sized(MakeDialogItem(ControlKind::Edit, edit), 220), label);
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CButPage_Link::IDD;
    d.language = language;
    d.caption = t.caption;
    // The properties button and the kind label start without text; ShowKindMode and ShowLinkMode
    // set it from the sheet.
    d.items = {
        Labelled(Sized(MakeDialogItem(ControlKind::ComboBox, CButPage_Link::kFunction), 250), t.function),
        FieldRow(CButPage_Link::kDocument, CButPage_Link::kBrowseDocument, t.document),
        Beside(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kBrowseDocument, "...")),
        FieldRow(CButPage_Link::kProgram, CButPage_Link::kBrowseProgram, t.program),
        Beside(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kBrowseProgram, "...")),
        FieldRow(CButPage_Link::kParameter, CButPage_Link::kBrowseParameter, t.parameter),
        Beside(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kBrowseParameter, "...")),
        FieldRow(CButPage_Link::kFolder, CButPage_Link::kBrowseFolder, t.folder),
        Beside(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kBrowseFolder, "...")),
        FieldRow(CButPage_Link::kError, CButPage_Link::kBrowseError, t.error),
        Beside(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kBrowseError, "...")),
        Group(CButPage_Link::kWizardGroup, t.wizardGroup,
              {Sized(MakeDialogItem(ControlKind::Static, CButPage_Link::kWizardText, t.wizardText), 250, 16),
               MakeDialogItem(ControlKind::PushButton, CButPage_Link::kWizard, t.wizardButton),
               Beside(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kProperties, "")),
               Beside(Sized(MakeDialogItem(ControlKind::Static, CButPage_Link::kKindLabel, ""), 100))}),
        MakeDialogItem(ControlKind::PushButton, CButPage_Link::kReset, t.reset),
    };
    return d;
}

// The error edit is left out on purpose of EnableFields, which walks this list: an error file can
// be set without a function. Code that locks the whole page must therefore disable kError
// separately.
constexpr int kEdits[] = {CButPage_Link::kDocument, CButPage_Link::kProgram, CButPage_Link::kParameter,
                          CButPage_Link::kFolder};
constexpr int kBrowsers[] = {CButPage_Link::kBrowseDocument, CButPage_Link::kBrowseProgram,
                             CButPage_Link::kBrowseParameter, CButPage_Link::kBrowseFolder,
                             CButPage_Link::kBrowseError};

} // namespace

void RegisterButtonLinkPage()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CButPage_Link::CButPage_Link(CButtonPropertySheet& sheet) : CPropertyPage(IDD), m_sheet(sheet)
{
    RegisterButtonLinkPage();
    RegisterLinkEditorStrings();
    // ShowLinkMode puts these texts back. The English ones serve until OnInitDialog reads those of
    // the dialog in its actual language.
    m_strWizardGroup = kEnglish.wizardGroup;
    m_strWizardText = kEnglish.wizardText;
    m_strWizardButton = kEnglish.wizardButton;
    MapCommand(kFunction, CBN_SELCHANGE, [this] { OnFunctionChanged(); });
    MapCommand(kBrowseDocument, BN_CLICKED, [this] { Browse(LinkField::Document); });
    MapCommand(kBrowseProgram, BN_CLICKED, [this] { Browse(LinkField::Program); });
    MapCommand(kBrowseParameter, BN_CLICKED, [this] { Browse(LinkField::Parameter); });
    MapCommand(kBrowseFolder, BN_CLICKED, [this] { Browse(LinkField::Folder); });
    MapCommand(kBrowseError, BN_CLICKED, [this] { Browse(LinkField::Error); });
    MapCommand(kWizard, BN_CLICKED, [this] { OnWizard(); });
    // The sheet's object editor can change the values shown here, so the edits are refilled from
    // the sheet afterwards.
    MapCommand(kProperties, BN_CLICKED, [this] {
        m_sheet.EditObjectProperties();
        UpdateData(FALSE);
    });
    MapCommand(kReset, BN_CLICKED, [this] { OnReset(); });
}

// An index without a description gets no entry. OnFunctionChanged takes the list position as the
// function number, so such indexes must come after all described ones, and the list must stay in
// the order it is filled.
void CButPage_Link::FillFunctionCombo(CComboBox& combo, const CString& language)
{
    combo.ResetContent();
    for (int index = 0; index <= LINK_LISTBOX; ++index) {
        const CString description = CLink::GetFunctionDescription(language, index);
        if (!description.IsEmpty())
            combo.AddString(description);
    }
}

CString CButPage_Link::FunctionNameAt(int index)
{
    // Built on the first call and kept, as it serves only to look up names.
    static const CLink functions;
    return functions.m_Function.GetNameAt(index);
}

bool CButPage_Link::IsArchiveLink(const CString& path)
{
    CString lower(path);
    lower.MakeLower();
    // The marker must have something before it: "C:\a.zumoar?b.pdf" matches at position 4, while a
    // text that begins with the marker is no archive link.
    return lower.Find(CString(kArchiveMarker)) > 0;
}

// Returns the message id of the refusal, or 0 when the file suits the field. Programs are refused
// as documents and everything else as programs; parameter and folder accept anything.
UINT CButPage_Link::CheckChosenFile(LinkField field, const CString& path)
{
    CString file(path);
    if (IsArchiveLink(path)) {
        CString lower(path);
        lower.MakeLower();
        // An entry is judged by its own name, not by the archive's. In "C:\a.zumoar?b.exe" the
        // marker is found at 4 and is 8 long, so Mid(12) gives "b.exe", a program. The position
        // found in the lower-cased copy is applied to the original, which keeps the entry's case.
        file = path.Mid(lower.Find(CString(kArchiveMarker)) + int(std::char_traits<char>::length(kArchiveMarker)));
    }
    const bool program = HasFileExtension(file, CString("exe")) || HasFileExtension(file, CString("bat"));
    switch (field) {
    case LinkField::Document:
        return program ? UINT(IDS_PROGRAM_IN_PROGRAM_FIELD) : 0;
    case LinkField::Program:
        return program ? 0 : UINT(IDS_DOCUMENT_IN_DOCUMENT_FIELD);
    case LinkField::Error:
        for (const char* extension : {"txt", "htm", "html", "exe"})
            if (HasFileExtension(file, CString(extension)))
                return 0;
        return IDS_ONLY_ERROR_FILE_TYPES;
    default:
        return 0;
    }
}

CString CButPage_Link::StoredPath(CAppState& app, LinkField field, const CString& path)
{
    CWaitCursor wait;
    // An archive link skips placeholder expansion and keeps its text; the root replacement below
    // applies to both kinds.
    CString stored = IsArchiveLink(path) ? path : ExpandLinkPlaceholders(app, path, CString());
    ReplaceRootWithCurrentDir(app, stored);
    // The brackets mark a parameter that is a file. They are added last so that the steps above
    // work on the bare path.
    if (field == LinkField::Parameter)
        stored = CString("<") + stored + ">";
    return stored;
}

// Writes stored only on success. The test uses the root passed in, the replacement works from app,
// so both should mean the same folder, as they do when Browse calls with the project's root.
bool CButPage_Link::StoredFolder(const CAppState& app, const CString& root, const CString& folder, CString& stored)
{
    // Inside the root only where the root's text ends at a separator ("/p/Proj" is not in "/p/Project2").
    if (!zumo::path::IsInsideFolder(folder, root))
        return false;
    stored = folder;
    ReplaceRootWithCurrentDir(app, stored);
    return true;
}

bool CButPage_Link::IsAcceptedProgram(const CString& program)
{
    // Both placeholders are 9 characters long, hence Left(9). They count only at the start of the
    // text and in capitals; what follows them is not looked at.
    return HasFileExtension(program, CString("exe")) || HasFileExtension(program, CString("bat")) ||
           program.Left(9) == "%LISTBOX%" || program.Left(9) == "%COMSPEC%";
}

// Works on a scratch link, so Cancel leaves all four strings as they were. On OK the document
// holds the address and the parameter the rest of the mail, while program and folder are cleared.
bool CButPage_Link::EditEmail(CWnd* parent, CString& document, CString& parameter, CString& program, CString& folder,
                              const CString& text)
{
    CLink working;
    // Only something like an address is offered for editing: "a@b" has its sign at 1 and passes,
    // "@b" at 0 and a plain file path at -1 do not.
    if (document.Find(u'@') >= 1)
        working.m_strDocFile = document;
    working.m_strParamFile = parameter;
    working.m_strLinkText = text;
    CEmailDlg dialog(parent);
    dialog.LoadFromLink(&working);
    if (dialog.DoModal() != IDOK)
        return false;
    // Writes into the link given to LoadFromLink, so working has to outlive the dialog.
    dialog.StoreToLink();
    document = working.m_strDocFile;
    parameter = working.m_strParamFile;
    program.Empty();
    folder.Empty();
    return true;
}

// Asks for a path and returns false when nothing usable was chosen. With archives allowed,
// document, program and parameter use the dialog that can also pick archive entries; folder and
// error always use the plain ones.
bool CButPage_Link::ChooseForField(CWnd* parent, LinkField field, const CString& startFolder, CString& path,
                                   bool archives)
{
    if (archives && field != LinkField::Folder && field != LinkField::Error) {
        CFileSelectDlg select(parent);
        const char* filter = field == LinkField::Program    ? "Executable Files (exe, bat)|*.exe;*.bat||"
                             : field == LinkField::Document ? "Document Files (*)|*.*||"
                                                            : "All Files (*)|*.*||";
        select.SetBrowseOptions(startFolder, CString(filter), CString(), CString());
        if (select.DoModal() != IDOK || select.m_strResult.IsEmpty())
            return false;
        // An archive entry is no file on disk and would fail FileExists, so only plain paths are
        // tested.
        if (!IsArchiveLink(select.m_strResult) && !FileExists(select.m_strResult))
            return false;
        path = select.m_strResult;
        return true;
    }
    switch (field) {
    case LinkField::Folder:
        return BrowseForFolder(parent, startFolder, LoadString(IDS_SELECT_FOLDER), path);
    case LinkField::Program:
        return CLinkWizard::ChooseExistingFile(parent, CString("Executable Files (exe, bat)|*.exe;*.bat||"),
                                               startFolder, path);
    case LinkField::Error:
        return CLinkWizard::ChooseExistingFile(
            parent, CString("Text Files (*.txt)|*.txt|Html Files (*.html)|*.html;*.htm|Programm (*.exe)|*.exe||"),
            startFolder, path);
    case LinkField::Document:
        return CLinkWizard::ChooseExistingFile(parent, CString("Document Files (*)|*.*||"), startFolder, path);
    default:
        return CLinkWizard::ChooseExistingFile(parent, CString("All Files (*)|*.*||"), startFolder, path);
    }
}

// Joins the steps for one field: choose, check, convert. False means either cancelled or refused,
// and a refusal has already been shown, so the caller adds no message. stored is set only when the
// result is true.
bool CButPage_Link::BrowseStoredValue(CWnd* parent, LinkField field, const CString& startFolder,
                                      const CString& folderRoot, bool archives, CString& stored)
{
    CString chosen;
    if (!ChooseForField(parent, field, startFolder, chosen, archives))
        return false;
    CAppState& app = AppState();
    // A folder is judged by its place under the root, not by an extension, and so takes a separate
    // way.
    if (field == LinkField::Folder) {
        if (StoredFolder(app, folderRoot, chosen, stored))
            return true;
        ShowLinkEditorMessage(IDS_ONLY_ROOT_FOLDER);
        return false;
    }
    if (const UINT refusal = CheckChosenFile(field, chosen)) {
        ShowLinkEditorMessage(refusal);
        return false;
    }
    stored = StoredPath(app, field, chosen);
    return true;
}

bool CButPage_Link::RunLinkWizard(CWnd* parent, const CString& startFolder, const CString& restrictFolder, int restrict,
                                  int listboxMode, CString& presetFile, CLink& link)
{
    CLinkWizard wizard(CString("Link-Wizard"), parent);
    wizard.m_strStartFolder = startFolder;
    wizard.m_strRestrictFolder = restrictFolder;
    wizard.m_bRestrict = restrict;
    wizard.m_bListboxMode = listboxMode;
    wizard.SetFile(presetFile);
    // Any other end leaves link and presetFile untouched.
    if (wizard.DoModal() != ID_WIZFINISH)
        return false;
    link.Assign(wizard.m_link);
    MakeLinkPathsRelative(AppState(), link, CString());
    // presetFile goes both ways: the file chosen now is the one the next run of the wizard starts
    // with.
    presetFile = wizard.GetChosenFile();
    return true;
}

BOOL CButPage_Link::OnInitDialog()
{
    m_strStartFolder = AppState().GetRootFolder();
    CPropertyPage::OnInitDialog();
    // Read before ShowKindMode can replace the group caption, otherwise ShowLinkMode would have
    // nothing to restore.
    m_strWizardGroup = GetDlgItemText(kWizardGroup);
    m_strWizardText = GetDlgItemText(kWizardText);
    m_strWizardButton = GetDlgItemText(kWizard);
    m_bLinkFieldsEnabled = m_sheet.m_nFunction > 0 ? 1 : 0;
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kFunction))) {
        FillFunctionCombo(*combo, AppState().GetUiLanguage());
        // A function number beyond the list selects entry 0 instead of an invalid position; the
        // sheet's number is not changed by this.
        combo->SetCurSel(m_bLinkFieldsEnabled && m_sheet.m_nFunction < combo->GetCount() ? m_sheet.m_nFunction : 0);
    }
    EnableFields();
    // Comes after EnableFields, which would otherwise switch the edits on again for a link that
    // may not be edited.
    if (!m_sheet.m_bLinkEditable) {
        for (int id : kEdits)
            Enable(id, false);
        Enable(kError, false);
        for (int id : kBrowsers)
            Enable(id, false);
        Enable(kWizard, false);
        Enable(kFunction, false);
    }
    if (m_sheet.m_bSpecialKind)
        ShowKindMode();
    else {
        Show(kProperties, false);
        Show(kKindLabel, false);
    }
    return TRUE;
}

void CButPage_Link::DoDataExchange(CDataExchange* dx)
{
    CPropertyPage::DoDataExchange(dx);
    // The targets are the sheet's members, so UpdateData(TRUE) on this page changes the sheet at
    // once, not only on Apply.
    DDX_Text(dx, kDocument, m_sheet.m_strDocFile);
    DDX_Text(dx, kProgram, m_sheet.m_strExeFile);
    DDX_Text(dx, kParameter, m_sheet.m_strParamFile);
    DDX_Text(dx, kFolder, m_sheet.m_strFolderFile);
    DDX_Text(dx, kError, m_sheet.m_strErrorFile);
}

// Turns the page over to an object with its own properties: the wizard gives way to the properties
// button and the kind label, and no link field can be edited.
void CButPage_Link::ShowKindMode()
{
    Show(kWizard, false);
    Enable(kWizard, false);
    Show(kWizardIcon, false);
    Show(kWizardText, false);
    Show(kProperties, true);
    Enable(kProperties, true);
    Show(kKindLabel, true);
    SetDlgItemText(kWizardGroup, CString(AppState().GetUiLanguage().Left(1) == "G" ? "Objekt" : "Object"));
    SetDlgItemText(kProperties, m_sheet.m_strKindButton);
    SetDlgItemText(kKindLabel, m_sheet.m_strKindLabel);
    for (int id : kEdits)
        Enable(id, false);
    Enable(kError, false);
    for (int id : kBrowsers)
        Enable(id, false);
    Enable(kFunction, false);
}

// The counterpart of ShowKindMode. It enables the edits whatever the function is, so a caller
// follows it with SelectFunction, as OnReset does, to bring them in line.
void CButPage_Link::ShowLinkMode()
{
    Show(kWizard, true);
    Enable(kWizard, true);
    Show(kWizardIcon, true);
    Show(kWizardText, true);
    Show(kProperties, false);
    Enable(kProperties, false);
    Show(kKindLabel, false);
    SetDlgItemText(kWizardGroup, m_strWizardGroup);
    SetDlgItemText(kProperties, m_sheet.m_strKindButton);
    SetDlgItemText(kKindLabel, m_sheet.m_strKindLabel);
    for (int id : kEdits)
        Enable(id, true);
    Enable(kError, true);
    for (int id : kBrowsers)
        Enable(id, true);
    Enable(kFunction, true);
}

void CButPage_Link::OnFunctionChanged()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kFunction));
    if (!combo)
        return;
    const int index = combo->GetCurSel();
    // With no selection the combo reports -1, which is taken as function 0, no function.
    m_sheet.m_nFunction = index < 0 ? 0 : index;
    m_sheet.m_strFunction = FunctionNameAt(m_sheet.m_nFunction);
    m_bLinkFieldsEnabled = m_sheet.m_nFunction > 0 ? 1 : 0;
    // The typed text must be in the sheet before the mail dialog is filled from it. Cancel there
    // leaves the values alone, and the new function stays selected.
    if (m_sheet.m_nFunction == LINK_EMAIL && UpdateData(TRUE))
        OnEmail();
    if (m_sheet.m_nFunction == LINK_MESSAGEBOX && UpdateData(TRUE)) {
        CLink working;
        // The message box dialog works on a copy that keeps only the parameter, text and tooltip
        // of the sheet; paths and options of the former function are cleared so they cannot leak
        // into the result. The sheet's fields change only on OK.
        working.Assign(m_link);
        working.SetFunction(LINK_MESSAGEBOX);
        working.m_strParamFile = m_sheet.m_strParamFile;
        working.m_strDocFile.Empty();
        working.m_strExeFile.Empty();
        working.m_strFolderFile.Empty();
        working.m_strErrorFile.Empty();
        working.m_strOption.Empty();
        working.SetTextAndTooltip(m_sheet.m_strText, m_sheet.m_strTooltip);
        CMessageboxDlg dialog(this);
        dialog.LoadFromLink(&working);
        if (dialog.DoModal() == IDOK) {
            const CLink* result = dialog.StoreToLink();
            m_sheet.m_strFunction = "MESSAGEBOX";
            m_sheet.m_strDocFile = result->m_strDocFile;
            m_sheet.m_strParamFile = result->m_strParamFile;
            m_sheet.m_strExeFile = result->m_strExeFile;
            m_sheet.m_strErrorFile = result->m_strErrorFile;
            m_sheet.m_strFolderFile = result->m_strFolderFile;
            m_sheet.SetTextAndTooltip(result->m_strLinkText, result->m_strTooltip);
            UpdateData(FALSE);
        }
    }
    EnableFields();
}

void CButPage_Link::Browse(LinkField field)
{
    // The browse buttons stay enabled without a function, so the missing choice is explained here.
    // The error file does not depend on a function.
    if (field != LinkField::Error && !m_bLinkFieldsEnabled) {
        ShowLinkEditorMessage(IDS_SELECT_FUNCTION);
        return;
    }
    // Without this, the UpdateData(FALSE) at the end would replace text typed in the other edits
    // with older sheet values.
    if (!UpdateData(TRUE))
        return;
    // For a mail link the document is an address, so the button opens the mail dialog in place of
    // a file dialog.
    if (field == LinkField::Document && m_sheet.m_nFunction == LINK_EMAIL) {
        OnEmail();
        return;
    }
    CString stored;
    if (!BrowseStoredValue(this, field, m_strStartFolder, AppState().GetRootFolder(), true, stored))
        return;
    switch (field) {
    case LinkField::Folder:
        m_sheet.m_strFolderFile = stored;
        break;
    case LinkField::Document:
        m_sheet.m_strDocFile = stored;
        if (m_sheet.m_nFunction == 0)
            SelectFunction(LINK_OPENDOC);
        break;
    case LinkField::Program:
        m_sheet.m_strExeFile = stored;
        if (m_sheet.m_nFunction == 0)
            SelectFunction(LINK_STARTEXE);
        break;
    case LinkField::Parameter:
        m_sheet.m_strParamFile = stored;
        break;
    default:
        m_sheet.m_strErrorFile = stored;
        break;
    }
    UpdateData(FALSE);
}

void CButPage_Link::OnEmail()
{
    if (EditEmail(this, m_sheet.m_strDocFile, m_sheet.m_strParamFile, m_sheet.m_strExeFile, m_sheet.m_strFolderFile,
                  m_sheet.m_strText))
        UpdateData(FALSE);
}

// Sets number, name, combo, flag and fields together so they cannot disagree. Selecting in code
// sends no CBN_SELCHANGE, so OnFunctionChanged does not run and no mail or message box dialog
// opens.
void CButPage_Link::SelectFunction(int index)
{
    m_sheet.m_nFunction = index;
    m_sheet.m_strFunction = FunctionNameAt(index);
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kFunction)))
        combo->SetCurSel(index < combo->GetCount() ? index : 0);
    m_bLinkFieldsEnabled = index > 0 ? 1 : 0;
    EnableFields();
}

void CButPage_Link::OnWizard()
{
    CLink working;
    if (!RunLinkWizard(this, m_strStartFolder, m_strRestrictFolder, m_bRestrict, m_bListboxMode, m_strPresetFile,
                       working))
        return;
    // Has to come before SetLink: read afterwards, the old edit texts would overwrite the wizard's
    // paths in the sheet.
    UpdateData(TRUE);
    // The wizard supplies the link's target; the button keeps its present text and tooltip.
    working.SetTextAndTooltip(m_sheet.m_strText, m_sheet.m_strTooltip);
    m_link.Assign(working);
    m_sheet.SetLink(working);
    SelectFunction(working.GetFunction());
    UpdateData(FALSE);
}

void CButPage_Link::OnReset()
{
    CLink fresh;
    // Only text and tooltip survive the reset, taken from the sheet's link.
    fresh.SetTextAndTooltip(m_sheet.m_link.m_strLinkText, m_sheet.m_link.m_strTooltip);
    m_sheet.SetLink(fresh);
    m_link.Assign(fresh);
    ShowLinkMode();
    // The order matters: the reset values go into the edits first and are then read back. The
    // other way round, the old texts would return to the sheet.
    UpdateData(FALSE);
    UpdateData(TRUE);
    // Last, because ShowLinkMode has enabled all edits; function 0 disables the four that need a
    // function.
    SelectFunction(0);
}

BOOL CButPage_Link::OnApply()
{
    // ValidateButton sees the typed values only after UpdateData. FALSE refuses the apply, so the
    // base class is not reached.
    if (!UpdateData(TRUE) || !m_sheet.ValidateButton())
        return FALSE;
    return CPropertyPage::OnApply();
}

void CButPage_Link::EnableFields()
{
    for (int id : kEdits)
        Enable(id, m_bLinkFieldsEnabled != 0);
}

void CButPage_Link::Enable(int id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// A control that does not exist is skipped. The mode switches rely on this for kWizardIcon, which
// is not among the items Describe lists.
void CButPage_Link::Show(int id, bool show)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}
