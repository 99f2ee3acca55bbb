/*
 * Shows the version text and a link whose caption is the web address itself. The caption, set once
 * in OnInitDialog, and each click on the link both ask WebSite, which looks the address up anew.
 */
#include "CAboutDlg.h"

#include "OstrelResources.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWinApp.h"

CAboutDlg::CAboutDlg(const CString& versionText, CWnd* parent)
    : CDialogEx(ostrel::IDD_ABOUTBOX, parent), m_strVersion(versionText)
{
    ostrel::RegisterOstrelResources();
    MapCommand(ostrel::IDC_ABOUT_LINK, BN_CLICKED, [this] { OnLink(); });
}

CString CAboutDlg::WebSite()
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is no profile to ask, so the default address stands.
    return app ? app->GetProfileString("Settings", "WebSite", kDefaultWebSite) : CString(kDefaultWebSite);
}

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, ostrel::IDC_ABOUT_VERSION, m_strVersion);
}

BOOL CAboutDlg::OnInitDialog()
{
    const BOOL result = CDialogEx::OnInitDialog();
    if (CWnd* link = GetDlgItem(ostrel::IDC_ABOUT_LINK))
        link->SetWindowText(WebSite());
    return result;
}

void CAboutDlg::OnLink()
{
    ShellExecuteW(nullptr, "open", WebSite(), CString(), CString(), SW_SHOWNORMAL);
}
