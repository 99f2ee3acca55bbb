// CCopyToUsbDlg (dialog 401): the destination of the USB copy, chosen through the folder browser.
//
// Rules:
// - A browsed drive root (a mounted volume) is taken at once; the system's root is refused (1336);
//   any other folder only after a Yes to the question that it is no drive root (1333 to 1335).
// - OK refuses an empty destination (1337), the system's root (1336) and a folder in the project
//   (1339, see CheckUsbDestination); the dialog then stays open.
#pragma once

#include "platform/ui/CDialogEx.h"

class CCopyToUsbDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 401;
    static constexpr int IDC_DESTINATION = 1061;
    static constexpr int IDC_BROWSE = 1159;

    explicit CCopyToUsbDlg(CWnd* parent = nullptr);

    // The destination shown and chosen.
    CString m_strDestination;
    // The project's root and project folders, which no destination may lie in; set by the caller.
    CString m_strRootFolder;
    CString m_strProjectFolder;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnBnClickedBrowse();
};

// Registers the German and English descriptions of dialog 401 and the USB messages; idempotent.
void RegisterCopyToUsbDialog();
