/*
 * Runs the tool from start to end: InitInstance reads the command line, creates the hidden window
 * and calls RunWebInfo, which fetches the page, saves it when asked and looks for a message to
 * show. The result of RunWebInfo becomes that of InitInstance, so a run that only saves ends the
 * program right after its broadcast. m_nSelected and m_pView link the application to the view,
 * which reads the chosen entry from m_webInfo.
 */
#include "tools/yalmer/CYalmerApp.h"

#include "tools/yalmer/CYalmerDoc.h"
#include "tools/yalmer/CYalmerFrame.h"
#include "tools/yalmer/CYalmerView.h"
#include "tools/yalmer/YalmerTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/ProcessBus.h"

UINT SoftwareInfoReadyMessage()
{
    // Windows gives every process that registers this text the same number, which is how the
    // receiver recognises the broadcast.
    static const UINT message = RegisterWindowMessageW(CString(u"ZUMO-SWINFO_XML_READY"));
    return message;
}

CYalmerApp::CYalmerApp() : CWinApp(u"Yalmer")
{
    SoftwareInfoReadyMessage();
    AddCommandHandler(ID_APP_ABOUT, [] {
        CAboutDlg about(AfxGetMainWnd());
        about.DoModal();
    });
}

BOOL CYalmerApp::InitInstance()
{
    CWinApp::InitInstance();
    yalmer::RegisterYalmerResources();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(0);
    AddDocTemplate(new CSingleDocTemplate(yalmer::IDR_MAINFRAME, RUNTIME_CLASS(CYalmerDoc), RUNTIME_CLASS(CYalmerFrame),
                                          RUNTIME_CLASS(CYalmerView)));
    ParseCommandLine(m_cmdInfo);
    TakeCommandLine(m_cmdInfo);
    if (m_strServer.IsEmpty())
        return FALSE;

    // Must be set before the document is created: the frame takes its first show command from here
    // and would otherwise appear before a message is known.
    m_nCmdShow = SW_HIDE;
    CCommandLineInfo shellCommand; // the one new document, whatever plain arguments were given
    if (!ProcessShellCommand(shellCommand) || !m_pMainWnd)
        return FALSE;
    return RunWebInfo() ? TRUE : FALSE;
}

void CYalmerApp::TakeCommandLine(const CMyCommandLineInfo& info)
{
    m_strSave = info.m_strSave;
    m_strKeys = info.m_strKeys;
    m_strServer = info.m_strServer;
    m_strLinkParam = info.m_strLinkParam;
    m_strLang = info.m_strLang;
    m_strLang.MakeUpper();
    // Only the first letter counts: "german" becomes "GER", and anything not starting with G
    // becomes "ENU".
    m_strLang = m_strLang.Left(1) == "G" ? CString(u"GER") : CString(u"ENU");
}

bool CYalmerApp::RunWebInfo()
{
    m_nSelected = -1;
    m_webInfo.SetServer(m_strServer, m_strLang);
    if (!m_webInfo.FetchInfo())
        return false;
    if (!m_strSave.IsEmpty())
        SaveForVelmora();

    CString keys = m_strKeys;
    while (!keys.IsEmpty()) {
        CString name;
        SplitAtSeparator(name, keys, CString(u"|"));
        // Parse skips an empty name, but here it ends the search: "UPGRADE||MESSAGE" never reaches
        // MESSAGE. A name without a usable entry only moves on to the next.
        if (name.IsEmpty())
            break;
        const int index = m_webInfo.SelectEntry(name);
        if (index < 0)
            continue;
        m_nSelected = index;
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        if (m_pView)
            m_pView->ShowEntry();
        return true;
    }
    return false;
}

bool CYalmerApp::SaveForVelmora()
{
    m_webInfo.SaveInfo(m_strSave);
    if (!FileExists(m_strSave))
        return false;
    // The cast through UINT keeps a negative number from being sign-extended in a 64-bit wParam.
    // Posting does not wait for the receivers.
    const int version = ParseLeadingInt(m_webInfo.m_strVersion);
    ::PostMessage(HWND_BROADCAST, SoftwareInfoReadyMessage(), static_cast<WPARAM>(static_cast<UINT>(version)), 0);
    return true;
}

CYalmerApp* GetYalmerApp()
{
    return dynamic_cast<CYalmerApp*>(AfxGetApp());
}
