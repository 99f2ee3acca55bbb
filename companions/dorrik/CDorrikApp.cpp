/*
 * Starts the tool in a fixed order: profile settings, version data, resources and document
 * template, then the shell command that brings up the document and its window, and last the
 * visible window. A start script from the environment is only posted at that point and runs later
 * as an ordinary command, sending its ids to the main frame. The about box and help take their
 * texts and folder from the version data read at start.
 */
#include "companions/dorrik/CDorrikApp.h"

#include "companions/dorrik/CAboutDlg.h"
#include "companions/dorrik/CDorrikDoc.h"
#include "companions/dorrik/CDorrikView.h"
#include "companions/dorrik/DorrikTexts.h"
#include "companions/dorrik/MainFrame.h"

#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/core/CCommandLineInfo.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"

namespace {

// The private command that runs the start script once the main window is shown.
constexpr UINT ID_RUN_START_SCRIPT = 32900;

CString Env(const char* name)
{
    CString value;
    GetEnvironmentVar(value, CString(name));
    return value;
}

} // namespace

CDorrikApp::CDorrikApp() : CWinApp(u"Dorrik")
{
    AddCommandHandler(ID_RUN_START_SCRIPT, [this] { RunStartScript(); });
    AddCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    AddCommandHandler(dorrik::ID_HELP_ARCHIVE, [this] { OnHelp(); });
    AddCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
}

BOOL CDorrikApp::InitInstance()
{
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    return Start(cmdInfo);
}

BOOL CDorrikApp::Start(CCommandLineInfo& shellCommand)
{
    CWinApp::InitInstance();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(4);

    m_version.ReadVersionResource(nullptr);
    m_strProgFolder = m_version.GetProgFolder();
    m_strVersion = m_version.GetVersion();

    dorrik::RegisterDorrikResources();
    // The template must be added before the shell command, which creates or opens the document
    // through it.
    AddDocTemplate(new CSingleDocTemplate(dorrik::IDR_MAINFRAME, RUNTIME_CLASS(CDorrikDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CDorrikView)));

    if (!ProcessShellCommand(shellCommand))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles(TRUE);
    // Posted, not called, so that the script starts from the message loop after Start has
    // returned.
    if (!Env("ZUMO_DORRIK_COMMANDS").IsEmpty() || Env("ZUMO_DORRIK_EXIT") == "1")
        m_pMainWnd->PostMessage(WM_COMMAND, ID_RUN_START_SCRIPT);
    return TRUE;
}

void CDorrikApp::RunStartScript()
{
    CWnd* frame = m_pMainWnd;
    if (!frame)
        return;
    CString commands = Env("ZUMO_DORRIK_COMMANDS");
    // Each round takes the first id off the list until nothing is left. SendMessage returns only
    // after the command is done, so a modal dialog holds back the ids behind it. Texts that give
    // no positive number are skipped.
    while (!commands.IsEmpty()) {
        CString command;
        SplitAtSeparator(command, commands, CString(","));
        if (const int id = ParseLeadingInt(command); id > 0)
            frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    }
    if (Env("ZUMO_DORRIK_EXIT") == "1")
        frame->PostMessage(WM_CLOSE);
}

void CDorrikApp::OnAppAbout()
{
    dorrik::CAboutDlg about(m_version.GetFileVersion(), m_version.GetCopyright());
    about.DoModal();
}

void CDorrikApp::OnHelp()
{
    ShellExecuteW(nullptr, CString("open"), m_strProgFolder + "\\Ostrel.exe", CString("Help.qbvf?Public/archive.htm"),
                  CString(), SW_SHOWNORMAL);
}

CDorrikApp* GetDorrikApp()
{
    // Null when the running application is of another type.
    return dynamic_cast<CDorrikApp*>(AfxGetApp());
}
