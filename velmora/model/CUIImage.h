// CUIImage: a picture file stretched into the object's rectangle, with an optional one-pixel frame.
#pragma once

#include "CUIBasisObj.h"

#include "foundation/CPicture.h"

class CUIImage : public CUIBasisObj {
    DECLARE_DYNAMIC(CUIImage)

public:
    CUIImage();

    // Reads the record and loads the picture of IMAGEFILE, when it names one.
    void Create(const CString& record, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect);
    // Takes an edited record; the picture is loaded again only when IMAGEFILE changed.
    void ApplyRecord(const CString& record, const RECT& rect);

    void Draw(CDC* pDC) override;
    // Clears the record: POSITION, IMAGEFILE, BFRAME, FRCOLOR and the base entries.
    void WriteRecord(CString& record) const override;
    // IMAGEFILE, FRCOLOR, BFRAME and the base entries; not POSITION.
    void ReadRecord(const CString& record) override;
    static void GetKeyList(CString& keyList);

    const CPicture& GetPicture() const { return m_Picture; }

    bool m_bFrame = false;
    COLORREF m_crFrame = RGB(0, 0, 128);
    CString m_strImageFile;

private:
    void LoadPicture();

    CPicture m_Picture;
    CString m_strLoadedFile; // the file the picture was last loaded from
};
