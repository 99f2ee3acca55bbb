/*
 * Creates the toolbar and loads its buttons before making the pane the owner of its commands.
 */
#include "CFileViewToolBar.h"

BOOL CFileViewToolBar::CreateInPane(CWnd* window, CWnd* pane, UINT resourceId)
{
    if (!CreateEx(window, 0, WS_CHILD | WS_VISIBLE, CRect(1, 1, 1, 1), resourceId) ||
        !LoadToolBar(resourceId, 0, 0, TRUE))
        return FALSE;
    SetOwner(pane);
    SetRouteCommandsViaFrame(FALSE);
    return TRUE;
}
