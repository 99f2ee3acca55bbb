// CUITooltip: the page's tooltip area, a fixed rectangle that shows its own text or, while the pointer
// rests on a button, that button's tooltip.
#pragma once

#include "CUIBasisObj.h"

#include "foundation/CZUMO_Font.h"

#include <memory>

class CUITooltip : public CUIBasisObj {
    DECLARE_DYNAMIC(CUITooltip)

public:
    CUITooltip();

    void Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds);
    // Re-applies an edited record; a moved area is repainted at its old and new place.
    void UpdateText(const CString& record) override;
    // Shows the text, or the own text when it is empty, and draws the area into the context at once.
    void SetShownText(CDC* pDC, const CString& text);

    // Nothing while the area is not enabled.
    void Draw(CDC* pDC) override;
    void OnLButtonDown(UINT flags, int x, int y) override;
    void OnLButtonUp(UINT flags, int x, int y) override;
    // Clears the record: the base entries, then TOOLTIPEN, POSITION, TRANSPARENT, BKCOLOR, TEXTCOLOR, FONT.
    void WriteRecord(CString& record) const override;
    void ReadRecord(const CString& record) override;
    static void GetKeyList(CString& keyList);

    const CZUMO_Font& GetFont() const { return *m_pFont; }

    bool m_bTooltipEnabled = false; // TOOLTIPEN
    bool m_bTransparent = false;
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(192, 192, 192);
    CRect m_rectArea;
    CString m_strShownText;
    CString m_strOwnText;

private:
    std::unique_ptr<CZUMO_Font> m_pFont;
};
