#include "companions/start/MainFrame.h"

#include "companions/start/StartView.h"

#include "platform/ui/Screen.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPlainFrame)

void CMainFrame::OnShowWindow(BOOL show, UINT status)
{
    CPlainFrame::OnShowWindow(show, status);
    if (!show)
        return;
    CRect window;
    CRect client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int width = window.Width() - client.Width() + kClientWidth;
    const int height = window.Height() - client.Height() + kClientHeight;
    const CRect work = zumo::ScreenWorkArea();
    MoveWindow((work.Width() - width) / 2, (work.Height() - height) / 2, width, height, TRUE);
    if (auto* view = dynamic_cast<CStartView*>(GetActiveView()))
        view->OnFrameShown();
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The start screen's steps are the view's.
    if (auto* view = dynamic_cast<CStartView*>(GetActiveView()); view && view->IsStartCommand(LOWORD(wParam)))
        return view->OnCommand(wParam, lParam);
    return CPlainFrame::OnCommand(wParam, lParam);
}
