// CZUMO_TooltipWnd: a tip shown below (or, near the bottom, above) an object of its parent window,
// brought up by a show timer and hidden by its own hide timer after 2000 ms.
#pragma once

#include "foundation/CZUMO_Font.h"
#include "platform/core/CRect.h"
#include "platform/ui/CWnd.h"

constexpr UINT ZUMO_TOOLTIP_ID = 4901;
constexpr UINT_PTR ZUMO_TOOLTIP_HIDE_TIMER = 2;
constexpr UINT ZUMO_TOOLTIP_HIDE_DELAY = 2000;

class CZUMO_TooltipWnd : public CWnd {
public:
    CZUMO_TooltipWnd() = default;
    ~CZUMO_TooltipWnd() override;

    // An invisible child window of the parent; the rectangle's size is the area the tip stays in.
    bool Create(CWnd* parent, const CRect& rect);
    using CWnd::Create;

    // To show a tip: set its text and the rectangle of its object, start a timer of this window and
    // hand its id to SetShowTimer.
    void SetTipText(const CString& text) { m_strText = text; }
    const CString& GetTipText() const { return m_strText; }
    void SetAnchorRect(const CRect& rect) { m_rcAnchor = rect; }
    const CRect& GetAnchorRect() const { return m_rcAnchor; }
    void SetShowTimer(UINT_PTR id) { m_nShowTimer = static_cast<INT_PTR>(id); }
    INT_PTR GetShowTimer() const { return m_nShowTimer; }
    INT_PTR GetHideTimer() const { return m_nHideTimer; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    COLORREF GetTextColor() const { return m_crText; }

    // Where the tip goes for a text of this size: below the anchor, kept inside the area.
    CRect CalcTipRect(const CSize& textSize) const;

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void KillTimers();

    CString m_strText;
    INT_PTR m_nShowTimer = -1;
    INT_PTR m_nHideTimer = -1;
    COLORREF m_crBackground = 0xE1FFFF;
    COLORREF m_crText = 0x000000;
    bool m_bActive = false;
    CRect m_rcAnchor;
    CZUMO_Font m_Font;
    int m_nAreaWidth = 0;
    int m_nAreaHeight = 0;
};
