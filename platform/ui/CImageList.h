// CImageList: a list of equally sized pictures that a list control shows beside its rows
// (CListCtrl::SetImageList). Add copies a bitmap into the list at the list's image size; with a
// mask colour, pixels of exactly that colour become transparent. Indices count from 0.
#pragma once

#include "GdiTypes.h"

#include "platform/core/WinTypes.h"

#include <QImage>

#include <vector>

class CBitmap;

// No mask colour.
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
// Colour depth flags of Create.
constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR24 = 0x0018;
constexpr UINT ILC_COLOR32 = 0x0020;
// Image list kinds of CListCtrl::SetImageList.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

class CImageList {
public:
    // Empties the list and fixes its image size; false for a size below 1.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    // The new image's index, -1 without a list or bitmap.
    int Add(CBitmap* bitmap, COLORREF mask);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    bool IsCreated() const { return m_created; }
    int GetImageWidth() const { return m_width; }
    int GetImageHeight() const { return m_height; }
    // Layer use: the picture of an index (a null image outside the list).
    QImage GetImage(int index) const;

private:
    bool m_created = false;
    int m_width = 0;
    int m_height = 0;
    std::vector<QImage> m_images;
};
