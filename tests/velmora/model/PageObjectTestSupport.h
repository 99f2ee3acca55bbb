// Canvases, pixel samples and pictures for the drawing tests of the page objects.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <QColor>
#include <QImage>

#include <set>

// A 32-bit canvas filled with one colour.
inline QImage MakeCanvas(int width, int height, COLORREF fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(fill), GetGValue(fill), GetBValue(fill)));
    return image;
}

inline COLORREF PixelAt(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The colours inside the rectangle that differ from the given ones (the text drawn over a surface).
inline std::set<COLORREF> ColoursBesides(const QImage& image, const CRect& area, std::set<COLORREF> surfaces)
{
    std::set<COLORREF> found;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (const COLORREF c = PixelAt(image, x, y); !surfaces.count(c))
                found.insert(c);
    return found;
}

// The smallest rectangle holding every pixel of the area that differs from the surface colour.
inline CRect InkBounds(const QImage& image, const CRect& area, COLORREF surface)
{
    CRect ink(area.right, area.bottom, area.left, area.top);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (PixelAt(image, x, y) != surface) {
                ink.left = std::min<int>(ink.left, x);
                ink.top = std::min<int>(ink.top, y);
                ink.right = std::max<int>(ink.right, x + 1);
                ink.bottom = std::max<int>(ink.bottom, y + 1);
            }
    return ink;
}

// Rows of the area that hold ink, counted as separate bands.
inline int InkBands(const QImage& image, const CRect& area, COLORREF surface)
{
    int bands = 0;
    bool inBand = false;
    for (int y = area.top; y < area.bottom; ++y) {
        bool ink = false;
        for (int x = area.left; x < area.right && !ink; ++x)
            ink = PixelAt(image, x, y) != surface;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

// One channel of a colour blended over another with the opacity alpha / 255.
inline int Blend(int over, int under, int alpha)
{
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}
inline COLORREF BlendColor(COLORREF over, COLORREF under, int alpha)
{
    return RGB(Blend(GetRValue(over), GetRValue(under), alpha), Blend(GetGValue(over), GetGValue(under), alpha),
               Blend(GetBValue(over), GetBValue(under), alpha));
}
inline bool Near(COLORREF a, COLORREF b, int tolerance)
{
    return std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tolerance &&
           std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tolerance &&
           std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tolerance;
}

// A font entry of crisp (not smoothed) glyphs, so that text pixels carry exactly the text colour.
inline const char16_t* CrispFont()
{
    return u"FONT=(ARIAL,-20,0,0,0,700,0,0,0,1,0,0,3,0)\u00B6";
}

inline CString ColorText(COLORREF c)
{
    return CString::Formatted("(%d,%d,%d)", int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c)));
}
