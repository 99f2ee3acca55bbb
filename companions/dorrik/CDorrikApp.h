// CDorrikApp: the archive tool. One archive is the document (CDorrikDoc.h), listed by the view
// (CDorrikView.h) in the frame (MainFrame.h).
//
// Rules callers rely on:
// - A plain argument names an archive to open; without one the tool starts with an empty document.
//   An archive that cannot be opened at all ends the program, as the framework does.
// - Help starts "Ostrel.exe" from the program folder with "Help.qbvf?Public/archive.htm" (the help
//   container beside the program, then its page), whether or not an archive is open; a failed start
//   is not reported.
// - Profile values live under the registry key "ZU-MO", with a recent-file list of 4 entries.
//
// Test seams of the running program, read once the main window is shown: ZUMO_DORRIK_COMMANDS
// (command ids separated by ",", sent to the main frame in order) and ZUMO_DORRIK_EXIT=1 (the main
// window is closed afterwards, the usual way).
#pragma once

#include "foundation/CProgVersion.h"
#include "platform/core/CCommandLineInfo.h"
#include "platform/core/CString.h"
#include "platform/ui/CWinApp.h"

class CDorrikApp : public CWinApp {
public:
    CDorrikApp();

    BOOL InitInstance() override;
    // Start-up after the command line was parsed: the document template, the shell command (a new
    // empty document or the named archive; FALSE when it fails) and the shown main window.
    BOOL Start(CCommandLineInfo& shellCommand);

    void OnAppAbout();
    void OnHelp();
    void RunStartScript();

    CProgVersion m_version;
    CString m_strProgFolder;
    CString m_strVersion;
};

CDorrikApp* GetDorrikApp();
