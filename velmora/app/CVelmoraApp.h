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
// named on the command line, sets up the message texts, makes sure of the repository folder (the
// repository dialog while SETTINGS/REPOSITORY is empty) and posts the first command: 354 after an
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

#include <memory>

class CCmdUI;
class CFileArchive;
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
    // Project commands (ProjectCommands.cpp): creating, opening, saving and closing the one project.
    // A repository folder is set afterwards (SETTINGS/REPOSITORY, asked with the repository dialog
    // while empty); false when it stays empty.
    bool CheckRepositoryFolder();
    // A folder chosen as repository: taken when it exists, else created (empty when that fails);
    // written to SETTINGS/REPOSITORY either way.
    void TakeRepositoryFolder(const CString& folder);
    void OnNewProject();
    void CreateProjectWithWizard();
    void CreateEmptyProject();
    void StartTemplateBrowser();
    // "TAMBLO_READY": the new project from the template browser's files.
    void ImportTemplateProject();
    void OnOpenProject();
    // Closes an open project after asking PROJECT 1, then loads the project file.
    void OpenProjectFile(const CString& path);
    void LoadProject(const CString& path);
    // Opens the submenu page in a page window; string 1362 when its file is missing or the name is no
    // single file name.
    void OpenSubmenuPage(const CString& name);
    CMenuPage* GetPage(const CString& name);
    void OnCloseProject();
    void OnChangeRepository();
    void OnExploreRepository();
    // Recent entry 0 to 3: FILE 6 for a file that no longer exists; the open project then stays.
    void OpenRecentFile(int index);
    // "ZUMO-Vandora-V1  -  <project>  -  <text>", and a read-only mark for a compiled project.
    void SetMainFrameTitle(const CString& text);
    // The repository folder, a backslash and "_TambloFiles".
    CString GetTemplateWorkFolder() const;

    // Page commands (PageCommands.cpp).
    void OnTestMenu();
    void OnUpdateTestMenu(CCmdUI* ui);
    void OnUpdateProjectOpen(CCmdUI* ui);
    // Enabled while a project is open that can be edited (not compiled).
    void OnUpdateProjectEditable(CCmdUI* ui);
    void OnManageSubmenuPages();
    void OnEditMenuWindow();
    void EditDesktop();
    void EditSplashScreen();
    void ReadGridSettings();
    void OnGridSettings();
    void OnExploreProject();
    bool MovePageToRecycleFolder(const CString& path);

    // Deployment commands (DeployCommands.cpp).
    void OnCompileProjectCommand();
    void OnLoadExample();
    // The notice, then the web export of the open project when it ends with OK.
    void OnCreateWebMenu();

    // The page file new submenu pages are copied from; empty without a template.
    CString m_strSubmenuTemplatePath;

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

protected:
    BOOL OnOpenRecentFile(UINT id) override;

private:
    void AddProjectCommands();
    void AddPageCommands();
    void AddDeployCommands();
    // PROJECT 1 while a project is open; Yes saves and closes it. False when the project stays.
    bool CloseProjectAfterAsking();
    // Page windows closed, project reset, menu document cleared, the editor texts emptied.
    void ClearProjectState();
    // Creates the project with the compile settings of the profile; false after its message.
    bool CreateProjectNamed(const CString& name);
    // The menu document set up for the open project (header texts, page folder "RESOURCE").
    void PrepareMenuDocument();
    // The start page of a new project, made and taken as the main page; null when it cannot be made.
    CMenuPage* CreateNewStartPage();
    // The new start page saved, its window opened, the runtime installed, the recent list updated.
    void OpenNewStartPage();
    // Opens the page file in a window bound to its page; null when it cannot be opened.
    CDocument* OpenPageDocument(const CString& path);

    CAppState m_state;
    // MENU.DAT of a compiled project opened without restoring edit mode; its pages are read from it.
    std::unique_ptr<CFileArchive> m_pArchive;
};

// The application object, or null while none exists.
CVelmoraApp* GetVelmoraApp();
