/*
 * Loads a picture, centres a window for it on the screen and paints it there. ShowPicture stores
 * the picture and background colour that OnPaint later draws from. Click, Escape and the close box
 * hide the window without destroying it, so the next ShowPicture call reuses it.
 */
#include "CImageViewerWnd.h"

#include "velmora/model/CMenuDoc.h"

#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>

bool CImageViewerWnd::ShowPicture(const CString& path, const CString& settings)
{
    if (!LoadPagePicture(path, m_Picture))
        return false;
    // The settings are a record with ";" between its entries.
    CString record = settings;
    ReplaceAll(record, CString(";"), CString(RECORD_SEPARATOR));
    // The closing separator makes the last entry end like the others.
    record += RECORD_SEPARATOR;
    const CRect screen = zumo::ScreenRect();
    // On a screen 1920 wide, WIDTH=5000 becomes 1920 and WIDTH=10 becomes 50.
    const int width = std::clamp(GetRecordInt(record, "WIDTH", 750), 50, screen.Width());
    const int height = std::clamp(GetRecordInt(record, "HEIGHT", 500), 50, screen.Height());
    m_crBackground = GetRecordColor(record, "BGCOLOR", RGB(0, 0, 0));
    CString title;
    GetFileNamePart(path, title);
    const int x = screen.left + (screen.Width() - width) / 2;
    const int y = screen.top + (screen.Height() - height) / 2;
    if (!GetSafeHwnd() && !Create(CString(), title, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                  CRect(x, y, x + width, y + height), nullptr, 0))
        return false;
    // A reused window skips Create, so it takes its title, place and size from these calls.
    SetWindowText(title);
    MoveWindow(x, y, width, height);
    Invalidate(FALSE);
    ShowWindow(SW_SHOWNORMAL);
    return true;
}

void CImageViewerWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBackground);
    m_Picture.DrawFitted(&dc, client.left, client.top, client.right, client.bottom);
}

BOOL CImageViewerWnd::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so reporting the background as erased avoids flicker.
    return TRUE;
}

LRESULT CImageViewerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CImageViewerWnd::OnLButtonUp(UINT, CPoint)
{
    ShowWindow(SW_HIDE);
}

void CImageViewerWnd::OnClose()
{
    // The base handler is left out, so the window survives.
    ShowWindow(SW_HIDE);
}
