/*
 * Drawing goes to a bitmap as large as a device rectangle, and the destructor copies it to the
 * target. If the rectangle is empty or the bitmap cannot be made, GetDC hands out the target
 * itself.
 */
#include "CMemDC.h"

#include "CWnd.h"

CMemDC::CMemDC(CDC& dc, CWnd* wnd) : m_target(dc)
{
    CRect client;
    if (wnd)
        wnd->GetClientRect(&client);
    Begin(client);
}

CMemDC::CMemDC(CDC& dc, const CRect& rect) : m_target(dc)
{
    CRect device(rect);
    dc.LPtoDP(&device);
    Begin(device);
}

void CMemDC::Begin(const CRect& deviceRect)
{
    m_rect = deviceRect;
    m_rect.NormalizeRect();
    if (m_rect.IsRectEmpty() || !m_memDC.CreateCompatibleDC(&m_target) ||
        !m_bitmap.CreateCompatibleBitmap(&m_target, m_rect.Width(), m_rect.Height()))
        return;
    m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
    const CPoint origin = m_target.GetViewportOrg();
    // With a target origin of 120 and a left edge of 100 the origin becomes 20, so callers draw
    // with unchanged coordinates.
    m_memDC.SetViewportOrg(origin.x - m_rect.left, origin.y - m_rect.top);
    m_usingMemDC = true;
}

CMemDC::~CMemDC()
{
    if (!m_usingMemDC)
        return;
    m_memDC.SetViewportOrg(0, 0);
    // m_rect is in device coordinates, so the target's origin must be zero during the copy; it is
    // restored afterwards.
    const CPoint origin = m_target.SetViewportOrg(0, 0);
    m_target.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &m_memDC, 0, 0, SRCCOPY);
    m_target.SetViewportOrg(origin);
    m_memDC.SelectObject(m_oldBitmap);
}
