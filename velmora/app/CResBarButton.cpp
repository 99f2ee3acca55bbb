/*
 * Holds one palette item's place, kind and state flags, and paints it from them. The flags are
 * plain members set from outside; changing one repaints nothing by itself.
 */
#include "velmora/app/CResBarButton.h"

#include "foundation/DrawingHelpers.h"
#include "platform/ui/CDC.h"

// Position and size are copied from the rectangle once. Draw uses both m_x, m_y and m_rect, so
// moving an item means changing them together.
CResBarButton::CResBarButton(const RECT& rect, int pictureId, int commandId)
    : m_rect(rect), m_x(rect.left), m_y(rect.top), m_nWidth(rect.right - rect.left), m_nHeight(rect.bottom - rect.top),
      m_nPictureId(pictureId), m_nCommandId(commandId), m_strKindName(KindName(pictureId)), m_FrameBrush(kFrameColor)
{
}

// Some ids the palette uses, such as 325 and 434, have no case here and yield "Unknown".
CString CResBarButton::KindName(int pictureId)
{
    switch (pictureId) {
    case 317:
        return CString(u"Button");
    case 318:
        return CString(u"Text");
    case 319:
        return CString(u"Submenu");
    case 321:
        return CString(u"Image");
    case 322:
        return CString(u"TextViewer");
    case 381:
        return CString(u"Slideshow");
    case 393:
        return CString(u"Link");
    case 394:
        return CString(u"Email");
    case 395:
        return CString(u"ImageViewer");
    case 396:
        return CString(u"Movie");
    case 397:
        return CString(u"Copy");
    case 398:
        return CString(u"Textarea");
    case 469:
        return CString(u"Messagebox");
    default:
        return CString(u"Unknown");
    }
}

void CResBarButton::Draw(CDC* dc)
{
    DrawBitmapResource(dc, m_x + 10, m_y + 3, static_cast<UINT>(m_nPictureId));
    if (!m_strLabel.IsEmpty()) {
        // For an item at (2, 10, 162, 40) the picture starts at (12, 13) and the label runs from
        // 44 to 158.
        CRect label(m_x + 42, m_y, m_rect.right - 4, m_rect.bottom);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        dc->DrawText(m_strLabel, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (!m_nEnabled || !m_nHovered)
        return;
    dc->FrameRect(&m_rect, &m_FrameBrush);
    FillRectAlpha(m_crHighlight, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, dc,
                  m_nPressed ? kPressedAlpha : kHoverAlpha);
}
