/*
 * Fits rectangles into a page's bounds and onto its grid points, and draws the grid lines.
 * SnapTopLeft relies on SnapToGrid for the position and drops the size it computes.
 */
#include "CGrid.h"

#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <algorithm>

namespace {

constexpr int kMinDrawnStep = 5;
constexpr int kMaxDrawnStep = 20;
constexpr COLORREF kLineColor = RGB(192, 192, 192);

} // namespace

void CGrid::SnapToGrid(CRect& rect) const
{
    if (m_rectBounds.IsRectEmpty())
        return;
    const int w = rect.Width();
    const int h = rect.Height();
    const int x = std::min<int>(std::max<int>(rect.left, m_rectBounds.left), m_rectBounds.Width() - w);
    const int y = std::min<int>(std::max<int>(rect.top, m_rectBounds.top), m_rectBounds.Height() - h);
    const int s = m_nStep;
    if (!m_bSnap || s < 1) {
        rect.SetRect(x, y, x + w, y + h);
        return;
    }
    // Integer division rounds position and size down separately. With bounds from (0, 0), step 10
    // and a rectangle at (23, 47) of 55 x 52, the result starts at (20, 40) and measures 50 x 50.
    rect.SetRect(m_rectBounds.left + s * (x / s), m_rectBounds.top + s * (y / s),
                 m_rectBounds.left + s * (x / s + w / s), m_rectBounds.top + s * (y / s + h / s));
}

void CGrid::SnapTopLeft(CRect& rect) const
{
    CRect snapped(rect);
    SnapToGrid(snapped);
    // The rectangle of that example would move to (20, 40) and stay 55 x 52.
    rect.MoveToXY(snapped.left, snapped.top);
}

void CGrid::DrawGrid(CDC* pDC) const
{
    if (!pDC || !m_bShow || m_nStep < kMinDrawnStep || m_nStep > kMaxDrawnStep)
        return;
    const int s = m_nStep;
    CPen pen(PS_SOLID, 1, kLineColor);
    CPen* old = pDC->SelectObject(&pen);
    for (int x = m_rectBounds.left + s; x <= s * (m_rectBounds.right / s); x += s) {
        pDC->MoveTo(x, m_rectBounds.top);
        pDC->LineTo(x, m_rectBounds.bottom);
    }
    for (int y = m_rectBounds.top + s; y <= s * (m_rectBounds.bottom / s); y += s) {
        pDC->MoveTo(m_rectBounds.left, y);
        pDC->LineTo(m_rectBounds.right, y);
    }
    // The pen must be deselected before it is destroyed at the end of the function.
    pDC->SelectObject(old);
}
