/*
 * Keeps a folder path and, on its launch button, passes it to the shell and closes.
 */
#include "companions/dorrik/CFileManagerDlg.h"

#include "companions/dorrik/DorrikTexts.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"

CFileManagerDlg::CFileManagerDlg(const CString& folder, CWnd* parent)
    : CDialogEx(dorrik::IDD_FILE_MANAGER, parent), m_strFolder(folder)
{
    dorrik::RegisterDorrikResources();
    MapCommand(dorrik::IDC_LAUNCH_FILE_MANAGER, BN_CLICKED, [this] { OnLaunch(); });
}

void CFileManagerDlg::OnLaunch()
{
    ShellExecuteW(GetSafeHwnd(), CString("explore"), m_strFolder, CString(), m_strFolder, SW_SHOWNORMAL);
    // The dialog closes with IDOK whether or not the shell could open the folder.
    EndDialog(IDOK);
}
