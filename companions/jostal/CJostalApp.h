// CJostalApp: the copy tool. Everything comes from its command line (CMyCommandLineInfo.h); the view
// (CJostalView.h) checks the values, runs the search and the copy and answers with "JOSTAL_READY".
//
// Rules callers rely on:
// - Without any switch but /ID= nothing is taken over from the command line, not even the job id.
// - The first "%CURRENTDIR%" of the program to run stands for the destination folder.
// - The language comes from string 129 ("GERMAN" or "ENGLISH"), which follows the interface language.
// - Plain arguments open no document: the tool always starts with its one empty document.
// - When the command line names a source and a destination folder that exist, the run is started
//   before the window is made (the workers need no window): the view takes it over with TakeEarlyRun
//   when it runs the same settings; its lines and steps are those of a run it started itself.
#pragma once

#include "companions/jostal/CJostalRun.h"
#include "companions/jostal/CMyCommandLineInfo.h"
#include "companions/shared/CLanguage.h"
#include "companions/shared/CMessageManager.h"

#include "platform/ui/CWinAppEx.h"

#include <memory>

class CJostalApp : public CWinAppEx {
public:
    CJostalApp();

    BOOL InitInstance() override;

    // Takes the values over from a parsed command line (start-up steps 7 to 10).
    void TakeCommandLine(const CMyCommandLineInfo& info);
    // The run started before the window, if any, when it was started with `settings`; a run that
    // does not fit is stopped. The application keeps no run afterwards.
    std::unique_ptr<CJostalRun> TakeEarlyRun(const CJostalRun::Settings& settings);

    CMyCommandLineInfo m_cmdInfo;
    CString m_strSourceFolder;
    CString m_strDestinationFolder;
    CString m_strFileSpec;
    CString m_strExclude;
    BOOL m_bSubFolders = TRUE;
    BOOL m_bMessage = TRUE;
    BOOL m_bAutoExit = FALSE;
    BOOL m_bCopyOnlyNewerFiles = FALSE;
    CString m_strRun;
    int m_nId = 0;
    companion::CLanguage m_language;
    companion::CMessageManager m_messages;

private:
    void StartEarlyRun();

    std::unique_ptr<CJostalRun> m_pEarlyRun;
};

CJostalApp* GetJostalApp();
// The registered message of the tool's answer.
UINT JostalReadyMessage();
