// CMediaPlayerAssistantDlg: compares the media players and opens their web pages (addresses are settings,
// profile section "SETTINGS").
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_MEDIAPLAYER_ASSISTANT = 407;
constexpr int IDC_ASSISTANT_FILETYPES = 1179;
constexpr int IDC_ASSISTANT_MPC = 1180;
constexpr int IDC_ASSISTANT_MPCHC = 1181;

class CMediaPlayerAssistantDlg : public CDialogEx {
public:
    explicit CMediaPlayerAssistantDlg(CWnd* parent = nullptr);

    // The support page on the file types that Windows Media Player plays.
    static CString FileTypesPage();
};

void RegisterMediaPlayerAssistantDialog();
