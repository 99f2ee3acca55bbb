/*
 * Runs one two-button dialog for locking or unlocking object positions and describes it under two
 * template ids. The ids differ in caption and button texts but share the control ids, so one
 * exchange and one OK handler serve both. The choice travels from the radio group into m_nChoice,
 * and OK turns it into m_nLockResult.
 */
#include "CLockDlg.h"

#include "CLockAllDlg.h"

#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"

namespace {

using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The unlock button must directly follow the lock button, whose WS_GROUP starts the group:
// DDX_Radio counts positions from there, so lock is 0 and unlock is 1.
DialogTemplate Describe(UINT id, WORD language, const char* caption, const char* lock, const char* unlock,
                        const char* note)
{
    DialogTemplate d = pagedlg::Describe(id, language, caption);
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CLockDlg::kLock, CString(lock), WS_GROUP));
    d.items.push_back(MakeDialogItem(ControlKind::RadioButton, CLockDlg::kUnlock, CString(unlock)));
    d.items.push_back(Sized(MakeDialogItem(ControlKind::Static, IDC_STATIC, CString(note)), 220, 20));
    d.buttons = propdlg::OkCancel(language);
    return d;
}

const char* const kNoteEnglish =
    "If the position of an object is locked, it can not be moved (dragged) with the mouse.";
const char* const kNoteGerman =
    "Wenn die Position eines Objektes gesperrt ist, kann es nicht mit der Maus verschoben (gezogen) werden.";

} // namespace

void RegisterLockDialogs()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        // A language other than German falls through to the English description.
        if (language == LANG_GERMAN)
            return Describe(CLockDlg::IDD, LANG_GERMAN, "Objektposition sperren", "Objektposition sperren",
                            "Objektposition freigeben", kNoteGerman);
        return Describe(CLockDlg::IDD, LANG_ENGLISH, "Lock the object position", "Lock object position",
                        "Unlock object position", kNoteEnglish);
    });
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return Describe(CLockAllDlg::IDD, LANG_GERMAN, "Position aller Objekte sperren",
                            "Alle Objekte der aktuellen Objektliste sperren",
                            "Alle Objekte der aktuellen Objektliste freigeben.", kNoteGerman);
        return Describe(CLockAllDlg::IDD, LANG_ENGLISH, "Lock the position of all objects",
                        "Lock all objects of the current the object list",
                        "Unlock all objects of the current the object list.", kNoteEnglish);
    });
}

CLockDlg::CLockDlg(CWnd* parent) : CLockDlg(IDD, parent) {}

CLockDlg::CLockDlg(UINT templateId, CWnd* parent) : CDialogEx(templateId, parent)
{
    // The base constructor has already run by now; the descriptions only have to exist before
    // DoModal.
    RegisterLockDialogs();
}

void CLockDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Radio(dx, kLock, m_nChoice);
}

void CLockDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The two numberings run opposite ways: choice 0 (lock) gives result 1, choice 1 (unlock)
    // gives 0.
    m_nLockResult = m_nChoice == 0 ? 1 : 0;
    EndDialog(IDOK);
}
