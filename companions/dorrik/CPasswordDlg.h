// CPasswordDlg (dialog 310): asks for a password, in one of two modes.
// - Enter-only (opening a protected archive): the repeat field is disabled and OK takes any text.
// - Encode (protecting the entries): OK refuses a password shorter than 8 characters (message 1117)
//   and a repeat text that differs from it (message 1118, exact comparison); the dialog then stays open.
// The hide check box (on at first) shows both fields hidden or plainly, keeping their texts.
// The caller sets m_bEnterOnly before DoModal and reads m_strPassword after OK.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialogEx.h"

namespace dorrik {

constexpr int kMinPasswordLength = 8;

// The message that keeps the dialog open, 0 when OK may close it.
UINT PasswordEntryProblem(const CString& password, const CString& repeat, bool enterOnly);

} // namespace dorrik

class CPasswordDlg : public CDialogEx {
public:
    explicit CPasswordDlg(CWnd* parent = nullptr);

    CString m_strPassword;
    int m_bHide = TRUE;
    CString m_strRepeat;
    bool m_bEnterOnly = false;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnHideClicked();
};
