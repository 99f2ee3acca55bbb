// CCDRecDlg (dialog 404): tells how to burn the project's root folder with a burning program of the
// user's own; opens the folder in the file manager (1116) and puts its path on the clipboard (1169).
// The caller sets the folder before DoModal; the result is not used.
#pragma once

#include "platform/ui/CDialogEx.h"

class CCDRecDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 404;
    static constexpr int IDC_EXPLORER = 1116;
    static constexpr int IDC_CLIPBOARD = 1169;
    static constexpr int IDC_FOLDER = 1170;

    explicit CCDRecDlg(CWnd* parent = nullptr);

    // The folder to burn, set by the caller.
    CString m_strFolder;
    // The text of the read-only edit 1170; takes the folder when the dialog opens.
    CString m_strShownFolder;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnExplorer();
    void OnClipboard();
};

// Registers the German and English descriptions of dialog 404, once.
void RegisterCDRecDialog();
