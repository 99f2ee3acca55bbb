// CDownloadDlg: helps to install one of the two Media Player Classic programs and to link its program
// file: it finds the installed program through its registry entry or lets the author browse for it.
//
// Calling order: construct, SetParams (usually with MediaPlayerClassic() or MediaPlayerClassicHomeCinema()),
// DoModal; on IDOK m_strPath is a valid player path (IsValidPlayerPath).
// Rules callers rely on:
// - FindPlayer takes a registry value unchecked (a later IsValidPlayerPath decides); IsValidPlayerPath
//   accepts only an existing regular file whose name is the program file name, standing after a folder.
// - The web pages and the registry key of Media Player Classic are settings (profile section "SETTINGS").
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_DOWNLOAD = 408;
constexpr int IDC_DOWNLOAD_HEADING = 1185;
constexpr int IDC_DOWNLOAD_ADDRESS = 1186;
constexpr int IDC_DOWNLOAD_FOLDER = 1187;
constexpr int IDC_DOWNLOAD_PATH = 1061;
constexpr int IDC_DOWNLOAD_WEBPAGE = 1184;
constexpr int IDC_DOWNLOAD_LINK = 1062;
constexpr int IDC_DOWNLOAD_BROWSE = 1201;

// What the download dialog needs to know of a player.
struct DownloadPlayer {
    CString programName;
    CString displayName;
    CString webPage;
    CString registryKey; // under HKEY_CURRENT_USER
    CString valueName;
};

DownloadPlayer MediaPlayerClassic();
DownloadPlayer MediaPlayerClassicHomeCinema();

class CDownloadDlg : public CDialogEx {
public:
    explicit CDownloadDlg(CWnd* parent = nullptr);

    void SetParams(const CString& currentPath, const CString& programName, const CString& displayName,
                   const CString& webPage, const CString& registryKey, const CString& valueName);
    void SetParams(const CString& currentPath, const DownloadPlayer& player);

    bool FindPlayer();
    bool IsValidPlayerPath(const CString& path) const;
    static bool IsValidPlayerPath(const CString& path, const CString& programName);

    CString m_strCurrentPath;
    CString m_strProgramName;
    CString m_strDisplayName;
    CString m_strWebPage;
    CString m_strRegistryKey;
    CString m_strValueName;
    CString m_strHeading;
    CString m_strAddress;
    CString m_strFolder;
    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnLink();
    void OnBrowse();
    void EnableLinking(bool enable);
};

void RegisterDownloadDialog();
