// CBrush: a solid fill colour, or the hollow brush that fills nothing.
#pragma once

#include "CGdiObject.h"
#include "GdiTypes.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color);
    // The stock brushes (WHITE_BRUSH ... NULL_BRUSH).
    BOOL CreateStockObject(int index);

    bool IsHollow() const { return m_hollow; }
    COLORREF GetColor() const { return m_color; }

private:
    bool m_hollow = false;
    COLORREF m_color = 0xFFFFFF;
};
