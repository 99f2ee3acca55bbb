/*
 * Prepares the launcher and opens its single window. The texts are registered first, then the
 * language, the program folder and the command line switches are stored in public members, and
 * only then is the document with its frame and view created. The view reads these members, so they
 * have to be complete before the window exists.
 */
#include "tools/pellwick/CPellwickApp.h"

#include "tools/pellwick/CMainFrame.h"
#include "tools/pellwick/CPellwickDoc.h"
#include "tools/pellwick/CPellwickView.h"
#include "tools/pellwick/PellwickSwitches.h"
#include "tools/pellwick/PellwickTexts.h"

#include "companions/shared/CAboutDlg.h"
#include "companions/shared/CMessageManager.h"
#include "companions/shared/UpdateMessages.h"
#include "foundation/PathHelpers.h"
#include "platform/core/CommandLine.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/StringTable.h"

CPellwickApp::CPellwickApp() : CWinApp(u"Pellwick")
{
    UpdateReadyMessage();
    NobrakCloseMessage();
    AddCommandHandler(ID_APP_ABOUT, [] {
        CAboutDlg about(AfxGetMainWnd());
        about.DoModal();
    });
}

BOOL CPellwickApp::InitInstance()
{
    CWinApp::InitInstance();
    // Must precede the template and the LoadString below, which both use identifiers registered
    // here.
    pellwick::RegisterPellwickResources();
    SetRegistryKey(u"Local AppWizard-Generated Applications");
    LoadStdProfileSettings(0);
    AddDocTemplate(new CSingleDocTemplate(pellwick::IDR_MAINFRAME, RUNTIME_CLASS(CPellwickDoc),
                                          RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CPellwickView)));

    m_strLanguage = LoadString(pellwick::IDS_LANGUAGE);
    m_bGerman = m_strLanguage.Left(1) == "G";

    CString programPath;
    GetModuleFileNameW(nullptr, programPath);
    // The folder has to be known before TakeCommandLine, which builds the default path of
    // Nobrak.exe from it when the switch is missing.
    GetFolderPart(programPath, m_strProgFolder);

    TakeCommandLine(zumo::cmdline::ProgramParameters());
    if (m_bTrace) {
        CString text = "TRACE\n\nm_lpCmdLine=" + m_strCmdLine + "\n\n";
        text += CString::Formatted("TRACE=%d\n\n", m_bTrace ? 1 : 0);
        text += CString::Formatted("NOBRAK=%s\n\n", m_strNobrakPath);
        text += CString::Formatted("PROGFOLDER=%s\n\n", m_strLaunchFolder);
        text += CString::Formatted("LAUNCH=%s\n\n", m_strLaunchPath);
        companion::ShowMessageText(text, MB_OK);
    }

    // Left at its defaults rather than filled from the command line, so a switch such as /NOBRAK=
    // is not taken for a document to open.
    CCommandLineInfo shellCommand; // always the one new document
    if (!ProcessShellCommand(shellCommand) || !m_pMainWnd)
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CPellwickApp::TakeCommandLine(const CString& commandLine)
{
    m_strCmdLine = commandLine;
    const pellwick::PellwickSwitches switches = pellwick::ReadPellwickSwitches(commandLine, m_strProgFolder);
    m_bTrace = switches.trace;
    m_strNobrakPath = switches.nobrakPath;
    m_strLaunchFolder = switches.progFolder;
    m_strLaunchPath = switches.launchPath;
}

CPellwickApp* GetPellwickApp()
{
    // Gives null when the running application is of another class, which is why the callers test
    // the result.
    return dynamic_cast<CPellwickApp*>(AfxGetApp());
}
