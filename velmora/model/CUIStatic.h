// CUIStatic: a block of text on an optional background with an optional frame.
#pragma once

#include "CUIBasisObj.h"

#include "foundation/CZUMO_Font.h"

#include <memory>

class CUIStatic : public CUIBasisObj {
    DECLARE_DYNAMIC(CUIStatic)

public:
    CUIStatic();

    void Create(const CString& record, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect);
    // Takes an edited record; a changed rectangle moves the text at once.
    void ApplyRecord(const CString& record, const RECT& rect);

    void Draw(CDC* pDC) override;
    // Appends POSITION, TEXTCOLOR, BKTRANSPARENT, BKCOLOR, BFRAME, FRCOLOR, FONT and the base entries.
    void WriteRecord(CString& record) const override;
    // TEXTCOLOR, BKCOLOR, FRCOLOR, BFRAME, BKTRANSPARENT, FONT and the base entries; not POSITION.
    void ReadRecord(const CString& record) override;
    static void GetKeyList(CString& keyList);

    const CZUMO_Font& GetFont() const { return *m_pFont; }

    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    bool m_bBkTransparent = true;
    bool m_bFrame = false;
    COLORREF m_crFrame = RGB(0, 0, 128);

private:
    std::unique_ptr<CZUMO_Font> m_pFont;
};
