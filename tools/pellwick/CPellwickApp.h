// CPellwickApp: the update launcher. The authoring program starts it with one command line and
// closes; Pellwick starts the update manager with that same line (PellwickSwitches.h), shows a small
// window while it works and, on the manager's "ZUMO_UPDATE_READY", restarts the updated program with
// the result (CMainFrame.h); on "NOBRAK_CLOSE" it ends without a restart. It keeps no settings.
//
// Rules callers rely on:
// - The interface language is string 129 ("GERMAN" or "ENGLISH"); German when it begins with "G".
// - With "/TRACE=1" one box shows the raw command line and the values read from it, before the
//   window.
#pragma once

#include "platform/ui/CWinApp.h"

class CPellwickApp : public CWinApp {
public:
    CPellwickApp();

    BOOL InitInstance() override;

    // Takes the raw command line and the values read from it (start-up steps 5 to 7).
    void TakeCommandLine(const CString& commandLine);

    CString m_strLanguage;
    CString m_strCmdLine;
    CString m_strProgFolder;
    CString m_strLaunchPath;
    CString m_strLaunchFolder;
    CString m_strNobrakPath;
    bool m_bGerman = false;
    bool m_bTrace = false;
};

CPellwickApp* GetPellwickApp();
