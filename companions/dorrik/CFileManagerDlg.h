// CFileManagerDlg (dialog 311): tells that files can be dropped into the main window and offers to
// open the file manager on the archive's folder (button 1005: "explore" on the folder, also as the
// working folder, shown normally; the dialog then closes). Close ends it without starting anything.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialogEx.h"

class CFileManagerDlg : public CDialogEx {
public:
    explicit CFileManagerDlg(const CString& folder, CWnd* parent = nullptr);

private:
    void OnLaunch();

    CString m_strFolder;
};
