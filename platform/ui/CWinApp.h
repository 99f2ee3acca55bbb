// CWinApp: the application object. Exactly one exists; AfxGetApp gives it.
//
// AfxWinMain runs the program: the toolkit's application (made when there is none yet), InitInstance,
// then Run (the message loop with idle processing) when InitInstance gave TRUE, then ExitInstance,
// whose result is the exit code. Idle processing: when the queue is empty, OnIdle runs with a count
// that starts at 0 and grows by one per pass until OnIdle gives FALSE; the next message starts again at
// 0. The base OnIdle updates the main frame's toolbar buttons at count 0 and gives FALSE from count 1.
// Run ends when the main window is destroyed.
//
// Profile values go to the registry store (platform/core/Registry.h) under SetRegistryKey's company and
// the application name. LoadStdProfileSettings reads the recent-file list (CRecentFileList.h), which
// ExitInstance writes back. The application is the last target of the command route; its base handles
// the recent-file commands ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 (OnOpenRecentFile) and the exit
// command ID_APP_EXIT, which closes the main window (WM_CLOSE, posted) as its close box does.
#pragma once

#include "CCmdTarget.h"
#include "CRecentFileList.h"
#include "WinMessages.h"

#include "platform/core/CCommandLineInfo.h"
#include "platform/core/CString.h"

#include <cstddef>
#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(const CString& appName = CString());
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual int Run();
    virtual BOOL OnIdle(LONG count);
    // Runs idle passes as the loop does when the queue is empty: from count 0 until OnIdle gives FALSE
    // (at most maxPasses). Gives the number of passes.
    LONG RunIdle(LONG maxPasses = 100000);

    void SetRegistryKey(const CString& company);
    void LoadStdProfileSettings(UINT maxMRU = 4);
    void SaveStdProfileSettings();
    CString GetProfileString(const CString& section, const CString& entry, const CString& defaultValue = CString());
    UINT GetProfileInt(const CString& section, const CString& entry, int defaultValue);
    BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);
    BOOL WriteProfileInt(const CString& section, const CString& entry, int value);
    BOOL WriteProfileString(const CString& section, std::nullptr_t, std::nullptr_t); // deletes the section

    virtual void AddToRecentFileList(const CString& path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    void AddDocTemplate(CDocTemplate* docTemplate); // the application owns it
    const std::vector<CDocTemplate*>& DocTemplates() const { return m_templates; }
    // Opens the file with the first template (documents already open come back as they are).
    virtual CDocument* OpenDocumentFile(const CString& path, BOOL addToMRU = TRUE);
    void OnFileNew();
    void OnFileOpen();
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    void ParseCommandLine(CCommandLineInfo& info);
    // FileNew makes a document through the first template; FileOpen opens the file. False on failure.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    CString m_pszAppName;
    CString m_pszRegistryKey;
    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    // Opens recent file n; a file that cannot be opened leaves the list.
    virtual BOOL OnOpenRecentFile(UINT id);

    std::unique_ptr<CRecentFileList> m_pRecentFileList;

private:
    friend class CFrameWnd;
    std::vector<CDocTemplate*> m_templates;
    bool m_running = false;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The program's entry: see above.
int AfxWinMain(int argc, char** argv);
