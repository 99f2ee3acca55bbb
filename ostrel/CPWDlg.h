// CPWDlg (dialog 326): asks for the documentation password of a protected help container. The edit
// control 1002 is a password field; OK takes its text into m_strPassword and ends with IDOK, Cancel
// ends with IDCANCEL. The dialog makes no check of its own: OpenHelpContainer does.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialogEx.h"

class CPWDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 326;
    static constexpr int IDC_PASSWORD = 1002;

    explicit CPWDlg(CWnd* parent = nullptr);

    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the German and the English description of the dialog (idempotent).
void RegisterPasswordDialog();
