/*
 * Edits one link: text, tooltip, function and the five file fields. LoadFromLink copies a link
 * into string members, the data exchange moves these to and from the controls, and StoreToLink
 * writes them back. The function is kept apart from that exchange: it lives in the combo box as an
 * index, where 0 or less means none, and becomes a name in m_strFunction when OK succeeds. Load
 * before DoModal and store after IDOK. The browse buttons, the e-mail editor and the wizard all
 * change the members and then refresh the controls.
 */
#include "CLinkDlg.h"

#include "CButPage_Link.h"
#include "DialogLanguages.h"
#include "LinkEditorStrings.h"
#include "PropertyDialogHelpers.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"

namespace {

using propdlg::Beside;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Texts {
    const char* caption;
    const char* text;
    const char* tooltip;
    const char* function;
    const char* document;
    const char* program;
    const char* parameter;
    const char* folder;
    const char* error;
    const char* wizard;
};

const Texts kEnglish{"Create link",
                     "Text for button / popup menu item",
                     "Tooltip text (optional, only for buttons)",
                     "Function",
                     "Document (e.g.: .txt, .pdf, .doc, .rtf, .html,...,URL,...)",
                     "Program, executable program (.exe,.bat)",
                     "Parameter",
                     "Folder (for the function find and explore)",
                     "Error handling(.txt,.html,.exe)",
                     "Link Wizard ..."};
const Texts kGerman{"Link erstellen",
                    "Text für Schaltfläche / Popup-Menü-Eintrag",
                    "Tooltip-Text (optional, nur für Schaltflächen)",
                    "Funktion",
                    "Dokument (z. B.: .txt, .pdf, .doc, .rtf, .html,...,URL,...)",
                    "Programm, ausführbares Programm (.exe,.bat)",
                    "Parameter",
                    "Ordner (für die Funktionen Suchen und Explorer)",
                    "Fehlerbehandlung (.txt,.html,.exe)",
                    "Link-Assistent ..."};

// Appends the label and the edit itself but returns the browse button for the caller to append,
// which keeps the order label, edit, button. The button is returned by value, since a reference
// into the vector could dangle when it grows.
DialogItem Field(int edit, int browse, const char* label, std::vector<DialogItem>& items)
{
    items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, label));
    items.push_back(Sized(MakeDialogItem(ControlKind::Edit, edit), 240));
    return Beside(MakeDialogItem(ControlKind::PushButton, browse, "..."));
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CLinkDlg::IDD;
    d.language = language;
    d.caption = t.caption;
    // The very vector that Field appends to; Field has finished its two additions before the outer
    // push_back adds the button.
    std::vector<DialogItem>& items = d.items;
    items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.text));
    items.push_back(propdlg::TextField(CLinkDlg::kText, 260, 30));
    items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.tooltip));
    items.push_back(Sized(MakeDialogItem(ControlKind::Edit, CLinkDlg::kTooltip), 260));
    items.push_back(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.function));
    items.push_back(Sized(MakeDialogItem(ControlKind::ComboBox, CButPage_Link::kFunction), 400));
    items.push_back(Field(CButPage_Link::kDocument, CButPage_Link::kBrowseDocument, t.document, items));
    items.push_back(Field(CButPage_Link::kProgram, CButPage_Link::kBrowseProgram, t.program, items));
    items.push_back(Field(CButPage_Link::kParameter, CButPage_Link::kBrowseParameter, t.parameter, items));
    items.push_back(Field(CButPage_Link::kFolder, CButPage_Link::kBrowseFolder, t.folder, items));
    items.push_back(Field(CButPage_Link::kError, CButPage_Link::kBrowseError, t.error, items));
    items.push_back(MakeDialogItem(ControlKind::PushButton, CButPage_Link::kWizard, t.wizard));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

// The error field is left out on purpose: it stays editable without a function, just as Browse
// accepts LinkField::Error while the other fields are off.
constexpr int kEdits[] = {CButPage_Link::kDocument, CButPage_Link::kProgram, CButPage_Link::kParameter,
                          CButPage_Link::kFolder};

} // namespace

void RegisterLinkDialog()
{
    RegisterInBothLanguages<&Describe>(kEnglish, kGerman);
}

CLinkDlg::CLinkDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterLinkDialog();
    RegisterLinkEditorStrings();
    // Read once, then used for the texts of the function list and for the description the wizard
    // sets.
    m_strLanguage = AppState().GetUiLanguage();
    MapCommand(CButPage_Link::kFunction, CBN_SELCHANGE, [this] {
        m_bLinkFieldsEnabled = SelectedFunction() > 0 ? 1 : 0;
        // The order of the conditions matters: UpdateData(TRUE) brings the typed texts into the
        // members before EditEmail gets them, and the controls are refreshed only if EditEmail
        // returns true. Entry 0 is no function, so choosing it disables the fields.
        if (SelectedFunction() == LINK_EMAIL && UpdateData(TRUE) &&
            CButPage_Link::EditEmail(this, m_strDocFile, m_strParamFile, m_strExeFile, m_strFolderFile, m_strLinkText))
            UpdateData(FALSE);
        EnableFields();
    });
    MapCommand(CButPage_Link::kBrowseDocument, BN_CLICKED, [this] { Browse(LinkField::Document); });
    MapCommand(CButPage_Link::kBrowseProgram, BN_CLICKED, [this] { Browse(LinkField::Program); });
    MapCommand(CButPage_Link::kBrowseParameter, BN_CLICKED, [this] { Browse(LinkField::Parameter); });
    MapCommand(CButPage_Link::kBrowseFolder, BN_CLICKED, [this] { Browse(LinkField::Folder); });
    MapCommand(CButPage_Link::kBrowseError, BN_CLICKED, [this] { Browse(LinkField::Error); });
    MapCommand(CButPage_Link::kWizard, BN_CLICKED, [this] { OnWizard(); });
}

void CLinkDlg::LoadFromRecord(const CString& record)
{
    CLink link;
    link.ReadRecord(record);
    LoadFromLink(link);
}

void CLinkDlg::LoadFromLink(const CLink& link)
{
    // The whole link is kept, so StoreToLink updates this copy and does not start from an empty
    // link.
    m_link.Assign(link);
    m_strLinkText = link.m_strLinkText;
    // Links mark a line break with "<BR>", the multi-line edit needs "\r\n": "Open<BR>manual"
    // appears on two lines.
    m_strLinkText.Replace(CString("<BR>"), CString("\r\n"));
    m_strFunction = link.GetFunctionName();
    m_strDocFile = link.m_strDocFile;
    m_strExeFile = link.m_strExeFile;
    m_strParamFile = link.m_strParamFile;
    m_strFolderFile = link.m_strFolderFile;
    m_strErrorFile = link.m_strErrorFile;
    m_strTooltip = link.m_strTooltip;
}

// Uses m_strFunction and not the combo box, so it works after the dialog has closed. The name
// matches the user's selection only once OnOK has set it.
void CLinkDlg::StoreToLink(CLink& link)
{
    m_link.Set(m_strDocFile, m_strParamFile, m_strExeFile, m_strFolderFile, m_strFunction, m_strErrorFile);
    m_link.SetTextAndTooltip(m_strLinkText, m_strTooltip);
    link.Assign(m_link);
}

// Returns the string id of the first rule that fails, or 0 when the link is complete, so the order
// decides which message is shown. With a text, LINK_OPENDOC and an empty document the result is
// IDS_LINK_NO_DOCUMENT; LINK_FIND asks for the folder instead. Functions not named here need just
// the text.
UINT CLinkDlg::CheckFields(int function) const
{
    if (m_strLinkText.IsEmpty())
        return IDS_LINK_NO_TEXT;
    if (function <= 0)
        return IDS_SELECT_FUNCTION;
    if (function == LINK_OPENDOC && m_strDocFile.IsEmpty())
        return IDS_LINK_NO_DOCUMENT;
    if (function == LINK_STARTEXE) {
        if (m_strExeFile.IsEmpty())
            return IDS_LINK_NO_PROGRAM;
        if (!CButPage_Link::IsAcceptedProgram(m_strExeFile))
            return IDS_LINK_PROGRAM_EXE_OR_BAT;
    }
    if ((function == LINK_EXPLORE || function == LINK_FIND) && m_strFolderFile.IsEmpty())
        return IDS_LINK_NO_FOLDER;
    return 0;
}

BOOL CLinkDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // Serves solely as a source for the list of function names, which is why one shared constant
    // object is enough.
    static const CLink functions;
    const int index = functions.m_Function.IndexOf(m_strFunction);
    // All conditions must hold for 1: a name that is empty, begins with "---", is not found or
    // stands at index 0 counts as no function.
    m_bLinkFieldsEnabled = !m_strFunction.IsEmpty() && m_strFunction.Left(3) != "---" && index > 0 ? 1 : 0;
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(CButPage_Link::kFunction))) {
        CButPage_Link::FillFunctionCombo(*combo, m_strLanguage);
        // The list in the combo box may be shorter than the index found, so the count is tested
        // and entry 0 is the fallback.
        combo->SetCurSel(m_bLinkFieldsEnabled && index < combo->GetCount() ? index : 0);
    }
    EnableFields();
    return TRUE;
}

void CLinkDlg::DoDataExchange(CDataExchange* dx)
{
    // The function combo box is missing here on purpose. Its index is read through
    // SelectedFunction, so UpdateData changes neither the selection nor m_strFunction.
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, CButPage_Link::kDocument, m_strDocFile);
    DDX_Text(dx, CButPage_Link::kProgram, m_strExeFile);
    DDX_Text(dx, CButPage_Link::kParameter, m_strParamFile);
    DDX_Text(dx, CButPage_Link::kFolder, m_strFolderFile);
    DDX_Text(dx, kText, m_strLinkText);
    DDX_Text(dx, CButPage_Link::kError, m_strErrorFile);
    DDX_Text(dx, kTooltip, m_strTooltip);
}

// GetCurSel returns -1 when nothing is selected, and a missing combo box gives 0. Callers
// therefore test for greater than 0.
int CLinkDlg::SelectedFunction() const
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(CButPage_Link::kFunction));
    return combo ? combo->GetCurSel() : 0;
}

// SetCurSel sends no CBN_SELCHANGE, so the handler from the constructor does not run. The field
// state is set here for that reason, and selecting e-mail this way does not open its editor.
void CLinkDlg::SelectFunction(int index)
{
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(CButPage_Link::kFunction)))
        combo->SetCurSel(index < combo->GetCount() ? index : 0);
    m_bLinkFieldsEnabled = index > 0 ? 1 : 0;
    EnableFields();
}

void CLinkDlg::EnableFields()
{
    for (int id : kEdits)
        if (CWnd* edit = GetDlgItem(id))
            edit->EnableWindow(m_bLinkFieldsEnabled != 0);
}

void CLinkDlg::Browse(LinkField field)
{
    // Except for the error file, a field has no meaning before a function is chosen, so the user
    // is told to select one first.
    if (field != LinkField::Error && !m_bLinkFieldsEnabled) {
        ShowLinkEditorMessage(IDS_SELECT_FUNCTION);
        return;
    }
    // Takes over the typed texts, because the UpdateData(FALSE) at the end rewrites all the fields
    // and not just the browsed one.
    if (!UpdateData(TRUE))
        return;
    // An e-mail link has no document to browse for; the same button opens the e-mail editor, which
    // may change several fields at once.
    if (field == LinkField::Document && SelectedFunction() == LINK_EMAIL) {
        if (CButPage_Link::EditEmail(this, m_strDocFile, m_strParamFile, m_strExeFile, m_strFolderFile, m_strLinkText))
            UpdateData(FALSE);
        return;
    }
    // Filled first and assigned afterwards, so a cancelled browse leaves the field's member as it
    // was.
    CString stored;
    if (!CButPage_Link::BrowseStoredValue(this, field, m_strStartFolder, m_strStartFolder, false, stored))
        return;
    switch (field) {
    case LinkField::Folder:
        m_strFolderFile = stored;
        break;
    case LinkField::Document:
        m_strDocFile = stored;
        break;
    case LinkField::Program:
        m_strExeFile = stored;
        break;
    case LinkField::Parameter:
        m_strParamFile = stored;
        break;
    // Of the five fields the constructor maps, only the error file arrives here.
    default:
        m_strErrorFile = stored;
        break;
    }
    UpdateData(FALSE);
}

void CLinkDlg::OnWizard()
{
    // The wizard fills a separate link, so a cancel leaves the dialog's own values alone.
    CLink link;
    if (!CButPage_Link::RunLinkWizard(this, m_strStartFolder, m_strRestrictFolder, m_bRestrict, m_bListboxMode,
                                      m_strPresetFile, link))
        return;
    UpdateData(TRUE);
    // LoadFromLink overwrites the text and tooltip members. The user's own are therefore read from
    // the controls and put into the new link first, or the wizard's would replace them.
    link.SetTextAndTooltip(m_strLinkText, m_strTooltip);
    LoadFromLink(link);
    m_strFunction = CLink::GetFunctionDescription(m_strLanguage, link.GetFunction());
    UpdateData(FALSE);
    // Comes last, because it sets the combo box and the enabled state, neither of which UpdateData
    // touches.
    SelectFunction(link.GetFunction());
}

void CLinkDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int function = SelectedFunction();
    // Tested before the program path is expanded, so a link without text is refused with its
    // fields unchanged. CheckFields repeats the test for callers that use it alone.
    if (m_strLinkText.IsEmpty()) {
        ShowLinkEditorMessage(IDS_LINK_NO_TEXT);
        return;
    }
    m_bLinkFieldsEnabled = function > 0 ? 1 : 0;
    // A program path beginning with this mark is resolved before CheckFields, so that
    // IsAcceptedProgram judges the resulting path. The field keeps the resolved path even if the
    // check then refuses it.
    if (m_strExeFile.Left(6) == "%ZUMO-") {
        CWaitCursor wait;
        m_strExeFile = ExpandLinkPlaceholders(AppState(), m_strExeFile, CString());
        ReplaceRootWithCurrentDir(AppState(), m_strExeFile);
        UpdateData(FALSE);
    }
    if (const UINT refusal = CheckFields(function)) {
        ShowLinkEditorMessage(refusal);
        return;
    }
    UpdateData(FALSE);
    // Set after the last check: a refused OK leaves the old name, and StoreToLink gets the name
    // that belongs to the selected index.
    m_strFunction = CButPage_Link::FunctionNameAt(function);
    EndDialog(IDOK);
}
