// CBitmap: a picture in memory that a memory device context draws into and copies from.
// Colour bitmaps hold 32-bit pixels; monochrome bitmaps hold only black (0) and white (1) and follow
// the conversion rules of BitBlt (see CDC).
#pragma once

#include "CGdiObject.h"
#include "GdiTypes.h"

#include "platform/core/CSize.h"

#include <QImage>

class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    ~CBitmap() override;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // A bitmap of the format of the one selected into the context (monochrome for a fresh memory
    // context, colour otherwise); a zero width or height gives a 1 x 1 monochrome bitmap. Black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Rows of the given bits: 1 bit per pixel (rows padded to 16 bits, 1 = white) or 32 bits per pixel
    // (blue, green, red, alpha bytes; the alpha byte counts only for AlphaBlend with AC_SRC_ALPHA);
    // without bits the bitmap is black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A bitmap of the program's resources, through the loader that the resource module installs.
    BOOL LoadBitmap(UINT resourceId);
    int GetBitmap(BITMAP* info) const;
    BOOL DeleteObject() override;

    // Layer use: a bitmap holding a copy of a decoded picture (per-pixel alpha kept, premultiplied).
    BOOL CreateFromImage(const QImage& image);
    const QImage& GetImage() const { return m_image; }
    bool IsMonochrome() const { return m_monochrome; }
    CSize GetSize() const;

    using ResourceLoader = QImage (*)(UINT resourceId);
    static void SetResourceLoader(ResourceLoader loader);

private:
    friend class CDC;
    QImage m_image;
    bool m_monochrome = false;
    CDC* m_selectedInto = nullptr;
};
