// CColorStatic: a static control painted in one colour (a colour preview).
#pragma once

#include "platform/ui/CBrush.h"
#include "platform/ui/CWnd.h"

class CColorStatic : public CWnd {
public:
    CColorStatic();

    // The colour to paint with; the control repaints.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

protected:
    void OnPaint() override;

private:
    COLORREF m_color = 0xCCCCCC;
    CBrush m_brush;
};
