/*
 * Asks for the user name and password a server demands, in German or English. The template
 * describes the controls for one language; OnInitDialog then fills in what depends on the server,
 * and OnOK copies the input into members for the caller. The dialog sends and stores nothing
 * itself.
 */
#include "InternetCredentialsDialog.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace zumo {
namespace {

bool German()
{
    return ResourceLanguage() == LANG_GERMAN;
}

// Builds the template for the language passed in, while OnInitDialog asks German() for its own
// texts; a new text needs both languages in either place.
DialogTemplate Description(WORD language)
{
    const bool german = language == LANG_GERMAN;
    DialogTemplate d;
    d.id = IDD_INTERNET_CREDENTIALS;
    d.language = language;
    d.caption = german ? CString(u"Anmeldung erforderlich") : CString(u"Sign-in required");
    // The texts come from the server: no mnemonics.
    DialogItem text = MakeDialogItem(ControlKind::Static, IDC_INTERNET_CREDENTIALS_TEXT, "", SS_NOPREFIX);
    text.width = 220;
    text.height = 24;
    d.items.push_back(text);
    DialogItem user = MakeDialogItem(ControlKind::Edit, IDC_INTERNET_CREDENTIALS_USER, "", ES_AUTOHSCROLL | WS_BORDER);
    user.label = german ? CString(u"&Benutzername:") : CString(u"&User name:");
    user.width = 140;
    d.items.push_back(user);
    DialogItem password = MakeDialogItem(ControlKind::Edit, IDC_INTERNET_CREDENTIALS_PASSWORD, "",
                                         ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER);
    password.label = german ? CString(u"&Kennwort:") : CString(u"&Password:");
    password.width = 140;
    d.items.push_back(password);
    // The warning is part of each template, whatever the connection; OnInitDialog decides whether
    // it shows.
    DialogItem plain =
        MakeDialogItem(ControlKind::Static, IDC_INTERNET_CREDENTIALS_PLAIN,
                       german ? CString(u"Die Verbindung ist nicht verschlüsselt: das Kennwort wird lesbar übertragen.")
                              : CString(u"The connection is not encrypted: the password is sent as plain text."),
                       SS_NOPREFIX);
    plain.width = 220;
    plain.height = 16;
    d.items.push_back(plain);
    d.buttons = {MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON),
                 MakeDialogItem(ControlKind::PushButton, IDCANCEL, german ? "Abbrechen" : "Cancel")};
    return d;
}

} // namespace

// The comma expression registers the template before its id reaches the CDialog constructor, which
// runs ahead of the constructor body.
InternetCredentialsDialog::InternetCredentialsDialog(const CString& server, const CString& realm, bool secure)
    : CDialog((DialogTemplate::RegisterOnce(&Description), IDD_INTERNET_CREDENTIALS)), m_server(server), m_realm(realm),
      m_secure(secure)
{
}

BOOL InternetCredentialsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString text;
    // Without a realm a shorter sentence is used, so no empty quotes appear. Server and realm are
    // passed as arguments, so a percent sign in them is not read as a format.
    if (m_realm.IsEmpty())
        text = CString::Formatted(German() ? CString(u"Der Server %s verlangt einen Benutzernamen und ein Kennwort.")
                                           : CString(u"The server %s asks for a user name and password."),
                                  m_server);
    else
        text = CString::Formatted(German() ? CString(u"Der Server %s verlangt einen Benutzernamen und ein Kennwort "
                                                     u"für „%s“.")
                                           : CString(u"The server %s asks for a user name and password for \"%s\"."),
                                  m_server, m_realm);
    SetDlgItemText(IDC_INTERNET_CREDENTIALS_TEXT, text);
    // The warning is for plain http, where Basic sends the password merely Base64-encoded.
    if (CWnd* plain = GetDlgItem(IDC_INTERNET_CREDENTIALS_PLAIN))
        plain->ShowWindow(m_secure ? SW_HIDE : SW_SHOW);
    return TRUE;
}

void InternetCredentialsDialog::OnOK()
{
    // Both fields are read before the base class handles OK and before the password field is
    // emptied.
    m_user = GetDlgItemText(IDC_INTERNET_CREDENTIALS_USER);
    m_password = GetDlgItemText(IDC_INTERNET_CREDENTIALS_PASSWORD);
    // Empties the field so that the control no longer holds the password; m_password keeps the
    // copy for the caller.
    SetDlgItemText(IDC_INTERNET_CREDENTIALS_PASSWORD, CString());
    CDialog::OnOK();
}

} // namespace zumo
