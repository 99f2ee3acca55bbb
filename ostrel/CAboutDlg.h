// CAboutDlg: the help viewer's about box (dialog 100): the program's name, its version text (1000,
// the FileVersion value unchanged), the maker line and a link (1001) that opens the maker's web site.
// The address is the profile value Settings/WebSite (default kDefaultWebSite). OK closes it.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialogEx.h"

class CAboutDlg : public CDialogEx {
public:
    static constexpr const char* kDefaultWebSite = "https://www.zu-mo.example";

    explicit CAboutDlg(const CString& versionText, CWnd* parent = nullptr);

    // The address the link opens.
    static CString WebSite();

    CString m_strVersion;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    void OnLink();
};
