/*
 * Shows a picture as a centred topmost popup until a timer, a click or a close message ends it,
 * and covers the screen with one colour in a second window. The three endings of the splash meet
 * in CloseSplash, which hides the window instead of destroying it and reports the end through
 * m_OnClosed. Both windows paint their whole client area in OnPaint, so their erase handlers just
 * report the background as done.
 */
#include "CSplashWnd.h"

#include "velmora/model/CMenuDoc.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/Screen.h"

#include <algorithm>

bool CSplashWnd::CreateSplash(const CString& picturePath, bool autoClose, int durationSeconds)
{
    if (!LoadPagePicture(picturePath, m_Picture) || m_Picture.GetWidth() <= 0 || m_Picture.GetHeight() <= 0)
        return false;
    const CRect screen = zumo::ScreenRect();
    // A 1000 x 700 picture on an 800 x 600 screen gives an 800 x 600 window at the screen's
    // corner, and OnPaint hands Draw that smaller area.
    const int width = std::min(m_Picture.GetWidth(), screen.Width());
    const int height = std::min(m_Picture.GetHeight(), screen.Height());
    const int x = screen.left + (screen.Width() - width) / 2;
    const int y = screen.top + (screen.Height() - height) / 2;
    if (!CreateEx(WS_EX_TOPMOST, CString(), CString(), WS_POPUP, CRect(x, y, x + width, y + height), nullptr, 0))
        return false;
    // A negative duration counts as 0; 3 seconds make a timer of 3000 ms.
    if (autoClose)
        SetTimer(kCloseTimer, static_cast<UINT>(std::max(0, durationSeconds)) * 1000);
    ShowWindow(SW_SHOWNORMAL);
    return true;
}

void CSplashWnd::CloseSplash()
{
    if (m_bClosed)
        return;
    // Set before the callback, so that a click or close message arriving while m_OnClosed runs
    // cannot start it a second time.
    m_bClosed = true;
    KillTimer(kCloseTimer);
    ShowWindow(SW_HIDE);
    if (m_OnClosed)
        m_OnClosed();
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_Picture.Draw(client, &dc);
}

BOOL CSplashWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CSplashWnd::OnLButtonUp(UINT, CPoint)
{
    CloseSplash();
}

void CSplashWnd::OnTimer(UINT_PTR id)
{
    if (id == kCloseTimer)
        CloseSplash();
}

void CSplashWnd::OnClose()
{
    CloseSplash();
}

BOOL CDesktopWnd::CreateCover(COLORREF color)
{
    m_crColor = color;
    if (!Create(CString(), CString(), WS_POPUP, zumo::ScreenRect(), nullptr, 0))
        return FALSE;
    ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CDesktopWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crColor);
}

BOOL CDesktopWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDesktopWnd::OnClose()
{
    // The cover goes with the menu, not by itself.
}
