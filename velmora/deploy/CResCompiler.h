// CResCompiler: puts a packed project ("MENU.DAT") and an icon into a menu player's resource table.
//
// Resources written, all language 0: "PROJECTFILE"/"FILE_1" with the archive's bytes unchanged;
// RT_ICON 1 to n (n at most 32) with the images of an icon file as they are stored (bitmaps and
// PNG images alike) and RT_GROUP_ICON 128 naming them (foundation/IconFile.h). Other resources of
// the player stay. Every step leaves the player unchanged when it fails (nothing is committed).
//
// Error codes (m_nError): 1 not an NT system of version 5 or later, 2 the archive cannot be read or
// is empty, 3 the icon file cannot be read, 4 the player cannot be opened for a resource update,
// 5 a resource cannot be written, 6 the update cannot be committed (for icons: nor begun).
#pragma once

#include "foundation/CByteBuffer2.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CResCompiler : public CObject {
public:
    static constexpr int kMaxIcons = 32;
    static constexpr WORD kIconGroupName = 128;
    static constexpr const char* kProjectType = "PROJECTFILE";
    static constexpr const char* kProjectName = "FILE_1";

    enum Error {
        kNone = 0,
        kOldWindows = 1,
        kArchiveUnreadable = 2,
        kIconUnreadable = 3,
        kCannotOpen = 4,
        kCannotWrite = 5,
        kCannotCommit = 6
    };

    // 1 when the archive is in the player, else 0 with the error code set.
    int EmbedProject(DWORD platformId, DWORD majorVersion, const CString& playerPath, const CString& archivePath);
    // 1 when the whole non-empty file is in the project data.
    int ReadWholeFile(const CString& path);
    // 0 on success (also with no project data: nothing is written), else 4, 5 or 6.
    int InsertProjectResource(const CString& playerPath);
    // 1 when the icon file's first 32 images and their group are in the player, else 0 (error set).
    int ReplaceExeIcon(const CString& playerPath, const CString& iconPath);

    int m_nError = kNone;
    CByteBuffer2 m_projectData;
};
