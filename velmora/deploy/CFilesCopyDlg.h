// CFilesCopyDlg (dialog 426): the wait window of an in-process copy. It copies on its first paint
// (after it is on the screen, see CDialog::OnFirstPaint), shows how the copy went in a message box and
// closes: DoModal gives IDOK when every file was copied, else IDCANCEL; WasCopied and GetFileCount
// tell the same afterwards.
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_FILES_COPY = 426;
constexpr UINT ID_RUN_FILE_COPY = 326;
constexpr UINT IDS_FILES_COPIED = 1342; // "%d": the number of files
constexpr UINT IDS_FILES_NOT_COPIED = 1343;

class CFilesCopyDlg : public CDialogEx {
public:
    explicit CFilesCopyDlg(CWnd* parent = nullptr);

    void SetCopyJob(const CString& sourceFolder, BOOL includeSubFolders, const CString& masks,
                    const CString& destinationFolder);
    bool WasCopied() const { return m_bCopied; }
    int GetFileCount() const { return m_nFileCount; }

protected:
    void OnFirstPaint() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnRunCopy();

private:
    CString m_strSourceFolder;
    BOOL m_bIncludeSubFolders = FALSE;
    CString m_strMasks;
    CString m_strDestinationFolder;
    int m_nStarted = 0;
    bool m_bCopied = false;
    int m_nFileCount = 0;
};

// Adds dialog 426 in both languages and its two messages to the string tables; idempotent.
void RegisterFilesCopyDialog();
