// CFennick: the slideshow player and the slideshow editor, outside programs found through the registry
// store (HKEY_CURRENT_USER "Software\ZU-MO\Tandrel V<n>\Settings", versions 6 down to 3, values VERSION,
// FN_APP_PATHNAME and TD_APP_PATHNAME). The registry is read once, on construction; m_bAvailable tells
// whether the show functions can be used (version 300 or more, both program files present).
//
// Rules callers rely on:
// - Only a regular file named "Fennick.exe" is copied into a project as the player.
// - CreateShow starts the editor and does not wait: the caller polls for the show file (FileExists)
//   every kShowWaitInterval milliseconds, at most kShowWaitTicks times, from a timer.
// - The programs are started through the shell ("open"); a result above 32 counts as started.
#pragma once

#include "platform/core/CString.h"

constexpr unsigned kShowWaitInterval = 100;
constexpr int kShowWaitTicks = 150;

class CFennick {
public:
    CFennick();
    virtual ~CFennick();

    bool ReadSettings(const CString& key);
    bool CopyPlayerToFolder(const CString& folder);
    // Prepares the show file (PrepareShowFile) and starts the editor with "/C" and the quoted show file;
    // true and the show file when it started.
    bool CreateShow(const CString& showFolder, CString& showFile);
    bool OpenShow(const CString& showFile);
    void PlayShow(const CString& showFile);
    // The player's program file name.
    CString GetPlayerFileName() const;

    CString m_strVersion;
    CString m_strPlayerPath;
    CString m_strEditorPath;
    int m_bAvailable = 0;
};

// The show folder + "\Show.ini"; an existing show file is first copied to "Show_bak.ini" beside it.
void PrepareShowFile(const CString& showFolder, CString& showFile);
