// CDorrikDlg (dialog 430): picks one entry of an archive of the project. The caller sets the root
// folder and, optionally, a preset archive (a full path; only that archive is then offered); after
// OK, m_strResult holds the archive's full path, "?" and the entry name.
//
// Without a preset the archives (*.zumoar) below the root folder are listed relative to it; with
// exactly one, its entries are listed at once. Only archives that the archive reader accepts list
// entries (a password-protected one lists its names, which the reader keeps readable); entry names
// that would leave their folder (a ".." part, a leading separator, a drive) are not offered.
#pragma once

#include "foundation/CFileArchive.h"
#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_DORRIK = 430;
constexpr int IDC_DORRIK_ENTRIES = 1069;
constexpr int IDC_DORRIK_ARCHIVES = 1231;

class CDorrikDlg : public CDialogEx {
public:
    explicit CDorrikDlg(CWnd* parent = nullptr);

    CString m_strRootFolder;
    CFileArchive m_archive;
    CString m_strCurrentArchive;
    CString m_strResult;
    CString m_strChosenEntry;
    CString m_strChosenArchive; // the preset archive, set by the caller before DoModal

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnArchiveSelected();
    void OnEntryDoubleClicked();
    void ListArchiveEntries(const CString& archivePath);
    CString SelectedText(int listId) const;
};

// Adds dialog 430 in both languages; idempotent.
void RegisterDorrikDialog();
