/*
 * Shows the shell's folder browser through a CShellManager that lives for this one call, and
 * returns its BOOL as bool.
 */
#include "BrowseForFolder.h"

#include "platform/ui/CShellManager.h"

bool BrowseForFolder(CWnd* parent, const CString& startFolder, const CString& title, CString& folder)
{
    CShellManager shell;
    return shell.BrowseForFolder(folder, parent, startFolder, title.GetString(),
                                 BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE) != FALSE;
}
