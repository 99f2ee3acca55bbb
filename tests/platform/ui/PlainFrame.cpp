/*
 * Replaces the style and menu handle left by the base class before the window is created.
 */
#include "PlainFrame.h"

IMPLEMENT_DYNCREATE(PlainFrame, CFrameWnd)

BOOL PlainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | FWS_ADDTOTITLE;
    cs.hMenu = 0;
    return TRUE;
}
