// CAboutDlg: the about box (dialog 100); control 1203 shows the program's version as its version
// resource gives it.
#pragma once

#include "platform/ui/CDialogEx.h"

class CAboutDlg : public CDialogEx {
public:
    // The version text shown in control 1203.
    explicit CAboutDlg(const CString& version, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    CString m_strVersion;
};
