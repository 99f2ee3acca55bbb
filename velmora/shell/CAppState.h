// CAppState: what the authoring program's windows, dialogs and deployment steps share for the whole
// run. The application object (velmora/app, CVelmoraApp) owns the one instance and registers it with
// SetAppState before anything else runs; the dialogs and the deployment code below the application
// reach it through AppState(). Tests make an instance of their own and register it.
//
// Rules callers rely on:
// - The root folder is what "%CURRENTDIR%" stands for in stored paths; it and the files folder are
//   empty while no project is open.
// - A language text whose first letter is 'G' selects German texts, pages and files, any other English.
// - The unsaved-changes flag is set by every change of the open project and cleared by saving it.
// - The object clipboard and the last records per kind are settings record texts; none of them ever
//   holds a plain password (the access record's digest only).
#pragma once

#include "foundation/CAppData.h"
#include "foundation/CMessageManager.h"
#include "foundation/CProgVersion.h"
#include "platform/core/CString.h"
#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CProject.h"

class CDocument;
class CMenuPage;

class CAppState {
public:
    CAppState();
    CAppState(const CAppState&) = delete;
    CAppState& operator=(const CAppState&) = delete;
    ~CAppState();

    // A copy of the UI language text ("GERMAN", "ENGLISH" or empty).
    CString GetUiLanguage() const { return m_strUiLanguage; }
    bool IsGerman() const { return m_bGerman; }
    // Sets the language text and the German flag (true when the text begins with "GER").
    void SetUiLanguage(const CString& language);

    CString GetRootFolder() const { return m_strRootFolder; }
    // The root folder, a backslash and "Setup".
    CString GetSetupFolder() const;
    // The folder of the open ".MENUP" file; empty while no project is open.
    CString GetProjectFolder() const;
    bool IsProjectOpen() const;
    // Takes the root and files folders from the open project (both empty when none is open).
    void UpdateProjectFolders();

    // The unsaved-changes flag of the open project.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified = true) { m_bModified = modified; }

    CMessageManager m_messages;
    CString m_strUiLanguage;
    bool m_bGerman = false;
    CString m_strLanguageCopy;
    CProject m_project;
    // Texts the editor views keep between page windows; 0, 1, 2 and 4 are emptied whenever a project is
    // created, opened or imported.
    CString m_strEditorTexts[5];
    CProgVersion m_version;
    CString m_strWebVersion;
    // The folder of the running authoring program: base of every companion program's path.
    CString m_strProgramFolder;
    CString m_strRepositoryFolder;
    // The editor document of the start page, or null.
    CDocument* m_pMainPageDoc = nullptr;
    CMenuDoc m_menuDoc;
    CMenuPage* m_pMainPage = nullptr;
    CString m_strFilesFolder;
    CString m_strRootFolder;
    // Grid settings: a grid size of 0 means they are not read yet.
    int m_nUseGrid = 0;
    int m_nShowGrid = 0;
    int m_nGridSize = 0;
    CAppData m_appData;
    CString m_strDateText;
    CString m_strVersionText;
    bool m_bClosingMessage = true;
    bool m_bHighColorToolbar = true;

    // Shared by every page window.
    bool m_bModified = false;
    CString m_strObjectClipboard;
    CString m_strLastButtonRecord;
    CString m_strLastStaticRecord;
    CString m_strLastImageRecord;
    CString m_strLastGroupBoxRecord;

    // Copy jobs of the file copy tool: the pending job id (0: none) and the example project file.
    int m_nCopyJobPending = 0;
    CString m_strExampleProjectFile;
    // The two texts the new-project command passes to CProject::Create (version and language).
    CString m_strCreateVersion;
    CString m_strCreateLanguage;

    // True when the UI language text begins with 'G' (compared with regard to case): the rule every
    // choice of German texts, pages, sites, help and error files follows. An empty text is English.
    bool SelectsGerman() const { return m_strUiLanguage.Left(1) == "G"; }

    // An open project in its compiled state: its pages were read from its archive, nothing of them
    // can be saved, so nothing of them may be changed.
    bool IsProjectReadOnly() const { return IsProjectOpen() && m_project.m_nCompiled != 0; }
};

// The registered instance; there must be one.
CAppState& AppState();
bool HasAppState();
// Registers the instance (null unregisters); the caller keeps it alive while registered.
void SetAppState(CAppState* state);
