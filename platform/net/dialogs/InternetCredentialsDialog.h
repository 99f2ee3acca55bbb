// The credentials dialog of an HTTP request: the server and its realm, a user name and a masked
// password. Over plain http it says that the password travels unencrypted. Its description exists in
// German and English. The password is taken out on OK and the field emptied, so no record of the
// dialog's controls holds it.
#pragma once

#include "platform/ui/CDialog.h"

namespace zumo {

constexpr UINT IDD_INTERNET_CREDENTIALS = 0x7E04;
constexpr int IDC_INTERNET_CREDENTIALS_TEXT = 1001;
constexpr int IDC_INTERNET_CREDENTIALS_USER = 1002;
constexpr int IDC_INTERNET_CREDENTIALS_PASSWORD = 1003;
constexpr int IDC_INTERNET_CREDENTIALS_PLAIN = 1004;

class InternetCredentialsDialog : public CDialog {
public:
    // `server` as the user should know it ("host" or "host:port").
    InternetCredentialsDialog(const CString& server, const CString& realm, bool secure);

    const CString& User() const { return m_user; }
    const CString& Password() const { return m_password; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_server;
    CString m_realm;
    bool m_secure;
    CString m_user;
    CString m_password;
};

} // namespace zumo
