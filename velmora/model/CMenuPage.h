// CMenuPage: one page of a menu, the start page (MAINPAGE, named START) or a submenu page (SUBPAGE),
// with its own settings and its page file "<name>.MENU" in the project's RESOURCE folder.
//
// Page file sections, in the order they are written: [APPLICATION] (header, NOTE_DE, NOTE_EN,
// LANGUAGE), [MENU] (NAME, PAGETYPE, OPTION1 = checksum), [WINDOW], for the start page [DESKTOP] and
// [SPLASHSCREEN], the object sections, [ACCESS], and for the start page [SUBMENUS] (SUBMENU-%03d).
// Stored paths hold the project folder as "%CURRENTDIR%".
#pragma once

#include "CObjManager.h"

#include "foundation/CProfile.h"
#include "foundation/OptionList.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <QByteArray>

class CFileArchive;
class CMessageManager;

class CMenuPage : public CObject {
    DECLARE_DYNAMIC(CMenuPage)

public:
    CMenuPage();

    void Reset();
    bool IsMainPage() const;
    // Whether the page type is still UNDEF (never created or loaded).
    bool IsUndefined() const;
    // Writes a new page file and saves the page; false when the name is empty or no single file
    // name, or the project folder or page folder is missing.
    bool Create(const CString& projectFolder, const CString& subFolder, const CString& headerName,
                const CString& headerVersion, const CString& language, const CString& pageName, bool startPage);
    void SetFileFolder(const CString& subFolder);
    bool CreatePageFile(const CString& headerName, const CString& headerVersion);
    // Rewrites the whole page file; false when nothing (or not everything) was written. A page whose
    // objects were not read since it was loaded keeps the objects its file holds.
    bool Save();
    // Reads the page's own sections from the file (an empty path: the profile's path) or from the
    // archive entry of its file name; the objects are read by the object manager.
    bool Load(const CString& path, const CString& projectFolder, CFileArchive* archive);
    CString GetFilePath() const { return m_Profile.GetPath(); }

    void WriteNameRecord(CString& record) const;
    void ReadNameRecord(const CString& record);
    void WriteWindowRecord(CString& record) const;
    void ReadWindowRecord(const CString& record);
    void WriteDesktopRecord(CString& record) const;
    void ReadDesktopRecord(const CString& record);
    void WriteSplashRecord(CString& record) const;
    void ReadSplashRecord(const CString& record);
    static CString GetWindowKeyList();
    static CString GetSplashKeyList();

    void SetBackgroundImage(const CString& file);
    void SetBackgroundSound(const CString& file, bool repeat);
    // Copies a file from outside the project into project folder\subFolder, under a free name when a
    // different file holds its own (CopyTargetFor); FILE 5 on failure.
    bool CopyFileToProject(CString& path, const CString& subFolder);
    void CopyResourcesToProject();
    bool MakeCurrentDirPath(CString& path) const;
    void ExpandCurrentDirPath(CString& path) const;

    CString m_strName;
    OptionList m_PageType;
    CString m_strProjectFolder;
    CString m_strPageFolder;
    CString m_strLanguage;
    CString m_strMainPageName;
    CString m_strCallingPageName;
    CObjManager m_ObjManager;
    CMessageManager* m_pMessageManager = nullptr; // not owned
    bool m_bChecksumOk = false;
    int m_nWidth = 620;
    int m_nHeight = 450;
    CString m_strTitle;
    COLORREF m_crBgColor = RGB(192, 192, 192);
    bool m_bBgImage = false;
    CString m_strBgImageFile;
    bool m_bFrameless = false;
    CString m_strIconFile;
    bool m_bBgSound = false;
    CString m_strBgSoundFile;
    bool m_bBgSoundRepeat = false;
    bool m_bDesktopEnable = false;
    COLORREF m_crDesktopBgColor = RGB(224, 224, 224);
    bool m_bSplashEnable = false;
    CString m_strSplashImageFile;
    bool m_bAutoClose = false;
    int m_nDuration = 5;
    CString m_strSubmenuList;
    bool m_bNewPage = false;
    CProfile m_Profile;
    bool m_bFromArchive = false;
    // The product's web address, INTERNET of the page file's header.
    CString m_strInternet;
};

// The checksum of a page file (OPTION1): "%010u" of the CRC-32 over the parts of its lines that
// count; false for a file that cannot be read or holds 100 characters or fewer.
bool PageChecksum(CString& checksum, const CString& path);
// The same over a page file's text (lines joined by CR LF).
bool PageTextChecksum(CString& checksum, const CString& text);
// The same over a page file's bytes, as ReadUnicodeTextFile would read them.
bool PageBytesChecksum(CString& checksum, const QByteArray& bytes);
