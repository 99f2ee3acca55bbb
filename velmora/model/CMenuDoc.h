// CMenuDoc: the menu of the open project in memory: the start page and up to 1000 submenu pages, the
// header texts of new page files, the page sub-folder ("RESOURCE") and the project's root folder.
// Pages, pictures and texts are read from the files or, when an archive is set (a compiled project),
// from its entries. The one instance is reachable through CMenuDoc::GetInstance.
#pragma once

#include "CMenuPage.h"
#include "CSubmenuManager.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CByteBuffer2;
class CFileArchive;
class CPicture;
class CProject;

class CMenuDoc : public CObject {
    DECLARE_DYNAMIC(CMenuDoc)

public:
    static constexpr int MAX_SUBMENUS = 1000;

    CMenuDoc();
    ~CMenuDoc() override;
    CMenuDoc(const CMenuDoc&) = delete;
    CMenuDoc& operator=(const CMenuDoc&) = delete;

    // The document the page objects load their pictures and texts through; none when none exists.
    static CMenuDoc* GetInstance();

    void Clear();
    void SetProject(const CString& headerName, const CString& headerVersion, const CString& language,
                    const CString& pageSubFolder);
    bool CreateStartPage(const CString& projectFolder);
    CMenuPage* GetMainPage();
    CMenuPage* GetPage(const CString& name);
    // Root folder\RESOURCE\name.MENU; empty for a name that is no single file name.
    CString GetPageFilePath(const CString& name) const;
    // A new submenu page (from the template when one is given); string 1401 at the maximum, string 1402
    // when the page file exists already. A file replaced by a new page goes to the recycle folder.
    CMenuPage* AddSubmenu(const CString& projectFolder, const CString& name, const CString& templateFile);
    CMenuPage* FindSubmenuPage(const CString& name);
    void RemoveSubmenu(const CString& name);
    bool Load(const CString& startPagePath, const CString& projectFolder, CFileArchive* archive);
    CMenuPage* OpenSubmenuPage(const CString& name);
    // The submenu page, loaded on first use; none (after FILE 6) when its page file is missing.
    CMenuPage* LoadSubmenuPage(const CString& name, const CString& path);
    // Saves the start page and every submenu page that was opened; false when one could not be saved.
    bool SaveAll();

    const BYTE* GetArchiveEntryData(const CString& name, DWORD& size) const;
    bool ReadArchiveEntry(const CString& name, CByteBuffer2& buffer) const;

    CString m_strLanguage;
    CMenuPage m_MainPage;
    CSubmenuManager m_SubmenuManager;
    int m_nMaxSubmenus = MAX_SUBMENUS;
    bool m_bLimitMessage = true;
    CString m_strHeaderName;
    CString m_strHeaderVersion;
    CString m_strProjectFolder;
    CString m_strPageSubFolder;
    CFileArchive* m_pArchive = nullptr; // not owned
    // The project whose recycle folder takes a page file that a new page replaces; not owned.
    CProject* m_pProject = nullptr;
};

// A page picture: the archive entry of the path when there is one, else the file.
bool LoadPagePicture(const CString& path, CPicture& picture);
// A whole page file (a text area's text) into the buffer, followed by two zero bytes: the archive
// entry when there is one, else the file; false when it cannot be read or is empty.
bool LoadPageFile(CByteBuffer2& buffer, const CString& path);
