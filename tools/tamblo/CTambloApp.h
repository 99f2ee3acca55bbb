// CTambloApp: the template browser. The authoring program starts it with its own path and the
// exchange folder (CMyCommandLineInfo.h); the view (CTambloView.h) lets the author choose the
// resources and writes the new project's files.
//
// Rules callers rely on:
// - The template library is searched once at start-up (FindTemplateFolder, TemplateFolders.h); the
//   folder found is kept in the profile value Settings\TEMPLATEFOLDER of "ZUMO-Tamblo".
// - The installer kind is Settings\INSTALLER, "Nobrak" when missing or empty.
// - With "/TRACE=1" two boxes show the raw command line and the template folder after the window.
#pragma once

#include "tools/tamblo/CMyCommandLineInfo.h"
#include "tools/tamblo/TemplateFolders.h"

#include "platform/ui/CWinAppEx.h"

class CTambloApp : public CWinAppEx {
public:
    CTambloApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Finds the template library (start-up step 3) and stores it.
    void FindTemplates();
    // Takes the values over from a parsed command line.
    void TakeCommandLine(const CMyCommandLineInfo& info);
    // The text of the download line (string 322 and the page of the interface language).
    CString DownloadText();

    CMyCommandLineInfo m_cmdInfo;
    CString m_strVelmoraPath;
    BOOL m_bStartedByVelmora = FALSE;
    CString m_strResourceFolder;
    BOOL m_bTrace = FALSE;
    CString m_strProgFolder;
    CString m_strVersion;
    CString m_strTemplateFolder;
    CString m_strInstaller;
    tamblo::CProject m_templateProject;
};

CTambloApp* GetTambloApp();
// The registered message that tells the authoring program the project's files are written.
UINT TambloReadyMessage();
