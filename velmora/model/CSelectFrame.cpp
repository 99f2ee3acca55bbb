/*
 * Lets the user move and resize a rectangle on a page with the mouse. A press goes through
 * OnLButtonDown, which borrows OnMouseMove to find the handle under the pointer; later moves then
 * either pull the grabbed edges or shift the whole frame, until EndDrag clears the state. The
 * handle rectangles are derived from m_rectFrame and must be placed again whenever its size
 * changes. Repainting, cursor and mouse capture go through m_pWnd, and without it the geometry
 * still works.
 */
#include "CSelectFrame.h"

#include "IPageWindow.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WinMessages.h"

namespace {

constexpr COLORREF kHandleColor = RGB(0, 0, 196);
constexpr int kInvalidateMargin = 10;
constexpr int kHandleOffset = 3; // a handle reaches 3 pixels before and 4 after the edge it sits on

CRect HandleAt(int x, int y)
{
    return CRect(x, y, x + CSelectFrame::HANDLE_SIZE, y + CSelectFrame::HANDLE_SIZE);
}

} // namespace

// The top-left corner stays put while a small frame grows to the right and downwards; a reversed
// rectangle has a negative size and is corrected the same way. Nothing is repainted here, unlike
// in SetEdge.
void CSelectFrame::SetFrame(const RECT& rect)
{
    m_rectFrame = rect;
    if (m_rectFrame.Width() < MIN_FRAME_SIZE)
        m_rectFrame.right = m_rectFrame.left + MIN_FRAME_SIZE;
    if (m_rectFrame.Height() < MIN_FRAME_SIZE)
        m_rectFrame.bottom = m_rectFrame.top + MIN_FRAME_SIZE;
    PlaceHandles();
}

void CSelectFrame::PlaceHandles()
{
    const CRect& f = m_rectFrame;
    if (m_bVertHandles) {
        // Centres the handle on the edge: a frame from x 100 to 200 with its top at 40 gives 100 +
        // 50 - 3 = 147, so the top handle starts at (147, 37).
        const int x0 = f.left + f.Width() / 2 - kHandleOffset;
        m_rectTop = HandleAt(x0, f.top - kHandleOffset);
        m_rectBottom = HandleAt(x0, f.bottom - kHandleOffset);
    } else {
        m_rectTop.SetRectEmpty();
        m_rectBottom.SetRectEmpty();
    }
    if (m_bHorzHandles) {
        const int y0 = f.top + f.Height() / 2 - kHandleOffset;
        m_rectLeft = HandleAt(f.left - kHandleOffset, y0);
        m_rectRight = HandleAt(f.right - kHandleOffset, y0);
    } else {
        m_rectLeft.SetRectEmpty();
        m_rectRight.SetRectEmpty();
    }
}

void CSelectFrame::Invalidate()
{
    if (!m_pWnd)
        return;
    CRect area(m_rectFrame);
    // The handles stick out of the frame, so the area is widened to take them in; otherwise parts
    // of them would stay on the page.
    area.InflateRect(kInvalidateMargin, kInvalidateMargin);
    m_pWnd->InvalidatePageRect(area, false);
}

bool CSelectFrame::MoveBy(int dx, int dy)
{
    // Invalidated before and after the shift, so that both the old and the new place are painted.
    Invalidate();
    for (CRect* r : {&m_rectFrame, &m_rectTop, &m_rectBottom, &m_rectLeft, &m_rectRight})
        if (!r->IsRectNull())
            r->OffsetRect(dx, dy);
    Invalidate();
    return true;
}

void CSelectFrame::SetTop(int value)
{
    SetEdge(&RECT::top, value);
}

void CSelectFrame::SetBottom(int value)
{
    SetEdge(&RECT::bottom, value);
}

void CSelectFrame::SetLeft(int value)
{
    SetEdge(&RECT::left, value);
}

void CSelectFrame::SetRight(int value)
{
    SetEdge(&RECT::right, value);
}

// Does not check the minimum size or the bounds; PullEdges does that before it calls. All handles
// are placed again because moving one edge also shifts the middle of the two adjoining sides.
void CSelectFrame::SetEdge(LONG RECT::*edge, int value)
{
    Invalidate();
    m_rectFrame.*edge = value;
    PlaceHandles();
    Invalidate();
}

void CSelectFrame::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    // DrawFocusRect inverts pixels, so a second call with the same rectangle on the same surface
    // would wipe the frame out again.
    pDC->DrawFocusRect(m_rectFrame);
    CBrush brush(kHandleColor);
    for (const CRect* r : {&m_rectTop, &m_rectBottom, &m_rectLeft, &m_rectRight})
        pDC->FillRect(*r, &brush);
}

bool CSelectFrame::HitHandle(const POINT& pt) const
{
    return m_rectTop.PtInRect(pt) || m_rectBottom.PtInRect(pt) || m_rectLeft.PtInRect(pt) || m_rectRight.PtInRect(pt);
}

bool CSelectFrame::HitTest(const POINT& pt) const
{
    return m_bVisible && (m_rectFrame.PtInRect(pt) || HitHandle(pt));
}

void CSelectFrame::OnLButtonDown(UINT flags, const POINT& pt)
{
    m_ptLast = pt;
    m_bTracking = false;
    // With m_bTracking off and the left button in the flags, this call takes the last branch of
    // OnMouseMove, which sets the drag flags. Tracking starts only afterwards, so the press itself
    // moves nothing.
    OnMouseMove(flags, pt);
    if (IsDraggingEdge()) {
        m_bTracking = true;
        m_ptLast = pt;
    } else if (m_rectFrame.PtInRect(pt)) {
        m_bTracking = true;
        m_ptLast = pt;
        SetCursor(IDC_SIZEALL);
    }
}

void CSelectFrame::OnMouseMove(UINT flags, const POINT& pt)
{
    const bool onVertical = m_rectTop.PtInRect(pt) || m_rectBottom.PtInRect(pt);
    const bool onHorizontal = m_rectLeft.PtInRect(pt) || m_rectRight.PtInRect(pt);

    if (!(flags & MK_LBUTTON)) {
        // Hovering: a sizing cursor over a handle, held by the capture until the pointer leaves it.
        if (onVertical || onHorizontal) {
            // Captured once per visit to a handle. The capture makes sure the move that leaves the
            // handle arrives even outside the window, so the arrow cursor comes back.
            if (!m_bCaptured) {
                SetCursor(onVertical ? IDC_SIZENS : IDC_SIZEWE);
                if (m_pWnd)
                    m_pWnd->CapturePageMouse();
                m_bCaptured = true;
            }
        } else if (m_bCaptured) {
            if (m_pWnd)
                m_pWnd->ReleasePageMouse();
            m_bCaptured = false;
            SetCursor(IDC_ARROW);
        }
        return;
    }

    if (m_bTracking) {
        if (IsDraggingEdge()) {
            PullEdges(pt);
            return;
        }
        // Only the pointer is kept inside the bounds; the frame may leave them partly.
        if (pt.x >= 0 && pt.x < m_rectBounds.Width() && pt.y >= 0 && pt.y < m_rectBounds.Height()) {
            MoveBy(pt.x - m_ptLast.x, pt.y - m_ptLast.y);
            // Updated only for accepted moves. If x was 50, goes to -5 and returns at 20, the
            // frame then moves by -30 and is under the pointer again.
            m_ptLast = pt;
        }
        return;
    }

    // First step of a press: grab the edges whose handles are under the pointer.
    m_bDragTop = m_rectTop.PtInRect(pt);
    m_bDragBottom = m_rectBottom.PtInRect(pt);
    m_bDragLeft = m_rectLeft.PtInRect(pt);
    m_bDragRight = m_rectRight.PtInRect(pt);
    if (m_bDragTop || m_bDragBottom)
        SetCursor(IDC_SIZENS);
    else if (m_bDragLeft || m_bDragRight)
        SetCursor(IDC_SIZEWE);
    else
        SetCursor(m_rectFrame.PtInRect(pt) ? IDC_SIZEALL : IDC_ARROW);
}

// A pointer position out of range is ignored, not clamped, so the edge keeps its last accepted
// place. With the bottom at 200 and a minimum height of 20, the top follows the pointer down to
// 180.
void CSelectFrame::PullEdges(const POINT& pt)
{
    if (m_bDragTop && m_rectBounds.top < pt.y && pt.y <= m_rectFrame.bottom - m_nMinHeight)
        SetTop(pt.y);
    if (m_bDragBottom && pt.y < m_rectBounds.bottom && pt.y > m_rectFrame.top + m_nMinHeight)
        SetBottom(pt.y);
    if (m_bDragLeft && m_rectBounds.left < pt.x && pt.x <= m_rectFrame.right - m_nMinWidth)
        SetLeft(pt.x);
    if (m_bDragRight && pt.x < m_rectBounds.right && pt.x > m_rectFrame.left + m_nMinWidth)
        SetRight(pt.x);
}

// Ends the drag but leaves the frame in place and visible; a later hover over a handle can capture
// the mouse anew.
void CSelectFrame::EndDrag()
{
    m_bDragTop = m_bDragBottom = m_bDragLeft = m_bDragRight = false;
    m_bTracking = false;
    m_bCaptured = false;
    if (m_pWnd)
        m_pWnd->ReleasePageMouse();
}

void CSelectFrame::Reset()
{
    // Tested before the flag is cleared below, so a capture taken while hovering is given back.
    // The old area is not invalidated here, and once m_rectFrame is emptied Invalidate can no
    // longer find it.
    if (m_bCaptured && m_pWnd)
        m_pWnd->ReleasePageMouse();
    m_bVisible = false;
    m_bCaptured = false;
    m_bDragTop = m_bDragBottom = m_bDragLeft = m_bDragRight = false;
    m_bTracking = false;
    m_rectFrame.SetRectEmpty();
    for (CRect* r : {&m_rectTop, &m_rectBottom, &m_rectLeft, &m_rectRight})
        r->SetRectEmpty();
}

void CSelectFrame::SetCursor(LPCWSTR cursor) const
{
    if (m_pWnd)
        m_pWnd->SetPageCursor(cursor);
}
