/*
 * Lets the user switch a licence, a note and a password on or off, and pick the files that go with
 * the first two. The members are the state between record and controls: LoadFromRecord fills them,
 * UpdateData moves them to and from the controls, and SaveToRecord writes them out. Checks and
 * enabling read only the members, so each handler calls UpdateData(TRUE) before it relies on them.
 */
#include "CAccessControlDlg.h"

#include "DialogLanguages.h"
#include "PageDialogItems.h"
#include "PageDialogTexts.h"
#include "PropertyDialogHelpers.h"

#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"

namespace {

using propdlg::Beside;
using propdlg::Group;
using propdlg::Labelled;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Pairs of shown text and pattern, separated by bars; the double bar ends the list.
const char* const kDocumentFilter = "Text Files (txt, rtf)|*.txt;*.rtf|(txt)|*.txt|(rtf)|*.rtf||";

// Both language constants fill this by position, so a new text needs the same place in the struct
// and in each of them.
struct Texts {
    const char* caption;
    const char* license;
    const char* showLicense;
    const char* note;
    const char* showNote;
    const char* password;
    const char* askPassword;
    const char* passwordLabel;
    const char* wordPad;
};

const Texts kEnglish{"Access control",
                     "License agreement",
                     "Show a license agreement (txt, rtf) that must be accepted",
                     "Terms of use",
                     "Show a note on the terms of use (txt, rtf)",
                     "Password",
                     "Ask for a password",
                     "Password (at least 8 characters):",
                     "Wordpad..."};
const Texts kGerman{"Zugangskontrolle",
                    "Lizenzvereinbarung",
                    "Lizenzvereinbarung (txt, rtf) anzeigen, die angenommen werden muss",
                    "Nutzungshinweise",
                    "Hinweis zu den Nutzungsbedingungen (txt, rtf) anzeigen",
                    "Passwort",
                    "Passwort abfragen",
                    "Passwort (mindestens 8 Zeichen):",
                    "Wordpad..."};

zumo::DialogItem PathEdit(int id)
{
    return Sized(MakeDialogItem(ControlKind::Edit, id, "", ES_AUTOHSCROLL | WS_BORDER), 200);
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d = pagedlg::Describe(CAccessControlDlg::IDD, language, t.caption);
    d.items.push_back(
        Group(IDC_STATIC, t.license,
              {
                  MakeDialogItem(ControlKind::CheckBox, CAccessControlDlg::kLicense, t.showLicense),
                  PathEdit(CAccessControlDlg::kLicenseFile),
                  Beside(MakeDialogItem(ControlKind::PushButton, CAccessControlDlg::kLicenseButton, "...")),
              }));
    d.items.push_back(Group(IDC_STATIC, t.note,
                            {
                                MakeDialogItem(ControlKind::CheckBox, CAccessControlDlg::kNote, t.showNote),
                                PathEdit(CAccessControlDlg::kNoteFile),
                                Beside(MakeDialogItem(ControlKind::PushButton, CAccessControlDlg::kNoteButton, "...")),
                            }));
    d.items.push_back(Group(
        IDC_STATIC, t.password,
        {
            MakeDialogItem(ControlKind::CheckBox, CAccessControlDlg::kPasswordOn, t.askPassword),
            Labelled(Sized(MakeDialogItem(ControlKind::Edit, CAccessControlDlg::kPassword, "", ES_PASSWORD | WS_BORDER),
                           100),
                     t.passwordLabel),
        }));
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, CAccessControlDlg::kWordPad, t.wordPad));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

} // namespace

void RegisterAccessControlDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
    RegisterPageDialogTexts();
}

CAccessControlDlg::CAccessControlDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterAccessControlDialog();
    for (int check : {kLicense, kNote, kPasswordOn})
        MapCommand(check, BN_CLICKED, [this] {
            // A click changes only the check box. CurrentEnabling looks at the members, so they
            // are refreshed first.
            if (UpdateData(TRUE))
                UpdateEnabling();
        });
    MapCommand(kLicenseButton, BN_CLICKED, [this] { Browse(m_strLicenseFile); });
    MapCommand(kNoteButton, BN_CLICKED, [this] { Browse(m_strNoteFile); });
    MapCommand(kWordPad, BN_CLICKED, [] {
        ShellExecuteW(nullptr, CString("open"), CString("WordPad.exe"), CString(), CString(), SW_SHOWNORMAL);
    });
}

// Missing entries count as switched off or as an empty path. PASSWORD is not read, so a record
// with PASSWORD_EN set needs a password typed again before CheckOk passes.
void CAccessControlDlg::LoadFromRecord(const CString& record)
{
    m_nLicense = GetRecordBool(record, "LICENSE_EN", false) ? 1 : 0;
    m_strLicenseFile = GetRecordString(record, "LICENSEFILE", "");
    m_nNote = GetRecordBool(record, "NOTE_EN", false) ? 1 : 0;
    m_strNoteFile = GetRecordString(record, "NOTEFILE", "");
    m_nPasswordOn = GetRecordBool(record, "PASSWORD_EN", false) ? 1 : 0;
    m_strPassword.Empty();
}

void CAccessControlDlg::SaveToRecord(CString& record) const
{
    // Whatever the caller's record held before is dropped; it ends up with just the six entries
    // below.
    record.Empty();
    AddRecordBool(record, "LICENSE_EN", m_nLicense != 0);
    AddRecordString(record, "LICENSEFILE", m_strLicenseFile);
    AddRecordBool(record, "NOTE_EN", m_nNote != 0);
    AddRecordString(record, "NOTEFILE", m_strNoteFile);
    AddRecordBool(record, "PASSWORD_EN", m_nPasswordOn != 0);
    // Written even with the password switched off; PASSWORD_EN tells whether it applies.
    AddRecordString(record, "PASSWORD", m_strPassword);
}

UINT CAccessControlDlg::CheckOk() const
{
    // A path is demanded only while its switch is on; one left in a switched-off field is kept and
    // not checked.
    if (m_nLicense && m_strLicenseFile.IsEmpty())
        return IDS_ACCESS_NO_LICENSE_FILE;
    if (m_nNote && m_strNoteFile.IsEmpty())
        return IDS_ACCESS_NO_NOTE_FILE;
    if (m_nPasswordOn && m_strPassword.IsEmpty())
        return IDS_ACCESS_NO_PASSWORD;
    // The empty case has its own message and is tested first. Here 7 characters are refused and 8
    // pass.
    if (m_nPasswordOn && m_strPassword.GetLength() < kMinPasswordLength)
        return IDS_ACCESS_SHORT_PASSWORD;
    return 0;
}

CAccessControlDlg::Enabling CAccessControlDlg::CurrentEnabling() const
{
    // A path and its browse button follow the same switch. The check boxes and the WordPad button
    // are not listed, so they stay usable.
    return {{kLicenseFile, m_nLicense != 0},
            {kLicenseButton, m_nLicense != 0},
            {kNoteFile, m_nNote != 0},
            {kNoteButton, m_nNote != 0},
            {kPassword, m_nPasswordOn != 0}};
}

void CAccessControlDlg::UpdateEnabling()
{
    pagedlg::ApplyEnabling(*this, CurrentEnabling());
}

BOOL CAccessControlDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    // Runs after the base call because the controls must exist; the loaded switches then decide
    // which fields start enabled.
    UpdateEnabling();
    return TRUE;
}

void CAccessControlDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Check(dx, kLicense, m_nLicense);
    DDX_Text(dx, kLicenseFile, m_strLicenseFile);
    DDX_Check(dx, kNote, m_nNote);
    DDX_Text(dx, kNoteFile, m_strNoteFile);
    DDX_Check(dx, kPasswordOn, m_nPasswordOn);
    DDX_Text(dx, kPassword, m_strPassword);
}

void CAccessControlDlg::OnOK()
{
    // CheckOk judges the members, so what was typed has to reach them first.
    if (!UpdateData(TRUE))
        return;
    if (const UINT refusal = CheckOk()) {
        ShowPageDialogText(refusal);
        // Returning without EndDialog keeps the dialog open with the entries intact.
        return;
    }
    EndDialog(IDOK);
}

void CAccessControlDlg::Browse(CString& field)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, CString(kDocumentFilter).GetString(), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString chosen = dialog.GetPathName();
    // Reading the controls here saves what was typed elsewhere, such as the password, which
    // UpdateData(FALSE) below would otherwise overwrite with old member values. It must come
    // before the assignment, because it also reloads the field from its edit and would undo the
    // choice.
    if (!FileExists(chosen) || !UpdateData(TRUE))
        return;
    field = chosen;
    UpdateData(FALSE);
}
