// CPen: a line style, width and colour.
#pragma once

#include "CGdiObject.h"
#include "GdiTypes.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    // Gives no result: a refused style leaves the pen uncreated, which GetStyle does not reveal.
    CPen(int penStyle, int width, COLORREF color) { CreatePen(penStyle, width, color); }

    BOOL CreatePen(int penStyle, int width, COLORREF color);

    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

private:
    // Until CreatePen succeeds the getters give these values, a solid black line of width 1.
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
};
