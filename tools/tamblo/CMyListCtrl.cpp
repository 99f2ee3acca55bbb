/*
 * Fills a list control with picture rows, making the image list and the column when they are first
 * needed.
 */
#include "tools/tamblo/CMyListCtrl.h"

void CMyListCtrl::SetImageValues(int width, int height, UINT flags, int initial, int grow)
{
    m_nImageWidth = width;
    m_nImageHeight = height;
    m_nFlags = flags;
    m_nInitial = initial;
    m_nGrow = grow;
}

// Rows refer to pictures by index, so they go together with the old image list. The made flag is
// not set here: a caller that resets first must call SetImageListMade, or the first AddItem resets
// again.
void CMyListCtrl::ResetImageList()
{
    m_images.DeleteImageList();
    if (m_pControl)
        m_pControl->DeleteAllItems();
    m_images.Create(m_nImageWidth, m_nImageHeight, m_nFlags, m_nInitial, m_nGrow);
}

void CMyListCtrl::AddItem(const CThumbnail& thumbnail)
{
    if (!m_bImageListMade) {
        ResetImageList();
        m_bImageListMade = true;
    }
    const int image = m_images.Add(const_cast<CBitmap*>(&thumbnail.m_bitmap), RGB(255, 0, 0));
    if (!m_pControl)
        return;
    if (!m_bColumnMade) {
        m_pControl->SetImageList(&m_images, LVSIL_SMALL);
        // The column is eight pixels wider than the picture, for example 158 for a width of 150.
        m_pControl->InsertColumn(0, CString(), LVCFMT_LEFT, m_nImageWidth + 8);
        m_pControl->SetExtendedStyle(m_pControl->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        m_bColumnMade = true;
    }
    m_pControl->InsertItem(m_pControl->GetItemCount(), CString(), image);
}
