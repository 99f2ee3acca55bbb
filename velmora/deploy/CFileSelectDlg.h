// CFileSelectDlg (dialog 431): asks whether a file of the PC or an entry of an archive is wanted.
// The caller sets its options with SetBrowseOptions before DoModal; after IDOK m_strResult holds the
// full path of an existing file or an archive-entry target (the archive's full path, "?" and the entry
// name). The dialog ends with IDOK only with a result: its two choice buttons end it, Cancel leaves
// everything unchanged.
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_FILE_SELECT = 431;
constexpr int IDC_FILE_SELECT_PC = 1070;
constexpr int IDC_FILE_SELECT_ARCHIVE = 1230;

class CFileSelectDlg : public CDialogEx {
public:
    explicit CFileSelectDlg(CWnd* parent = nullptr);

    void SetBrowseOptions(const CString& initialFolder, const CString& fileFilter, const CString& defaultExtension,
                          const CString& initialFileName);

    CString m_strDefaultExtension;
    CString m_strInitialFileName;
    CString m_strFileFilter;
    CString m_strInitialFolder;
    CString m_strResult;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelectFromPc();
    void OnSelectFromArchive();
};

// Adds dialog 431 in both languages; idempotent.
void RegisterFileSelectDialog();
