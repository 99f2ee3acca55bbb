// CResCompiler_ReadyDlg (dialog 425): tells that the project was compiled and closed, and offers the
// next steps: start the menu (1168), open the root folder (1116), burn it (1207), copy it to a USB
// device (1208) and restore edit mode (1209: sets the restore flag and closes).
//
// The caller sets the root path, the USB drive text and the start-screen record (with U+00B6
// separators) before DoModal. Burning and the USB copy run through ReadyDialogActions, which the
// application sets; burning defaults to the burn dialog (CCDRecDlg), the USB copy to nothing.
#pragma once

#include "platform/ui/CDialogEx.h"

#include <functional>

struct ReadyDialogActions {
    std::function<void(const CString& rootPath)> burn;
    std::function<void(const CString& rootPath, const CString& usbDrive, const CString& usbRecord)> copyToUsb;
};

// Replaces the actions (an empty one falls back to its default).
void SetReadyDialogActions(ReadyDialogActions actions);

class CResCompiler_ReadyDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 425;
    static constexpr int IDC_START_MENU = 1168;
    static constexpr int IDC_OPEN_ROOT = 1116;
    static constexpr int IDC_BURN = 1207;
    static constexpr int IDC_COPY_TO_USB = 1208;
    static constexpr int IDC_RESTORE = 1209;

    explicit CResCompiler_ReadyDlg(CWnd* parent = nullptr);

    CString m_strRootPath;
    CString m_strUsbDrive;
    CString m_strUsbRecord;
    int m_nRestore = 0;

private:
    void OnStartMenu();
    void OnOpenRoot();
    void OnBurn();
    void OnCopyToUsb();
    void OnRestore();
};

// Registers the German and English descriptions of dialog 425, once.
void RegisterResCompilerReadyDialog();
