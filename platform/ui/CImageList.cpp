/*
 * Keeps pictures converted to 32-bit ARGB and scaled to the one size that Create fixes, so Add
 * refuses bitmaps until Create has succeeded. The index Add returns is the one GetImage takes.
 */
#include "CImageList.h"

#include "CBitmap.h"

BOOL CImageList::Create(int cx, int cy, UINT /*flags*/, int initial, int /*grow*/)
{
    m_images.clear();
    if (cx < 1 || cy < 1)
        return m_created = false;
    m_width = cx;
    m_height = cy;
    // Only capacity is reserved; the list still holds no images.
    m_images.reserve(static_cast<std::size_t>(initial > 0 ? initial : 0));
    return m_created = true;
}

BOOL CImageList::DeleteImageList()
{
    m_images.clear();
    const bool was = m_created;
    m_created = false;
    return was;
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    if (!m_created || !bitmap || bitmap->GetImage().isNull())
        return -1;
    QImage image = bitmap->GetImage().convertToFormat(QImage::Format_ARGB32);
    // Masking comes before scaling, because smooth scaling blends edge pixels into colours that no
    // longer match exactly. Alpha is ignored: with mask RGB(255, 0, 255), pixel 0xFFFF00FF matches
    // on 0xFF00FF and becomes 0, fully transparent.
    if (mask != CLR_NONE) {
        const QRgb masked = qRgb(GetRValue(mask), GetGValue(mask), GetBValue(mask));
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0x00FFFFFF) == (masked & 0x00FFFFFF))
                    line[x] = 0;
        }
    }
    if (image.width() != m_width || image.height() != m_height)
        image = image.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_images.push_back(image);
    return GetImageCount() - 1;
}

QImage CImageList::GetImage(int index) const
{
    return index >= 0 && index < GetImageCount() ? m_images[static_cast<std::size_t>(index)] : QImage();
}
