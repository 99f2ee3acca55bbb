/*
 * Keeps a bitmap's pixels in a QImage and fills it as black, from raw rows, from a resource or
 * from a decoded picture. Each way of creating refuses an object that already exists, so
 * DeleteObject must come before reuse. A bitmap selected into a device context tells that context
 * before its pixels go away.
 */
#include "CBitmap.h"

#include "CDC.h"

#include <cstring>

namespace {

// Shared by the whole process; until a loader is installed, LoadBitmap fails.
CBitmap::ResourceLoader g_resourceLoader = nullptr;

} // namespace

CBitmap::~CBitmap()
{
    if (m_selectedInto)
        m_selectedInto->BitmapDeleted(this);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    if (m_hObject || width < 0 || height < 0)
        return FALSE;
    if (width == 0 || height == 0)
        return CreateBitmap(1, 1, 1, 1, nullptr);
    // A null context, or one with no bitmap selected, falls through to the colour format.
    const CBitmap* current = dc ? dc->GetCurrentBitmap() : nullptr;
    if (current && current->m_monochrome)
        return CreateBitmap(width, height, 1, 1, nullptr);
    m_image = QImage(width, height, QImage::Format_RGB32);
    if (m_image.isNull())
        return FALSE;
    m_image.fill(0xFF000000);
    m_monochrome = false;
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (m_hObject || width <= 0 || height <= 0 || planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32))
        return FALSE;
    const bool mono = bitsPerPixel == 1;
    // Monochrome pixels are also stored as 32 bits, limited to black and white; m_monochrome is
    // what marks the format.
    QImage image(width, height, mono ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (image.isNull())
        return FALSE;
    image.fill(0xFF000000);
    if (bits) {
        const auto* bytes = static_cast<const unsigned char*>(bits);
        if (mono) {
            // Source rows are padded to whole 16-bit words: a width of 16 takes 2 bytes, a width
            // of 17 takes 4.
            const int stride = ((width + 15) / 16) * 2;
            for (int y = 0; y < height; ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; ++x) {
                    // The highest bit is the leftmost pixel: x = 10 reads byte 1 with mask 0x20.
                    const bool white = bytes[y * stride + x / 8] & (0x80 >> (x % 8));
                    row[x] = white ? 0xFFFFFFFF : 0xFF000000;
                }
            }
        } else {
            // 32-bit source rows follow each other without padding, so row y starts at y * width *
            // 4.
            for (int y = 0; y < height; ++y)
                std::memcpy(image.scanLine(y), bytes + static_cast<std::size_t>(y) * width * 4,
                            static_cast<std::size_t>(width) * 4);
        }
    }
    m_image = image;
    m_monochrome = mono;
    MarkCreated();
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    if (m_hObject || !g_resourceLoader)
        return FALSE;
    return CreateFromImage(g_resourceLoader(resourceId));
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (m_hObject || image.isNull())
        return FALSE;
    // Pictures without an alpha channel become RGB32, which keeps them opaque.
    m_image =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (m_image.isNull())
        return FALSE;
    m_monochrome = false;
    MarkCreated();
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* info) const
{
    if (!m_hObject || !info)
        return 0;
    info->bmType = 0;
    info->bmWidth = m_image.width();
    info->bmHeight = m_image.height();
    info->bmPlanes = 1;
    info->bmBitsPixel = m_monochrome ? 1 : 32;
    // This is the row size in the layout CreateBitmap reads, not that of the stored image: 17
    // pixels give 4 bytes in monochrome and 68 in colour.
    info->bmWidthBytes = m_monochrome ? ((m_image.width() + 15) / 16) * 2 : m_image.width() * 4;
    info->bmBits = nullptr;
    return static_cast<int>(sizeof(BITMAP));
}

CSize CBitmap::GetSize() const
{
    return m_hObject ? CSize(m_image.width(), m_image.height()) : CSize();
}

BOOL CBitmap::DeleteObject()
{
    // The context is told first, while the image it may still be using exists.
    if (m_selectedInto)
        m_selectedInto->BitmapDeleted(this);
    m_image = QImage();
    m_monochrome = false;
    return CGdiObject::DeleteObject();
}

void CBitmap::SetResourceLoader(ResourceLoader loader)
{
    g_resourceLoader = loader;
}
