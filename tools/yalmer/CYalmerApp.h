// CYalmerApp: the web message tool. The authoring program starts it with the information server's
// address (CMyCommandLineInfo.h); it fetches the software-information page (CWebInfo.h), saves it
// when asked with "/SAVE=" and announces that with "ZUMO-SWINFO_XML_READY", then shows the first
// message of "/KEYS=" that has a usable entry in a window of its picture's size (CYalmerView.h).
//
// Rules callers rely on:
// - Without SERVER, when the page cannot be fetched or no key gives a message, Yalmer ends without
//   ever showing a window.
// - Saving comes before the messages are tried; "ZUMO-SWINFO_XML_READY" (wParam the page's VERSION
//   as a decimal number, lParam 0) is broadcast only when the file exists afterwards.
// - Names of KEYS are tried in order up to the first empty one.
#pragma once

#include "tools/yalmer/CMyCommandLineInfo.h"
#include "tools/yalmer/CWebInfo.h"

#include "platform/ui/CWinApp.h"

class CYalmerView;

class CYalmerApp : public CWinApp {
public:
    CYalmerApp();

    BOOL InitInstance() override;

    // Takes the values over from a parsed command line (start-up step 3).
    void TakeCommandLine(const CMyCommandLineInfo& info);
    // Fetches the page, saves it when asked and shows the first available message; false when
    // there is nothing to show.
    bool RunWebInfo();
    // Saves the page at SAVE and announces it; false when no file stands there afterwards.
    bool SaveForVelmora();

    CMyCommandLineInfo m_cmdInfo;
    CString m_strKeys;
    CString m_strSave;
    CString m_strServer;
    CString m_strLang;
    CString m_strLinkParam;
    CWebInfo m_webInfo;
    int m_nSelected = -1;
    CYalmerView* m_pView = nullptr;
};

CYalmerApp* GetYalmerApp();
// "ZUMO-SWINFO_XML_READY": the page is saved for the authoring program.
UINT SoftwareInfoReadyMessage();
