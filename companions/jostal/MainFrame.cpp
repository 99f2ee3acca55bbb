/*
 * Adapts window creation and message dispatch of the plain frame to the copy tool.
 */
#include "companions/jostal/MainFrame.h"

#include "companions/jostal/CJostalApp.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPlainFrame)

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Calls CFrameWnd directly, because CPlainFrame's version would replace the default style with
    // its own fixed one.
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.hMenu = 0;
    return TRUE;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answered here, so the broadcast goes no further.
    if (message == JostalReadyMessage())
        return 0;
    return CPlainFrame::WindowProc(message, wParam, lParam);
}
