/*
 * Fills the control's whole client area with a brush that SetColor rebuilds for each new colour.
 */
#include "foundation/CColorStatic.h"

#include "platform/ui/CPaintDC.h"

CColorStatic::CColorStatic()
{
    m_brush.CreateSolidBrush(m_color);
}

void CColorStatic::SetColor(COLORREF color)
{
    m_color = color;
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(m_color);
    // Before the window exists there is nothing to repaint.
    if (GetSafeHwnd())
        Invalidate();
}

void CColorStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillRect(&client, &m_brush);
}
