// CUIButton: the active page object. It carries a link, draws itself in one of eight types with one of
// four frames, reacts to hover and press in edit and run mode, and reports to its page window: a click
// in run mode (WM_COMMAND), a move or resize in edit mode (WM_NOTIFY, UIN_POSCHANGED) and the pointer
// entering it (WM_UIOBJ_NOTIFY, UIN_MOUSEENTER). It may own a popup menu or a list box.
#pragma once

#include "CLink.h"
#include "CUIBasisObj.h"

#include "foundation/CPicture.h"
#include "foundation/CZUMO_Font.h"
#include "foundation/OptionList.h"
#include "platform/ui/CBitmap.h"

#include <memory>

class CUIListbox;
class CUIPopupMenu;

class CUIButton : public CUIBasisObj {
    DECLARE_DYNAMIC(CUIButton)

public:
    CUIButton();
    ~CUIButton() override;

    // Reads the record, takes the rectangle in place of POSITION, then fits type, frame and size.
    void Create(const CString& record, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect);
    // Re-applies an edited record with the given rectangle; picture, bitmap and font are made anew.
    void ApplyRecord(const CString& record, const RECT& rect);
    // Takes another button's style (size, type, colours, frame, font, picture), keeping this button's
    // place, link, text, OPTION and position lock.
    void ApplyStyle(const CString& record);
    // Copies the link; a non-empty text becomes the button text.
    void SetLink(const CLink& link, const CString& text);
    // Take ownership of the attachment, deleting the one held before; OPTION names the new one.
    void SetPopupMenu(CUIPopupMenu* menu);
    void SetListbox(CUIListbox* listbox);
    CUIPopupMenu* GetPopupMenu() const { return m_pPopupMenu.get(); }
    CUIListbox* GetListbox() const { return m_pListbox.get(); }

    // The rectangle enlarged at right and bottom by the frame's width; hit tests and painting use it.
    CRect GetFrameRect() const;
    static int GetFrameWidth(const CString& frameType);

    // A picture type without a usable picture becomes WINDOWS; a BITMAP strip of 3 x n + 1 rows gets
    // its state height.
    void PrepareImage();
    // Keeps the rectangle on the page and at least 10 x 10, and fits it to the type.
    void FitSize();

    void Select(bool select) override;
    void Draw(CDC* pDC) override;
    void OnLButtonDown(UINT flags, int x, int y) override;
    void OnLButtonUp(UINT flags, int x, int y) override;
    void OnMouseMove(UINT flags, int x, int y) override;
    // Clears the record: the button keys, the base entries, then the link's entries flat.
    void WriteRecord(CString& record) const override;
    // The button keys and the base entries, without the link (the page file stores it nested).
    void WriteButtonKeys(CString& record) const;
    // The same entries among the entries a writer appends.
    void WriteButtonEntries(RecordWriter& writer) const;
    // The button keys with their defaults, the base entries, the link; the text is the link text.
    virtual void ReadButtonRecord(const CString& record);
    static void GetKeyList(CString& keyList);

    const CZUMO_Font& GetFont() const { return *m_pFont; }
    const CPicture& GetPicture() const { return m_Picture; }
    const CString& GetButtonType() const { return m_ButtonType.GetCurrentName(); }
    const CString& GetFrameType() const { return m_FrameType.GetCurrentName(); }

    static constexpr int SHADE = 24;           // darker and lighter surfaces and frames
    static constexpr int HYPERTEXT_SHADE = 32; // darker and lighter hypertext
    static constexpr int MAX_TEXT_LINES = 5;
    static constexpr int MIN_SIZE = 10; // the smallest width and height FitSize keeps

    CLink m_Link;
    OptionList m_ButtonType; // TYPE
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(204, 204, 204);
    bool m_bBkTransparent = false; // stored only
    OptionList m_FrameType;        // FRAMETYPE
    COLORREF m_crFrame = RGB(128, 128, 128);
    CString m_strImageFile;
    bool m_bPressedShown = false;
    bool m_bHoverShown = false;
    int m_nTabNumber = -1;
    bool m_bShowTabNumber = false;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    int m_nStateHeight = 0;

private:
    bool IsDisabled() const { return (m_dwStyle & UIOBJ_STYLE_DISABLED) != 0; }
    bool IsPressed() const { return (m_dwStyle & UIOBJ_STYLE_PRESSED) != 0; }
    bool IsHovered() const { return (m_dwStyle & UIOBJ_STYLE_HOVER) != 0; }
    // WINDOWS has no frame; picture types load their picture; the size fits the type.
    void FitToType();
    void ReleaseImage();
    COLORREF SurfaceColor() const;

    // Painters; each draws inside the frame rectangle with the font selected.
    void DrawFrame(CDC* pDC, CRect& r) const;
    void DrawButtonText(CDC* pDC, const CString& text, const CRect& r) const;
    void DrawMultilineText(CDC* pDC, const CString& text, const CRect& r) const;
    void DrawTransparentType(CDC* pDC, CRect& r) const;
    void DrawHalfTransparentType(CDC* pDC, CRect& r) const;
    void DrawColorType(CDC* pDC, CRect& r) const;
    void DrawColorGradientType(CDC* pDC, CRect& r) const;
    void DrawWindowsType(CDC* pDC, const CRect& r) const;
    void DrawHypertextType(CDC* pDC, CRect& r) const;
    void DrawBitmapType(CDC* pDC, const CRect& r);
    void DrawImageType(CDC* pDC, CRect& r);
    void DrawTabNumber(CDC* pDC) const;

    std::unique_ptr<CZUMO_Font> m_pFont;
    CPicture m_Picture;
    CBitmap m_Bitmap;
    bool m_bBitmapMade = false;
    COLORREF m_crTransparent = 0;
    std::unique_ptr<CUIPopupMenu> m_pPopupMenu;
    std::unique_ptr<CUIListbox> m_pListbox;
};
