/*
 * Runs a notice whose OK button follows a check box, with a profile counter that finally ticks the
 * box by itself. The constructor registers the texts and maps the two clicks; opening the dialog
 * and clicking the check both go through UpdateConfirmState, which reads the box, moves the
 * counter and sets OK. The counter is kept in the profile, so it carries over from one showing to
 * the next.
 */
#include "CWebProjectMsg1_Dlg.h"

#include "DialogLanguages.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/HelpCommands.h"

#include "platform/core/Registry.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// Filled by position, and every member has the same type: a swapped pair of texts still compiles,
// so keep both tables in this order.
struct Texts {
    const char* caption;
    const char* converts;
    const char* consult;
    const char* readManual;
    const char* confirm;
    const char* proceed;
    const char* cancel;
};

const Texts kEnglish{"Platform-independent Web Menu",
                     "This function converts your Windows menu project into a platform-independent web menu "
                     "project. ",
                     "Please consult the tips in the manual. ",
                     "Read manual...",
                     "I have read the manual and would like to proceed. ",
                     "Proceed...",
                     "Cancel"};
const Texts kGerman{"Plattformunabhängiges Web-Menu",
                    "Mit dieser Funktion kann das Windows-Menu in ein plattformunabhängiges Web-Menu umgewandelt "
                    "werden.",
                    "Vor der Anwendung dieser Funktion müssen die Hinweise in der Dokumentation gelesen und beachtet "
                    "werden.",
                    "Dokumentation lesen...",
                    "Ich habe die Dokumentation gelesen und möchte fortfahren.",
                    "fortfahren",
                    "Abbrechen"};

DialogItem Text(const char* text)
{
    DialogItem item = MakeDialogItem(ControlKind::Static, IDC_STATIC, text);
    item.width = 360;
    return item;
}

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d;
    d.id = CWebProjectMsg1_Dlg::IDD;
    d.language = language;
    d.caption = t.caption;
    d.items.push_back(Text(t.converts));
    d.items.push_back(Text(t.consult));
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, CWebProjectMsg1_Dlg::kReadManual, t.readManual));
    d.items.push_back(MakeDialogItem(ControlKind::CheckBox, CWebProjectMsg1_Dlg::kConfirm, t.confirm, BS_AUTOCHECKBOX));
    // Starts disabled; UpdateConfirmState enables it once the check has been read.
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, t.proceed, BS_DEFPUSHBUTTON | WS_DISABLED));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel));
    return d;
}

const CString kSection("Settings");
const CString kValue("WebMsg");

} // namespace

void RegisterWebProjectMsgDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CWebProjectMsg1_Dlg::CWebProjectMsg1_Dlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterWebProjectMsgDialog();
    MapCommand(kReadManual, BN_CLICKED, [this] { OnReadManual(); });
    MapCommand(kConfirm, BN_CLICKED, [this] { UpdateConfirmState(); });
}

int CWebProjectMsg1_Dlg::ReadWebMsgCount()
{
    return static_cast<int>(GetProfileIntW(kSection, kValue, 0));
}

bool CWebProjectMsg1_Dlg::CountShowing()
{
    const int count = ReadWebMsgCount();
    if (count >= kTickedCount)
        return true;
    WriteProfileIntW(kSection, kValue, count + 1);
    return false;
}

// Has no upper limit. Starting from 0, one reading gives 1000; the next eight counting steps still
// return false and raise it to 1008, and the ninth finds the box to be ticked.
void CWebProjectMsg1_Dlg::CountManualReading()
{
    WriteProfileIntW(kSection, kValue, ReadWebMsgCount() + 1000);
}

void CWebProjectMsg1_Dlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Check(dx, kConfirm, m_nConfirm);
}

BOOL CWebProjectMsg1_Dlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    UpdateConfirmState();
    return TRUE;
}

void CWebProjectMsg1_Dlg::UpdateConfirmState()
{
    // The box must be read before counting, since the tick set below has to override what the user
    // clicked.
    UpdateData(TRUE);
    CWnd* ok = GetDlgItem(IDOK);
    if (!ok)
        return;
    // From 1008 on this also undoes a click that cleared the box, so it can no longer be unticked
    // and OK stays enabled.
    if (CountShowing()) {
        m_nConfirm = BST_CHECKED;
        UpdateData(FALSE);
    }
    ok->EnableWindow(m_nConfirm == BST_CHECKED);
}

void CWebProjectMsg1_Dlg::OnReadManual()
{
    OpenHelpPage(AppState(), CString(kManualPage));
    CountManualReading();
    m_nConfirm = BST_CHECKED;
}

void CWebProjectMsg1_Dlg::OnOK()
{
    // Reads the box afresh, so closing depends on the tick itself and not on the button's enabled
    // state.
    UpdateData(TRUE);
    if (m_nConfirm == BST_CHECKED)
        EndDialog(IDOK);
}
