#include "CPWDlg.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

DialogTemplate PasswordDialog(WORD language, const char* caption, const char* notice, const char* label,
                              const char* cancel)
{
    DialogTemplate d;
    d.id = CPWDlg::IDD;
    d.language = language;
    d.caption = CString::FromUtf8(caption);
    DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, CString::FromUtf8(notice));
    text.width = 200;
    d.items.push_back(text);
    DialogItem edit = MakeDialogItem(ControlKind::Edit, CPWDlg::IDC_PASSWORD, CString(), ES_PASSWORD | WS_BORDER);
    edit.label = CString::FromUtf8(label);
    edit.width = 140;
    d.items.push_back(edit);
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, CString::FromUtf8(cancel)));
    return d;
}

} // namespace

void RegisterPasswordDialog()
{
    DialogTemplate::RegisterOnce([](WORD language) {
        if (language == LANG_GERMAN)
            return PasswordDialog(LANG_GERMAN, "Ostrel - Passwort",
                                  "Die Dokumentation ist passwortgeschützt, bitte geben Sie das Passwort ein.",
                                  "Passwort:", "Abbrechen");
        return PasswordDialog(LANG_ENGLISH, "Ostrel - Password",
                              "The documentation is password protected, please enter the password.",
                              "Password:", "Cancel");
    });
}

CPWDlg::CPWDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterPasswordDialog();
}

void CPWDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_PASSWORD, m_strPassword);
}
