// CMediaPlayerDlg: the media button dialog: the player (Windows Media Player or one of the two Media
// Player Classic programs), the media file and the player's run-time options. It keeps the player
// settings record and BuildMediaPlayerCommand makes the button's link (STARTEXE, "MEDIAPLAYER").
//
// Calling order: construct, LoadFromRecord, DoModal; on IDOK SaveToRecord and BuildMediaPlayerCommand.
// OK refuses a Media Player Classic that is not found (string 1354) and an empty media file (1355). A
// stored player path counts as found only when CDownloadDlg::IsValidPlayerPath holds for it.
#pragma once

#include "platform/ui/CDialogEx.h"

class CLink;

constexpr UINT IDD_MEDIAPLAYER = 406;
constexpr int IDC_MEDIAPLAYER_FILE = 1016;
constexpr int IDC_MEDIAPLAYER_BROWSE = 1201;
constexpr int IDC_MEDIAPLAYER_WIDTH = 1005;
constexpr int IDC_MEDIAPLAYER_HEIGHT = 1006;
constexpr int IDC_MEDIAPLAYER_WMP = 1174;
constexpr int IDC_MEDIAPLAYER_MPC = 1023;
constexpr int IDC_MEDIAPLAYER_MPCHC = 1024;
constexpr int IDC_MEDIAPLAYER_FULLSCREEN = 1176;
constexpr int IDC_MEDIAPLAYER_WINDOW = 1177;
constexpr int IDC_MEDIAPLAYER_CLOSE = 1178;
constexpr int IDC_MEDIAPLAYER_WMP_FULLSCREEN = 1179;
constexpr int IDC_MEDIAPLAYER_ASSISTANT = 1175;
constexpr int IDC_MEDIAPLAYER_INSTALL_MPC = 1180;
constexpr int IDC_MEDIAPLAYER_INSTALL_MPCHC = 1181;

class CMediaPlayerDlg : public CDialogEx {
public:
    explicit CMediaPlayerDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    void SaveToRecord(CString& record) const;
    // The switches of PARAM_FILE for the members.
    CString BuildSwitches() const;
    // Whether the control of the id is enabled for the player and screen choices (other ids: true).
    static bool IsControlEnabled(int id, int playerType, int screenType);

    CString m_strMPlayerC;
    CString m_strMpcHc;
    bool m_bMPlayerCFound = false;
    bool m_bMpcHcFound = false;
    CString m_strMediaFile;
    int m_nWidth = 600;
    int m_nHeight = 400;
    int m_nPlayerType = 0;
    int m_nScreenType = 0;
    bool m_bClose = true;
    bool m_bWmpFullScreen = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void UpdateEnabling();
    void OnBrowse();
    void OnInstall(bool homeCinema);
};

void BuildMediaPlayerCommand(const CMediaPlayerDlg& dialog, CLink& link);

void RegisterMediaPlayerDialog();
