/*
 * Passes page-window calls on to an attached framework window. With none attached, calls that need
 * a window do nothing and SendPageMessage gives 0. The window is not owned, so Attach(nullptr)
 * must come before it is deleted if calls may follow.
 */
#include "CWndPageWindow.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/Cursor.h"

void CWndPageWindow::InvalidatePageRect(const RECT& rect, bool erase)
{
    if (m_pWnd)
        m_pWnd->InvalidateRect(&rect, erase);
}

void CWndPageWindow::InvalidatePage(bool erase)
{
    if (m_pWnd)
        m_pWnd->Invalidate(erase);
}

void CWndPageWindow::UpdatePage()
{
    if (m_pWnd)
        m_pWnd->UpdateWindow();
}

void CWndPageWindow::CapturePageMouse()
{
    if (m_pWnd)
        m_pWnd->SetCapture();
}

void CWndPageWindow::ReleasePageMouse()
{
    // Releases the capture only if this window holds it, so another window keeps its own.
    if (m_pWnd && CWnd::GetCapture() == m_pWnd)
        ReleaseCapture();
}

void CWndPageWindow::SetPageCursor(LPCWSTR cursor)
{
    ::SetCursor(::LoadCursor(nullptr, cursor));
}

LRESULT CWndPageWindow::SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_pWnd ? m_pWnd->SendMessage(message, wParam, lParam) : 0;
}
