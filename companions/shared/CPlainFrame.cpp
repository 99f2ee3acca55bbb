/*
 * Fixes the style of the small programs' frame window and removes its menu.
 */
#include "companions/shared/CPlainFrame.h"

IMPLEMENT_DYNCREATE(CPlainFrame, CFrameWnd)

BOOL CPlainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // Set after the base call, so that this style is the one that remains.
    cs.style = kStyle;
    cs.hMenu = 0;
    return TRUE;
}

int CPlainFrame::OnCreate(LPCREATESTRUCT cs)
{
    return CFrameWnd::OnCreate(cs) == -1 ? -1 : 0;
}
