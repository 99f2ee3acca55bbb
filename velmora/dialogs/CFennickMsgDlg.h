// CFennickMsgDlg: tells the author that the slideshow programs are missing and offers their download
// page (a setting per language, profile section "SETTINGS": FENNICK_DOWNLOAD_GER, FENNICK_DOWNLOAD_ENU).
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_FENNICK_MISSING = 387;
constexpr int IDC_FENNICK_DOWNLOAD = 1136;

class CFennickMsgDlg : public CDialogEx {
public:
    explicit CFennickMsgDlg(CWnd* parent = nullptr);

    // The download page for the user-interface language.
    static CString DownloadPage();
};

void RegisterFennickMsgDialog();
