/*
 * Draws frames, bitmaps, gradients and translucent fills on a device context passed in by the
 * caller. The pens and brushes are globals that stay empty until CreateSharedGdiObjects has run;
 * Draw3DFrame calls it itself, while DrawFrameEdges uses whatever pens it is given. The frame
 * functions also shrink the caller's rectangle, so frames can be nested by calling them in turn.
 * Bitmap work goes through memory contexts that live for one call.
 */
#include "foundation/DrawingHelpers.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

CPen g_penWhite, g_penBlack, g_penDarkGrey, g_penGrey, g_penLightGrey;
CBrush g_brushWhite, g_brushBlack, g_brushDarkGrey, g_brushGrey, g_brushLightGrey;

namespace {

bool g_sharedGdiObjectsCreated = false;

} // namespace

void CreateSharedGdiObjects()
{
    if (g_sharedGdiObjectsCreated)
        return;
    g_sharedGdiObjectsCreated = true;
    g_penWhite.CreatePen(PS_SOLID, 1, SHARED_WHITE);
    g_penBlack.CreatePen(PS_SOLID, 1, SHARED_BLACK);
    g_penDarkGrey.CreatePen(PS_SOLID, 1, SHARED_DARKGREY);
    g_penGrey.CreatePen(PS_SOLID, 1, SHARED_GREY);
    g_penLightGrey.CreatePen(PS_SOLID, 1, SHARED_LIGHTGREY);
    g_brushWhite.CreateSolidBrush(SHARED_WHITE);
    g_brushBlack.CreateSolidBrush(SHARED_BLACK);
    g_brushDarkGrey.CreateSolidBrush(SHARED_DARKGREY);
    g_brushGrey.CreateSolidBrush(SHARED_GREY);
    g_brushLightGrey.CreateSolidBrush(SHARED_LIGHTGREY);
}

void DrawFrameEdges(CRect& rect, CDC* dc, CPen* topLeft, CPen* bottomRight)
{
    if (!dc)
        return;
    // The right and bottom of a rectangle lie just outside it, so they are moved onto the last
    // pixel column and row for drawing. A rectangle (0, 0, 10, 10) is drawn on pixels 0 to 9 and
    // ends as (1, 1, 9, 9).
    rect.right -= 1;
    rect.bottom -= 1;
    CPen* oldPen = dc->SelectObject(topLeft);
    // LineTo leaves out its end point, so the four strokes run on from each other without painting
    // a pixel twice. The first pen gets the bottom-left and top-left corners, the second pen the
    // top-right and bottom-right ones.
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(bottomRight);
    dc->LineTo(rect.right, rect.bottom);
    dc->LineTo(rect.left, rect.bottom);
    dc->SelectObject(oldPen);
    rect.right += 1;
    rect.bottom += 1;
    rect.DeflateRect(1, 1);
}

void Draw3DFrame(CDC* dc, CRect& rect, bool sunken)
{
    if (!dc)
        return;
    CreateSharedGdiObjects();
    if (sunken) {
        DrawFrameEdges(rect, dc, &g_penBlack, &g_penWhite);
        CPen* oldPen = dc->SelectObject(&g_penGrey);
        dc->MoveTo(rect.left, rect.bottom);
        dc->LineTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.top);
        dc->SelectObject(oldPen);
        // The grey second line runs only along the left and top, so only these sides move in
        // again: (0, 0, 10, 10) ends as (2, 2, 9, 9).
        rect.left += 1;
        rect.top += 1;
        return;
    }
    // The white and black frame is one pixel smaller at the right and bottom, which leaves the
    // outermost column and row for the dark grey shadow. For (0, 0, 10, 10) the frame covers 0 to
    // 8, the shadow lies on row and column 9, and the rectangle ends as (1, 1, 8, 8).
    CRect inner(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
    DrawFrameEdges(inner, dc, &g_penWhite, &g_penBlack);
    CPen* oldPen = dc->SelectObject(&g_penDarkGrey);
    dc->MoveTo(rect.left + 4, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.top + 3);
    dc->SelectObject(oldPen);
    rect = inner;
}

void DrawBitmapResource(CDC* dc, int x, int y, UINT bitmapId)
{
    if (!dc)
        return;
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId))
        return;
    BITMAP info;
    bitmap.GetBitmap(&info);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(dc))
        return;
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, &memDC, 0, 0, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // before the local objects are destroyed.
    memDC.SelectObject(oldBitmap);
}

// The early returns leave the colour untouched, so the caller should set a default before the
// call.
void GetBitmapTransparentColor(CBitmap* bitmap, CDC* dc, COLORREF& color)
{
    if (!bitmap || !dc || !bitmap->GetSafeHandle())
        return;
    BITMAP info;
    bitmap->GetBitmap(&info);
    if (info.bmWidth <= 0 || info.bmHeight <= 0)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(dc))
        return;
    memDC.SetMapMode(dc->GetMapMode());
    CBitmap* oldBitmap = memDC.SelectObject(bitmap);
    color = memDC.GetPixel(0, info.bmHeight - 1);
    memDC.SelectObject(oldBitmap);
}

namespace {

// Through a colour copy and a one-bit mask combined with AND and OR blits: for monochrome bitmaps and
// targets, whose colours follow the conversion rules of BitBlt, and for targets with an alpha channel,
// whose alpha the blits make opaque.
void DrawTransparentBitmapMasked(int height, int width, CDC* dc, int x, int y, CBitmap* bitmap, int sourceY,
                                 COLORREF transparent)
{
    // Works on bitmaps of the image's own size, so the source bitmap itself is never altered. The
    // caller has already checked the pointers and that width and height are positive.
    CDC sourceDC, copyDC, maskDC;
    if (!sourceDC.CreateCompatibleDC(dc) || !copyDC.CreateCompatibleDC(dc) || !maskDC.CreateCompatibleDC(dc))
        return;
    CBitmap copy, mask;
    copy.CreateCompatibleBitmap(dc, width, height);
    mask.CreateBitmap(width, height, 1, 1, nullptr);
    CBitmap* oldSource = sourceDC.SelectObject(bitmap);
    CBitmap* oldCopy = copyDC.SelectObject(&copy);
    CBitmap* oldMask = maskDC.SelectObject(&mask);

    // The colour part, and a mask that is 1 where it has the transparent colour.
    copyDC.BitBlt(0, 0, width, height, &sourceDC, 0, sourceY, SRCCOPY);
    // In a blit from colour to monochrome, pixels equal to the source's background colour become 1
    // and the others 0, so this colour decides the mask.
    copyDC.SetBkColor(transparent);
    maskDC.BitBlt(0, 0, width, height, &copyDC, 0, 0, SRCCOPY);

    // Transparent pixels of the copy become black.
    copyDC.SetBkColor(RGB(0, 0, 0));
    // In a blit from monochrome to colour, 0 bits take the target's text colour and 1 bits its
    // background colour. White text therefore keeps the opaque pixels under AND, and the black
    // background clears the transparent ones.
    copyDC.SetTextColor(RGB(255, 255, 255));
    copyDC.BitBlt(0, 0, width, height, &maskDC, 0, 0, SRCAND);

    // Clear the image's area on the target, then paint the image into it.
    const COLORREF oldBk = dc->SetBkColor(RGB(255, 255, 255));
    // The colours are now the other way round. Where the mask is 1, the target pixel is ANDed with
    // white and ORed with black and so stays; where it is 0, it is cleared to black and then takes
    // the image pixel.
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    dc->BitBlt(x, y, width, height, &maskDC, 0, 0, SRCAND);
    dc->BitBlt(x, y, width, height, &copyDC, 0, 0, SRCPAINT);
    dc->SetBkColor(oldBk);
    dc->SetTextColor(oldText);

    sourceDC.SelectObject(oldSource);
    copyDC.SelectObject(oldCopy);
    maskDC.SelectObject(oldMask);
}

} // namespace

// The height comes before the width in the argument list. Source and target areas have the same
// size, so nothing is scaled.
void DrawTransparentBitmap(int height, int width, CDC* dc, int x, int y, CBitmap* bitmap, int sourceY,
                           COLORREF transparent)
{
    if (!dc || !bitmap || width <= 0 || height <= 0)
        return;
    const CBitmap* target = dc->GetCurrentBitmap();
    if (bitmap->IsMonochrome() || (target && (target->IsMonochrome() || target->GetImage().hasAlphaChannel()))) {
        DrawTransparentBitmapMasked(height, width, dc, x, y, bitmap, sourceY, transparent);
        return;
    }
    // The target keeps its pixels where the bitmap has the transparent colour.
    CDC sourceDC;
    if (!sourceDC.CreateCompatibleDC(dc))
        return;
    CBitmap* oldSource = sourceDC.SelectObject(bitmap);
    dc->TransparentBlt(x, y, width, height, &sourceDC, 0, sourceY, width, height, transparent);
    sourceDC.SelectObject(oldSource);
}

void DrawVerticalGradient(COLORREF start, const CRect& rect, CDC* dc, COLORREF end)
{
    const int lines = rect.bottom - rect.top;
    if (!dc || lines <= 0)
        return;
    // The steps are signed, so a channel may rise or fall. Dividing by the number of lines leaves
    // the last line one step short of the end colour: red from 200 to 100 over 4 lines gives 200,
    // 175, 150, 125.
    const double stepR = static_cast<double>(GetRValue(start) - GetRValue(end)) / lines;
    const double stepG = static_cast<double>(GetGValue(start) - GetGValue(end)) / lines;
    const double stepB = static_cast<double>(GetBValue(start) - GetBValue(end)) / lines;
    // Each line covers the pixels a 1-pixel pen draws from left towards right, right left out.
    const int left = rect.right < rect.left ? rect.right + 1 : rect.left;
    const int width = std::abs(rect.right - rect.left);
    const COLORREF oldBk = dc->GetBkColor();
    for (int k = 0; k < lines; ++k) {
        const int r = static_cast<int>(GetRValue(start) - k * stepR);
        const int g = static_cast<int>(GetGValue(start) - k * stepG);
        const int b = static_cast<int>(GetBValue(start) - k * stepB);
        dc->FillSolidRect(left, rect.top + k, width, 1, RGB(r, g, b));
    }
    // FillSolidRect changes the background colour of the context, so the caller's colour is put
    // back.
    dc->SetBkColor(oldBk);
    // Leaves the current position where a pen drawing the last line would have left it.
    dc->MoveTo(rect.right, rect.bottom - 1);
}

void FillRectAlpha(COLORREF color, int left, int top, int right, int bottom, CDC* dc, int alpha)
{
    const int width = right - left;
    const int height = bottom - top;
    if (!dc || width <= 0 || height <= 0)
        return;
    // Blue, green, red and a zero alpha byte per pixel.
    const DWORD pixel =
        (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) | GetBValue(color);
    // Both factors are widened before the multiplication, so the pixel count is not computed in
    // int. Rows of 32-bit pixels need no padding, which lets the vector serve directly as the
    // bitmap's bits.
    std::vector<DWORD> bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), pixel);
    CBitmap bitmap;
    if (!bitmap.CreateBitmap(width, height, 1, 32, bits.data()))
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(dc))
        return;
    CBitmap* oldBitmap = memDC.SelectObject(&bitmap);
    BLENDFUNCTION blend;
    blend.BlendOp = AC_SRC_OVER;
    // Without the clamp the cast to a byte would wrap, and 256 would become 0, a fully transparent
    // fill.
    blend.SourceConstantAlpha = static_cast<BYTE>(std::clamp(alpha, 0, 255));
    // With no per-pixel alpha format the zero alpha byte of the pixels is ignored and only the
    // constant opacity counts. White at alpha 128 over black gives a grey of about 128.
    blend.AlphaFormat = 0;
    dc->AlphaBlend(left, top, width, height, &memDC, 0, 0, width, height, blend);
    memDC.SelectObject(oldBitmap);
}
