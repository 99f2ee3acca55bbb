/*
 * Keeps the two texts given at construction in members and lets data exchange put them into the
 * dialog's fields, so both must be set before the dialog is shown.
 */
#include "companions/dorrik/CAboutDlg.h"

#include "companions/dorrik/DorrikTexts.h"

#include "platform/ui/CDataExchange.h"

namespace dorrik {

CAboutDlg::CAboutDlg(const CString& fileVersion, const CString& copyright, CWnd* parent)
    : CDialogEx(IDD_ABOUTBOX, parent), m_strVersion(fileVersion), m_strCopyright(copyright)
{
    RegisterDorrikResources();
}

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CDialogEx::DoDataExchange(dx);
    DDX_Text(dx, IDC_ABOUT_VERSION, m_strVersion);
    DDX_Text(dx, IDC_ABOUT_COPYRIGHT, m_strCopyright);
}

} // namespace dorrik
