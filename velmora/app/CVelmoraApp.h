// CVelmoraApp: the authoring program's application object. Exactly one exists; it owns the shared
// state of the run (CAppState, registered in the constructor so every layer reaches it through
// AppState()), the command-line parser and the start-up order.
//
// InitInstance, in order: the registry key "ZU-MO" with a recent list of four; the interface
// language from string 307 ("GERMAN"/"ENGLISH"; missing: English); the program's folder, version
// and date; the per-user data file ZUMO-Vandora-Velmora-V1.ZUMO_VDR in the folder of that name under
// %APPDATA%\ZU-MO; the menu document's header texts; the one document template
// (resource 130); the command line. With "/INSTALL=1" it writes Settings/INSTALL = 1, starts the
// update chain and ends without a window. Otherwise it makes and shows the main frame, opens a file
// named on the command line, sets up the message texts and posts the first command: 354 after an
// update ("/UPDATEREADY=" with a value) unless Settings/INSTALL still reads 1, else 365; then it
// writes Settings/INSTALL = 0.
//
// Test seams of the running program (read once the first command is posted):
// ZUMO_VELMORA_COMMANDS (command ids separated by ",", sent to the main frame in order),
// ZUMO_VELMORA_SCREENSHOT (a PNG of the main window is saved there) and ZUMO_VELMORA_EXIT=1 (the main
// window is closed afterwards, the usual way).
#pragma once

#include "velmora/app/CMyCommandLineInfo.h"

#include "velmora/dialogs/CButtonAutoCreator.h"
#include "velmora/shell/CAppState.h"

#include "platform/ui/CWinAppEx.h"

class CMainFrame;

class CVelmoraApp : public CWinAppEx {
public:
    CVelmoraApp();
    ~CVelmoraApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Before the recent-file list was cleaned once: passes up to 1000 only ask for more idle time,
    // the first pass above 1000 cleans the list and ends the idle phase. Afterwards, or without a
    // recent-file list, the framework's idle work.
    BOOL OnIdle(LONG count) override;

    CString GetUiLanguage() const { return m_state.GetUiLanguage(); }
    CString GetRootFolder() const { return m_state.GetRootFolder(); }
    CString GetSetupFolder() const { return m_state.GetSetupFolder(); }
    CAppState& State() { return m_state; }

    // Removes every empty entry and every entry whose file no longer exists, keeping the order.
    void CleanRecentFileList();
    // The about box (dialog 100) with the version as the version resource gives it.
    void OnAppAbout();
    // The update search (32833): on a start of the update chain the program closes the usual way,
    // without the closing message.
    void OnCheckForUpdates();
    // The support dialog (32806) with the support message.
    void OnSupport();
    // The file copy tool reported the end of a job. It acts only while the job of that id, started by
    // this instance, is pending, and then clears the pending mark; otherwise it does nothing.
    virtual void OnCopyJobFinished(bool error, int count, int jobId);
    // Saves the open project: its settings, and its pages unless it is compiled; clears the
    // unsaved-changes flag.
    void SaveProject();
    // A new submenu page named `name`, called from page `callingPage`, opened in a page window bound to
    // it; its file's path with the root folder written "%CURRENTDIR%" goes to `path`. 1 on success, 0
    // when the menu document refused the page (it has shown its message).
    int CreateSubmenuPage(const CString& name, const CString& callingPage, CString& path);

    // Start-up steps that tests run on their own: the program's folder, version, date and data file;
    // the message texts in the interface language; the main frame made and loaded from resource 128.
    void ReadProgramState();
    void SetUpMessageTexts();
    // The one document template of the page windows (resource 130).
    void AddPageTemplate();
    CMainFrame* CreateMainFrame();

    // The start script's message (see above), posted to the main frame after the first command.
    static constexpr UINT WM_START_SCRIPT = WM_APP + 0x170;
    void RunStartScript();

    CMyCommandLineInfo m_cmdInfo;
    CString m_strUpdateReady;
    bool m_bUpdateReady = false;
    bool m_bInstall = false;
    bool m_bRecentFileCheckDone = false;
    // Lays out the initial buttons of a new project's start page.
    CButtonAutoCreator m_buttonCreator;

private:
    CAppState m_state;
};

// The application object, or null while none exists.
CVelmoraApp* GetVelmoraApp();
