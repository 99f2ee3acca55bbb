// CShellManager: the shell services of the application object; here the folder browser.
// BrowseForFolder goes through the common-dialog seam (CommonDialogInterceptor.h). It gives TRUE and
// the chosen folder, a full path in the program's form (docs/ARCHITECTURE.md, Paths: "/", no
// trailing separator but for the root), or FALSE with the out folder unchanged when cancelled.
// Only file-system folders can be chosen, whatever the flags.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CWnd;

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

class CShellManager {
public:
    // The title stands in the browser's caption; an empty title gives "Browse for Folder" in the
    // user's language. The folder image is not supported and stays unchanged.
    BOOL BrowseForFolder(CString& folder, CWnd* parent = nullptr, const CString& initialFolder = CString(),
                         LPCWSTR title = nullptr, UINT flags = BIF_RETURNONLYFSDIRS, int* folderImage = nullptr);
};
