/*
 * Collects the options of a compile run, keeps the controls in step with them and starts the run.
 * The members are the central state: TakeProjectSettings fills them, data exchange moves them to
 * and from the controls, and EnableControls derives the enabled state from them alone. A change of
 * method or check box therefore reads the controls first and updates the enabling second.
 * Compiling copies the members into a settings record, hands it to the run, keeps the outcome and
 * closes the dialog, after which the caller reads the result members.
 */
#include "CResCompiler_SettingsDlg.h"

#include "DialogLanguages.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/HelpCommands.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;

// Both language tables fill these fields by position; keep the order the same in all three places.
struct Texts {
    const char* caption;
    const char* external;
    const char* externalNote;
    const char* embedded;
    const char* embeddedNote;
    const char* compile;
    const char* ownIcon;
    const char* ownFileInfo;
    const char* company;
    const char* copyright;
    const char* description;
    const char* appName;
    const char* moreInfo;
    const char* close;
};

const Texts kEnglish{"Resource Compiler",
                     "Combine all menu resources together in an external file.",
                     "With this method, the digital signature remains in the menu.exe",
                     "Combine all menu resources to an external file and add this file to the menu app (menu.exe). ",
                     "With this method, the existing digital signature in the menu.exe is removed.",
                     "Compile...",
                     "Insert own icon",
                     "Insert own file information",
                     "Company name:",
                     "Copyright note:",
                     "Application description:",
                     "Application name:",
                     "More information...",
                     "Close"};
const Texts kGerman{"Resource Compiler",
                    "Alle Menü-Ressourcen in einer externen Datei zusammenfassen.",
                    "Bei dieser Methode bleibt die digitale Signatur der menu.exe erhalten",
                    "Alle Menü-Ressourcen in einer externen Datei zusammenfassen und diese Datei der Menü-App "
                    "(menu.exe) hinzufügen. ",
                    "Bei dieser Methode wird die vorhandene digitale Signatur der menu.exe entfernt.",
                    "Compilieren...",
                    "Eigenes Icon einfügen",
                    "Eigene Datei-Informationen einfügen",
                    "Firmenname:",
                    "Copyright-Hinweis:",
                    "Beschreibung der Applikation:",
                    "Name der Applikation:",
                    "Weitere Informationen...",
                    "Schliessen"};

using Dlg = CResCompiler_SettingsDlg;

// Takes and returns the item by value, so the layout helpers can be nested around one
// MakeDialogItem call, as in Beside(Wide(...)).
DialogItem Wide(DialogItem item, int width)
{
    item.width = width;
    return item;
}

DialogItem Beside(DialogItem item)
{
    item.beside = true;
    return item;
}

// The caption goes into the item's label and its own text stays empty, because the edit field's
// content comes from DoDataExchange.
DialogItem Labelled(ControlKind kind, int id, const char* label, DWORD style = 0)
{
    DialogItem item = MakeDialogItem(kind, id, CString(), style);
    item.label = label;
    item.width = 200;
    return item;
}

DialogTemplate Description(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = Dlg::IDD;
    d.language = language;
    d.caption = t.caption;
    // WS_GROUP opens the radio group here; it lasts until the next item with that style, the
    // own-icon check box, so the second method button belongs to it.
    d.items.push_back(
        Wide(MakeDialogItem(ControlKind::RadioButton, Dlg::IDC_METHOD_EXTERNAL, t.external, WS_GROUP), 300));
    d.items.push_back(Wide(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.externalNote), 240));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, Dlg::IDC_COMPILE_EXTERNAL, t.compile)));
    d.items.push_back(Wide(MakeDialogItem(ControlKind::RadioButton, Dlg::IDC_METHOD_EMBEDDED, t.embedded), 300));
    d.items.push_back(Wide(MakeDialogItem(ControlKind::Static, IDC_STATIC, t.embeddedNote), 300));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, Dlg::IDC_OWN_ICON, t.ownIcon, WS_GROUP));
    // Read-only, so a user can change the path only through the browse button, which checks the
    // chosen file.
    d.items.push_back(Beside(
        Wide(MakeDialogItem(ControlKind::Edit, Dlg::IDC_ICON_PATH, CString(), ES_READONLY | ES_AUTOHSCROLL), 150)));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, Dlg::IDC_BROWSE_ICON, "...")));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, Dlg::IDC_OWN_FILE_INFO, t.ownFileInfo));
    d.items.push_back(Labelled(ControlKind::Edit, Dlg::IDC_COMPANY, t.company, ES_AUTOHSCROLL));
    d.items.push_back(Labelled(ControlKind::Edit, Dlg::IDC_COPYRIGHT, t.copyright, ES_AUTOHSCROLL));
    d.items.push_back(Labelled(ControlKind::Edit, Dlg::IDC_DESCRIPTION, t.description, ES_AUTOHSCROLL));
    d.items.push_back(Labelled(ControlKind::Edit, Dlg::IDC_APP_NAME, t.appName, ES_AUTOHSCROLL));
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, Dlg::IDC_COMPILE_EMBEDDED, t.compile));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, Dlg::IDC_MORE_INFO, t.moreInfo));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.close, BS_DEFPUSHBUTTON));
    return d;
}

} // namespace

void RegisterResCompilerSettingsDialog()
{
    RegisterInBothLanguages<Description>(kEnglish, kGerman);
}

CResCompiler_SettingsDlg::CResCompiler_SettingsDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterResCompilerSettingsDialog();
    MapCommand(IDC_METHOD_EXTERNAL, BN_CLICKED, [this] { OnMethodChosen(IDC_METHOD_EXTERNAL); });
    MapCommand(IDC_METHOD_EMBEDDED, BN_CLICKED, [this] { OnMethodChosen(IDC_METHOD_EMBEDDED); });
    // One handler serves both check boxes, since it reads all controls again and need not know
    // which one was clicked.
    for (int id : {IDC_OWN_ICON, IDC_OWN_FILE_INFO})
        MapCommand(id, BN_CLICKED, [this] { OnSettingChanged(); });
    // The argument is the method to run: 0 keeps the resources external, 1 embeds them.
    MapCommand(IDC_COMPILE_EXTERNAL, BN_CLICKED, [this] { OnCompile(0); });
    MapCommand(IDC_COMPILE_EMBEDDED, BN_CLICKED, [this] { OnCompile(1); });
    MapCommand(IDC_BROWSE_ICON, BN_CLICKED, [this] { OnBrowseIcon(); });
    MapCommand(IDC_MORE_INFO, BN_CLICKED, [] { OpenHelpPage(AppState(), CString("guide-resourcecompiler.htm")); });
}

void CResCompiler_SettingsDlg::TakeProjectSettings(const CAppState& app)
{
    const CProject& project = app.m_project;
    // Any stored value other than 1 falls back to the external method, so a 2 becomes 0.
    m_nMethod = project.m_nCompilerMethod == 1 ? 1 : 0;
    // Cut to the same limit that DoDataExchange checks. A project text of 75 characters enters as
    // its first 60; uncut, it would fail validation at the first read although the user had typed
    // nothing.
    m_strCompany = project.m_strCompany.Left(kMaxTextLength);
    m_strCopyright = project.m_strCopyright.Left(kMaxTextLength);
    m_strDescription = project.m_strFileDescription.Left(kMaxTextLength);
    m_strAppName = project.m_strInternalName.Left(kMaxTextLength);
    m_strIconPath = app.m_menuDoc.m_MainPage.m_strIconFile;
    // Resolves the path in the dialog's own copy; the start page keeps the path as stored.
    ResolveCurrentDirPath(app, m_strIconPath);
}

// The file dialog's filter does not stop a user from typing another name, so the extension is
// checked again. "logo.png" is refused before the disk is consulted.
bool CResCompiler_SettingsDlg::IsIconFileChoice(const CString& path)
{
    return !path.IsEmpty() && HasFileExtension(path, CString("ico")) && FileExists(path);
}

BOOL CResCompiler_SettingsDlg::OnInitDialog()
{
    // The base call comes first, as it loads the members into the controls; the enabling then
    // follows the same members.
    const BOOL result = CDialogEx::OnInitDialog();
    EnableControls();
    return result;
}

void CResCompiler_SettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    // The two methods stand apart, each with its note and button, so they are exchanged one by one.
    auto* external = dynamic_cast<CButton*>(GetDlgItem(IDC_METHOD_EXTERNAL));
    auto* embedded = dynamic_cast<CButton*>(GetDlgItem(IDC_METHOD_EMBEDDED));
    // If either button is missing or of another type, m_nMethod keeps its value in both
    // directions.
    if (external && embedded) {
        if (dx->m_bSaveAndValidate) {
            // Only the embedded button is read, so it must be unchecked whenever the external
            // method is meant.
            m_nMethod = embedded->GetCheck() == BST_CHECKED ? 1 : 0;
        } else {
            external->SetCheck(m_nMethod == 1 ? BST_UNCHECKED : BST_CHECKED);
            embedded->SetCheck(m_nMethod == 1 ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    DDX_Check(dx, IDC_OWN_ICON, m_nOwnIcon);
    DDX_Text(dx, IDC_ICON_PATH, m_strIconPath);
    DDX_Check(dx, IDC_OWN_FILE_INFO, m_nOwnFileInfo);
    DDX_Text(dx, IDC_COMPANY, m_strCompany);
    // Each length check directly follows the transfer of its own field, because a failed check
    // refers to the control exchanged last. A failure makes UpdateData return FALSE, which the
    // compile handler relies on.
    DDV_MaxChars(dx, m_strCompany, kMaxTextLength);
    DDX_Text(dx, IDC_COPYRIGHT, m_strCopyright);
    DDV_MaxChars(dx, m_strCopyright, kMaxTextLength);
    DDX_Text(dx, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(dx, m_strDescription, kMaxTextLength);
    DDX_Text(dx, IDC_APP_NAME, m_strAppName);
    DDV_MaxChars(dx, m_strAppName, kMaxTextLength);
}

// Works from the members, so they must be current before the call. With method 1, own icon 1 and
// own file information 0, the path field and browse button are enabled while the four text fields
// stay disabled.
void CResCompiler_SettingsDlg::EnableControls()
{
    const bool embedded = m_nMethod == 1;
    const auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on);
    };
    enable(IDC_COMPILE_EXTERNAL, !embedded);
    enable(IDC_COMPILE_EMBEDDED, embedded);
    enable(IDC_OWN_ICON, embedded);
    enable(IDC_OWN_FILE_INFO, embedded);
    for (int id : {IDC_COMPANY, IDC_COPYRIGHT, IDC_DESCRIPTION, IDC_APP_NAME})
        enable(id, embedded && m_nOwnFileInfo != 0);
    enable(IDC_ICON_PATH, embedded && m_nOwnIcon != 0);
    enable(IDC_BROWSE_ICON, embedded && m_nOwnIcon != 0);
}

void CResCompiler_SettingsDlg::OnMethodChosen(int id)
{
    const int other = id == IDC_METHOD_EXTERNAL ? IDC_METHOD_EMBEDDED : IDC_METHOD_EXTERNAL;
    // Cleared before the controls are read: if the embedded button stayed checked after a click on
    // the external one, the exchange would set m_nMethod back to 1.
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(other)))
        button->SetCheck(BST_UNCHECKED);
    OnSettingChanged();
}

void CResCompiler_SettingsDlg::OnSettingChanged()
{
    // When validation fails, the enabling stays as it was until a later change can be read.
    if (UpdateData(TRUE))
        EnableControls();
}

void CResCompiler_SettingsDlg::OnCompile(int method)
{
    // A text that fails validation keeps the dialog open and starts no run.
    if (!UpdateData(TRUE))
        return;
    // Set after UpdateData, which has just written the radio buttons' state into m_nMethod; the
    // pressed button has the last word.
    m_nMethod = method;
    CompileRunSettings settings;
    settings.nMethod = m_nMethod;
    settings.strCompany = m_strCompany;
    settings.strDescription = m_strDescription;
    settings.strAppName = m_strAppName;
    settings.strCopyright = m_strCopyright;
    settings.bOwnIcon = m_nOwnIcon != 0;
    settings.bOwnFileInfo = m_nOwnFileInfo != 0;
    settings.strIconPath = m_strIconPath;
    // The callback may be empty, so both calls test it; the true before the run is matched by the
    // false after it.
    const CompileWaitWindow& wait = GetCompileWaitWindow();
    if (wait)
        wait(this, true);
    m_outcome = RunResourceCompile(AppState(), settings);
    if (wait)
        wait(this, false);
    // The member takes over whatever path the record holds after the run.
    m_strIconPath = settings.strIconPath;
    // Every outcome but NotCompiled counts as compiled, including those where a later step failed;
    // m_outcome keeps the difference.
    m_nCompiled = m_outcome == CompileOutcome::NotCompiled ? 0 : 1;
    // The same code as for closing without a run, so callers must look at m_nCompiled.
    EndDialog(IDCANCEL);
}

void CResCompiler_SettingsDlg::OnBrowseIcon()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, u"Icon Files (*.ico)|*.ico||", this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!IsIconFileChoice(path))
        return;
    // Saves the other fields' current input first, which UpdateData(FALSE) would otherwise
    // overwrite with old member values. The new path is assigned after this read, since the read
    // also puts the old path back into m_strIconPath.
    UpdateData(TRUE);
    m_strIconPath = path;
    UpdateData(FALSE);
}
