// CSupportDlg: the support dialog (374). Its texts ask the author to use the support function,
// promise an answer within 24 hours, ask to keep the maker's mail addresses off spam filters and
// treat addresses confidentially. Button 1128 sends the support message (the mail link, else the
// fallback file); button 1 closes the dialog.
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_SUPPORT = 374;
constexpr int IDC_SUPPORT_SEND = 1128;

class CSupportDlg : public CDialogEx {
public:
    explicit CSupportDlg(CWnd* parent = nullptr);

    // Set by the caller before the dialog is shown.
    CString m_strBody;
    CString m_strSubject;

protected:
    BOOL OnInitDialog() override;

private:
    void OnSupportButton();
};
