/*
 * Brings the copy tool up from its command line. InitInstance registers the resources, sets the
 * language, takes the switches over and may start the copy run before it opens the empty document
 * and shows the window. An early run waits in m_pEarlyRun until TakeEarlyRun hands it over or
 * drops it.
 */
#include "companions/jostal/CJostalApp.h"

#include "companions/jostal/CJostalDoc.h"
#include "companions/jostal/CJostalView.h"
#include "companions/jostal/JostalPaths.h"
#include "companions/jostal/JostalTexts.h"
#include "companions/jostal/MainFrame.h"

#include "foundation/FileHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CSingleDocTemplate.h"

UINT JostalReadyMessage()
{
    // Windows gives every program that registers this name the same number, so the text must match
    // the receiver's exactly.
    static const UINT message = RegisterWindowMessageW(CString(u"JOSTAL_READY"));
    return message;
}

CJostalApp::CJostalApp() : CWinAppEx(u"ZUMO_Jostal"), m_messages(jostal::kGermanMessages, jostal::kEnglishMessages)
{
    JostalReadyMessage();
}

BOOL CJostalApp::InitInstance()
{
    CWinAppEx::InitInstance();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(4);

    jostal::RegisterJostalResources();
    // Reads string 129, so the resources must be registered first; the messages then follow the
    // language found.
    m_language.ReadFromResource(jostal::IDS_LANGUAGE);
    m_messages.SetLanguage(m_language.GetLanguage());

    AddDocTemplate(new CSingleDocTemplate(jostal::IDR_MAINFRAME, RUNTIME_CLASS(CJostalDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CJostalView)));

    // These defaults stay in force when TakeCommandLine returns early.
    m_strSourceFolder.Empty();
    m_strDestinationFolder.Empty();
    m_bSubFolders = TRUE;
    m_bMessage = TRUE;
    m_nId = 0;
    ParseCommandLine(m_cmdInfo);
    TakeCommandLine(m_cmdInfo);
    StartEarlyRun();

    CCommandLineInfo shellCommand; // a new, empty document whatever plain arguments were given
    if (!ProcessShellCommand(shellCommand))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CJostalApp::TakeCommandLine(const CMyCommandLineInfo& info)
{
    if (!info.m_bSwitchSeen)
        return;
    m_strSourceFolder = info.m_strSourceFolder;
    m_strDestinationFolder = info.m_strDestinationFolder;
    m_bSubFolders = info.m_bSubFolders;
    m_bMessage = info.m_bMessage;
    m_bAutoExit = info.m_bAutoExit;
    m_strFileSpec = info.m_strFileSpec;
    m_strExclude = info.m_strExclude;
    m_bCopyOnlyNewerFiles = info.m_bCopyOnlyNewerFiles;
    m_nId = info.m_nId;
    m_strRun = info.m_strRun;
    const CString placeholder(u"%CURRENTDIR%");
    // Needs the destination taken over above: with "D:\out", "%CURRENTDIR%\a.exe" becomes
    // "D:\out\a.exe".
    if (m_strRun.Find(placeholder) >= 0)
        ReplaceFirst(m_strRun, placeholder, m_strDestinationFolder);
}

void CJostalApp::StartEarlyRun()
{
    // The same tests as the view's check: a run it would refuse is not started.
    if (m_strSourceFolder.IsEmpty() || m_strDestinationFolder.IsEmpty() || !FileExists(m_strSourceFolder) ||
        !FileExists(m_strDestinationFolder))
        return;
    auto run = std::make_unique<CJostalRun>();
    // TakeEarlyRun compares these settings field by field, so its caller must pass the folders
    // normalised in the same way to get the run. A refused run is destroyed on return.
    if (run->Start({jostal::NormaliseFolderPath(m_strSourceFolder), jostal::NormaliseFolderPath(m_strDestinationFolder),
                    m_bSubFolders, m_strFileSpec, m_strExclude, m_bCopyOnlyNewerFiles}))
        m_pEarlyRun = std::move(run);
}

std::unique_ptr<CJostalRun> CJostalApp::TakeEarlyRun(const CJostalRun::Settings& settings)
{
    std::unique_ptr<CJostalRun> run = std::move(m_pEarlyRun);
    if (run && !(run->GetSettings() == settings))
        run.reset();
    return run;
}

CJostalApp* GetJostalApp()
{
    return dynamic_cast<CJostalApp*>(AfxGetApp());
}
