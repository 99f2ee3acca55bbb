/*
 * Registers the resources in the constructor, before the dialog is created, and fills in the
 * version once the controls exist.
 */
#include "velmora/app/CAboutDlg.h"

#include "velmora/app/VelmoraResource.h"
#include "velmora/app/VelmoraResources.h"

CAboutDlg::CAboutDlg(const CString& version, CWnd* parent) : CDialogEx(IDD_ABOUTBOX, parent), m_strVersion(version)
{
    RegisterVelmoraResources();
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    SetDlgItemText(IDC_ABOUT_VERSION, m_strVersion);
    return TRUE;
}
