// CResBarButton: one item of the object palette: its area in the palette window, the picture drawn
// for it, the object kind it inserts (command 318 to 334) and its state. Items are drawn by the
// palette; they are no windows.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CBrush.h"

class CDC;

class CResBarButton {
public:
    static constexpr COLORREF kHighlightColor = RGB(0, 0, 255);
    static constexpr COLORREF kFrameColor = RGB(0, 0, 128);
    static constexpr int kHoverAlpha = 48;
    static constexpr int kPressedAlpha = 80;

    CResBarButton(const RECT& rect, int pictureId, int commandId);
    virtual ~CResBarButton() = default;
    CResBarButton(const CResBarButton&) = delete;
    CResBarButton& operator=(const CResBarButton&) = delete;

    // The kind name of a picture id: "Button", "Text", ..., "Unknown" for the ids without one.
    static CString KindName(int pictureId);

    // The picture at (x + 10, y + 3) and the label right of it; an enabled, hovered item framed in
    // navy and filled with the highlight colour at alpha 80 while pressed, else 48.
    void Draw(CDC* dc);
    bool Contains(const POINT& point) const { return m_rect.PtInRect(point) != FALSE; }

    CRect m_rect;
    int m_x = 0;
    int m_y = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nPictureId = 0;
    int m_nCommandId = 0;
    COLORREF m_crHighlight = kHighlightColor;
    CString m_strKindName;
    // What the author reads beside the picture, in the interface language.
    CString m_strLabel;
    int m_nEnabled = 0;
    int m_nHovered = 0;
    int m_nPressed = 0;
    CBrush m_FrameBrush;
};
