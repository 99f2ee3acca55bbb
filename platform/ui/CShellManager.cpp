/*
 * Packs the arguments into a folder request, runs it through RunCommonDialog and normalises the
 * single path that comes back.
 */
#include "CShellManager.h"

#include "CommonDialogInterceptor.h"

BOOL CShellManager::BrowseForFolder(CString& folder, CWnd* parent, const CString& initialFolder, LPCWSTR title,
                                    UINT flags, int* /*folderImage*/)
{
    zumo::CommonDialogRequest request;
    request.kind = zumo::CommonDialogKind::Folder;
    request.caption = CString(title);
    request.initialFolder = initialFolder;
    request.flags = flags;
    request.parent = parent;
    const zumo::CommonDialogAnswer answer = zumo::RunCommonDialog(request);
    // An accepted answer without exactly one non-empty path counts as cancelled, and folder is not
    // yet touched.
    if (!answer.ok || answer.paths.size() != 1 || answer.paths.front().IsEmpty())
        return FALSE;
    QString chosen = answer.paths.front().toQString();
    // Stopping at one character preserves the root: "/a/b//" becomes "/a/b", while "/" stays.
    while (chosen.size() > 1 && chosen.endsWith(u'/'))
        chosen.chop(1);
    folder = CString(chosen);
    return TRUE;
}
