// CMyListCtrl: the selection dialog's list of thumbnails, one row per thumbnail with empty text,
// working on the dialog's list control (Attach). Its image list is made with the five values given
// to SetImageValues; the first AddItem makes it (when ResetImageList has not), sets it as the
// small-image list, adds the one column and selects whole rows. Without a control only the image
// list is kept.
#pragma once

#include "tools/tamblo/CThumbnail.h"

#include "platform/ui/CImageList.h"
#include "platform/ui/CListCtrl.h"

class CMyListCtrl : public CObject {
public:
    void Attach(CListCtrl* control) { m_pControl = control; }
    CListCtrl* GetControl() const { return m_pControl; }
    void SetImageValues(int width, int height, UINT flags, int initial, int grow);
    // Deletes the image list and all rows, then makes a new image list with the five values.
    void ResetImageList();
    // Appends the thumbnail's bitmap (red RGB(255, 0, 0) as mask colour) and a row showing it.
    void AddItem(const CThumbnail& thumbnail);

    bool IsImageListMade() const { return m_bImageListMade; }
    void SetImageListMade() { m_bImageListMade = true; }
    const CImageList& GetImages() const { return m_images; }

private:
    CListCtrl* m_pControl = nullptr;
    CImageList m_images;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    UINT m_nFlags = 0;
    int m_nInitial = 0;
    int m_nGrow = 0;
    bool m_bImageListMade = false;
    bool m_bColumnMade = false;
};
