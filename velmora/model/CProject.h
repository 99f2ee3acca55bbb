// CProject: the open menu project: its project file (name + ".MENUP"), the fixed tree of folders a
// project consists of, and the project-wide settings that belong to no single page.
//
// Folder tree of a project N:  N\N.MENUP, N\ROOT (the menu's own folder, "%CURRENTDIR%"),
// N\ROOT\RESOURCE (page files and their resources), N\ROOT\FILES, N\RES_BACKUP, N\RECYCLE_BIN, N\TEMP,
// and for the web export N\WEB\WEBSERVER\menu\{files,resource} and N\WEB\CD-USB\WINDOWS.
// Folder settings read from a project file are names relative to the project folder; one that would
// lead out of it (a ".." part, a leading separator, a drive) is replaced by the standard name.
#pragma once

#include "foundation/CProfile.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CMessageManager;

class CProject : public CObject {
    DECLARE_DYNAMIC(CProject)

public:
    CProject();

    // Back to the state without a project.
    void Reset();
    // Creates the project folder inside the parent folder with its sub folders and the project file,
    // and saves the settings. False (after a FILE message) when a folder or the file cannot be made,
    // when the name is no single folder name, and at once when no message manager is set.
    bool Create(const CString& parentFolder, const CString& projectName, const CString& version,
                const CString& language);
    // Opens a project file and reads its settings; FILE 1 when it cannot be opened.
    bool Open(const CString& path, bool openExistingOnly);
    // Writes the project file anew: encoding line, header, [SETTINGS].
    bool SaveSettings();
    void ReadSettings();

    CString BuildSettingsRecord() const;
    void ParseSettingsRecord(const CString& record);
    static CString SettingsKeyList();

    bool CreateFolders(const CString& projectFolder);
    void SetCompileSettings(int method, const CString& company, const CString& fileDescription,
                            const CString& internalName, const CString& copyright);

    CString GetRootPath() const;
    void GetFilesPath(CString& path, CString& folderName) const;
    CString GetTempPath() const;
    CString GetBackupPath() const;
    CString GetRecyclePath() const;
    // Relative to the root folder.
    void SetSubmenuTemplate(const CString& path);
    // The record is stored nested (U+00B6 becomes U+00A6).
    void SetUsbSettings(const CString& drive, const CString& record);
    void SetMediaPlayer(const CString& record);
    // Moves a file into the recycle folder; false when that folder is missing or the move fails.
    bool MoveToRecycleFolder(const CString& path) const;
    bool CreateWebFolders();
    void GetWebFolders(CString& web, CString& webServer, CString& cdUsb, CString& windows, CString& fifth) const;

    // A name that can stand as one file or folder name inside a folder: not empty, no separator, no
    // drive, no control character (U+0000 would cut the name the system sees), not "." or "..".
    static bool IsSafeFileName(const CString& name);
    // A folder setting that stays inside the folder it is relative to (the empty text included).
    static bool IsSafeFolderSetting(const CString& value);

    CProfile m_Profile;
    CString m_strStartPagePath;
    CString m_strName;
    CString m_strLanguage;
    CString m_strProjectFolder;
    int m_nOpen = 0;
    int m_nCompiled = 0;
    CString m_strProjectFile;
    CString m_strMainPage;
    CString m_strRootFolder;
    CString m_strTempFolder;
    CString m_strFilesFolder;
    CString m_strResourceFolder;
    CString m_strBackupFolder;
    CString m_strRecycleFolder;
    CString m_strCompany;
    CString m_strCopyright;
    CString m_strUsbDrive;
    CString m_strUsbData;
    CString m_strMediaPlayer;
    CString m_strSubmenuTemplate;
    CMessageManager* m_pMessageManager = nullptr; // not owned
    int m_nCompilerMethod = 0;
    CString m_strFileDescription;
    CString m_strInternalName;
    bool m_bStrictImageSize = true;
    CString m_strWebFolder;
    CString m_strWebServerFolder;
    CString m_strCdUsbFolder;
    CString m_strWindowsFolder;
    CString m_strWebFifthFolder;
    // The product's web address, written as INTERNET into the header of a new project file.
    CString m_strInternet;

private:
    void ShowFileError(int number, const CString& path) const;
    bool MakeFolder(const CString& path) const;
};
