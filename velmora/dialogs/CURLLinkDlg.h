// CURLLinkDlg: the web link dialog: a button that opens a web address in the default browser (function
// OPENDOC) or in the HTML viewer with its window options (function STARTEXE).
//
// Calling order: construct, LoadFromLink, DoModal, on IDOK StoreToLink. The viewer options are not read
// back from a link; they start at the default each time. OK accepts only an address of more than 10
// characters that begins with "http://" or "https://" (in any letter case) and holds no blank, so the
// address cannot carry switches of its own onto the viewer's command line (string 1429 otherwise).
#pragma once

#include "platform/ui/CDialogEx.h"

class CLink;

constexpr UINT IDD_URL_LINK = 394;
constexpr int IDC_URL_ADDRESS = 1141;
constexpr int IDC_URL_BROWSER = 1099;
constexpr int IDC_URL_VIEWER = 1023;
constexpr int IDC_URL_BUTTONTEXT = 1135;
constexpr int IDC_URL_SETTINGS = 1146;

class CURLLinkDlg : public CDialogEx {
public:
    explicit CURLLinkDlg(CWnd* parent = nullptr);

    void LoadFromLink(CLink* link);
    CLink* StoreToLink();

    // The button text proposed for an address: without "http://" or "https://", cut before its last "."
    // and after its first ".".
    static CString ProposeButtonText(const CString& address);
    // Whether OK takes the address.
    static bool IsValidAddress(const CString& address);

    CLink* m_pLink = nullptr;
    CString m_strViewerOptions;
    CString m_strAddress;
    int m_nViewer = 0;
    CString m_strButtonText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void UpdateSettingsButton();
    void OnSettings();
    void OnAddressLeft();
};

void RegisterURLLinkDialog();
