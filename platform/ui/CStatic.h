// CStatic: a static text, a frame, or an area that a derived class paints (a picture or a colour).
// Texts wrap at word boundaries unless SS_LEFTNOWORDWRAP; "&&" shows as "&" and a single "&" marks
// the next letter, unless SS_NOPREFIX. With SS_NOTIFY a click sends STN_CLICKED and a double click
// STN_DBLCLK to the parent. A derived class that paints in OnPaint replaces the text drawing.
#pragma once

#include "CWnd.h"

// Static styles.
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
constexpr DWORD SS_RIGHT = 0x0002;
constexpr DWORD SS_BLACKFRAME = 0x0007;
constexpr DWORD SS_GRAYFRAME = 0x0008;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
constexpr DWORD SS_OWNERDRAW = 0x000D;
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD SS_ETCHEDFRAME = 0x0012;
constexpr DWORD SS_TYPEMASK = 0x001F;
constexpr DWORD SS_NOPREFIX = 0x0080;
constexpr DWORD SS_NOTIFY = 0x0100;
constexpr DWORD SS_CENTERIMAGE = 0x0200;
constexpr DWORD SS_SUNKEN = 0x1000;

// Notification codes.
constexpr UINT STN_CLICKED = 0;
constexpr UINT STN_DBLCLK = 1;

class CStatic : public CWnd {
public:
    CStatic() = default;

    using CWnd::Create;
    BOOL Create(const CString& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

private:
    void ShowText();

    QString m_text;
};
