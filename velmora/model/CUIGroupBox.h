// CUIGroupBox: a framed area with a title bar that groups other objects. The object rectangle (hit
// tests, selection, dragging) is the title bar; moving the bar moves the box, pulling the bar's lower
// edge makes bar and box longer.
#pragma once

#include "CUIBasisObj.h"

#include "foundation/CZUMO_Font.h"
#include "foundation/OptionList.h"

#include <memory>

class CUIGroupBox : public CUIBasisObj {
    DECLARE_DYNAMIC(CUIGroupBox)

public:
    CUIGroupBox();

    void Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds);
    // Re-applies an edited record; box and bar take POSITION and BARHEIGHT.
    void UpdateText(const CString& record) override;

    void Draw(CDC* pDC) override;
    void OnLButtonDown(UINT flags, int x, int y) override;
    void OnLButtonUp(UINT flags, int x, int y) override;
    // Clears the record: the base entries, then POSITION (the box), BARHEIGHT, BARSTYLE, TEXTCOLOR,
    // FRCOLOR, BARCOLOR, BKCOLOR, BKTRANSPARENT, ALIGNCENTER, FONT.
    void WriteRecord(CString& record) const override;
    // The box from POSITION (top-left corner snapped when there is a grid), the bar, the base entries
    // and the colours and flags.
    void ReadRecord(const CString& record) override;
    static void GetKeyList(CString& keyList);

    const CZUMO_Font& GetFont() const { return *m_pFont; }

    // Distance kept between the bar's bottom and the page bottom when a box is cut at the page.
    static constexpr int BOTTOM_ROOM = 40;

    CRect m_rectBox{10, 10, 200, 200};
    CRect m_rectBar{10, 10, 200, 35};
    bool m_bBkTransparent = true;
    COLORREF m_crText = RGB(255, 255, 255);
    COLORREF m_crFrame = RGB(0, 0, 192);
    COLORREF m_crBk = RGB(208, 208, 255);
    COLORREF m_crBar = RGB(0, 0, 192);
    int m_nBarHeight = 25;
    bool m_bAlignCenter = true;
    OptionList m_BarStyle; // SOLID, WIN8, GRADIENT
    CRect m_rectBoxAtPress;

private:
    std::unique_ptr<CZUMO_Font> m_pFont;
};
