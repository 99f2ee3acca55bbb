/*
 * Shows a small text box beside an object of a parent window and takes it away again after a
 * delay. The caller stores the text, the anchor rectangle and the id of a running show timer; when
 * that timer fires, OnTimer shows the window and starts the hide timer, whose tick hides it.
 * Placement happens during painting, because the text can only be measured with the font selected
 * into a device context. A timer id of -1 means that no such timer is running.
 */
#include "foundation/CZUMO_TooltipWnd.h"

#include "platform/ui/CBrush.h"
#include "platform/ui/CPaintDC.h"

#include <algorithm>

CZUMO_TooltipWnd::~CZUMO_TooltipWnd()
{
    if (GetSafeHwnd()) {
        KillTimers();
        DestroyWindow();
    }
}

bool CZUMO_TooltipWnd::Create(CWnd* parent, const CRect& rect)
{
    m_nAreaWidth = rect.Width();
    m_nAreaHeight = rect.Height();
    SetBackgroundColor(m_crBackground);
    // The size is provisional: OnPaint moves the window to the rectangle from CalcTipRect once the
    // text is measured.
    const BOOL created = CWnd::Create(CString(), CString(), WS_CHILD, CRect(0, 0, 20, 100), parent, ZUMO_TOOLTIP_ID);
    m_Font.ReadRecord(CString("FONT=(ARIAL,-11,0,0,0,400,0,0,0,1,0,0,0,0)"));
    return created != FALSE;
}

void CZUMO_TooltipWnd::KillTimers()
{
    if (m_nShowTimer != -1)
        KillTimer(static_cast<UINT_PTR>(m_nShowTimer));
    if (m_nHideTimer != -1)
        KillTimer(static_cast<UINT_PTR>(m_nHideTimer));
    m_nShowTimer = -1;
    m_nHideTimer = -1;
}

void CZUMO_TooltipWnd::OnTimer(UINT_PTR id)
{
    if (m_nShowTimer != -1 && id == static_cast<UINT_PTR>(m_nShowTimer)) {
        // A window timer keeps firing until it is killed, so it is stopped on its first tick.
        KillTimer(id);
        m_nShowTimer = -1;
        ShowWindow(SW_SHOW);
        Invalidate();
        UpdateWindow();
        m_nHideTimer = static_cast<INT_PTR>(SetTimer(ZUMO_TOOLTIP_HIDE_TIMER, ZUMO_TOOLTIP_HIDE_DELAY));
        return;
    }
    if (m_nHideTimer != -1 && id == static_cast<UINT_PTR>(m_nHideTimer)) {
        KillTimers();
        ShowWindow(SW_HIDE);
        m_bActive = false;
        return;
    }
    CWnd::OnTimer(id);
}

CRect CZUMO_TooltipWnd::CalcTipRect(const CSize& textSize) const
{
    // The width is at most the area minus 2, so a tip pushed back from the right edge still starts
    // at 1 or more. With an area 200 wide, a text of 300 and an anchor at 50, the width is 198 and
    // the tip moves from 50..248 to 1..199.
    const int width = std::min<int>(textSize.cx, m_nAreaWidth - 8) + 6;
    const int height = textSize.cy + 6;
    CRect tip(m_rcAnchor.left, m_rcAnchor.bottom, m_rcAnchor.left + width, m_rcAnchor.bottom + height);
    if (tip.right > m_nAreaWidth)
        tip.OffsetRect(m_nAreaWidth - 1 - tip.right, 0);
    if (tip.left < 1)
        tip.OffsetRect(1 - tip.left, 0);
    if (tip.bottom > m_nAreaHeight - 1)
        tip.OffsetRect(0, -(m_rcAnchor.Height() + textSize.cy));
    return tip;
}

void CZUMO_TooltipWnd::OnPaint()
{
    CPaintDC dc(this);
    m_Font.SelectFont(&dc);
    const CRect tip = CalcTipRect(dc.GetTextExtent(m_strText));
    CRect current;
    GetWindowRect(&current);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&current);
    // A changed place repaints the window at its new size.
    if (current != tip)
        MoveWindow(&tip, TRUE);

    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBackground);
    CBrush frame(RGB(0, 0, 0));
    dc.FrameRect(&client, &frame);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(m_crText);
    dc.TextOut(2, 2, m_strText);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    if (m_Font.GetOldFont())
        dc.SelectObject(m_Font.GetOldFont());
}

BOOL CZUMO_TooltipWnd::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_crBackground);
    return CWnd::OnEraseBkgnd(dc);
}
