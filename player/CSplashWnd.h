// CSplashWnd: the start page's splash screen, a frameless window of the picture's size in the middle
// of the screen. With auto-close it closes by itself after its duration in seconds, else when the
// user clicks it; closed either way, it calls m_OnClosed once.
#pragma once

#include "foundation/CPicture.h"
#include "platform/ui/CWnd.h"

#include <functional>

class CSplashWnd : public CWnd {
public:
    // False when the picture cannot be read (from the menu's archive or the file): no splash screen.
    bool CreateSplash(const CString& picturePath, bool autoClose, int durationSeconds);
    // Closes the splash screen; the first call runs m_OnClosed.
    void CloseSplash();

    std::function<void()> m_OnClosed;
    static constexpr UINT_PTR kCloseTimer = 1;

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;

private:
    CPicture m_Picture;
    bool m_bClosed = false;
};

// CDesktopWnd: the cover of the whole screen in the start page's desktop colour, behind the menu.
class CDesktopWnd : public CWnd {
public:
    BOOL CreateCover(COLORREF color);
    COLORREF GetColor() const { return m_crColor; }

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnClose() override;

private:
    COLORREF m_crColor = 0;
};
