// CDC: a device context with the drawing rules of the classic graphics interface, painted with the
// toolkit's painter onto a window, a memory bitmap or an image.
//
// Rules the callers rely on:
// - Coordinates are whole pixels; a rectangle covers left..right-1 and top..bottom-1.
// - LineTo draws from the current position up to, not including, the end point (1-pixel pens);
//   styled 1-pixel pens fill their gaps with the background colour in OPAQUE mode.
// - Rectangle and RoundRect outline with the pen and fill with the brush inside
//   left..right-1, top..bottom-1; with the null pen the filled area is one pixel smaller.
// - FillSolidRect fills exactly and, as in the class library, leaves the colour as background colour.
// - FrameRect draws a 1-pixel frame inside the rectangle; DrawFocusRect inverts a dotted frame.
// - Text is drawn in the text colour; in OPAQUE mode (the default) its cells are filled with the
//   background colour first.
// - BitBlt from a monochrome source paints 0 bits in the target's text colour and 1 bits in its
//   background colour; BitBlt from a colour source into a monochrome target makes the source's
//   background-colour pixels 1 (white) and all others 0 (black).
// - Clipping (IntersectClipRect, ExcludeClipRect) is kept in device coordinates.
// A fresh context has the black pen, the white brush, the system font (16-pixel cells, bold), black
// text on a white background, OPAQUE mode and the viewport origin (0, 0).
#pragma once

#include "GdiTypes.h"

#include "platform/core/CObject.h"
#include "platform/core/CPoint.h"
#include "platform/core/CRect.h"
#include "platform/core/CSize.h"
#include "platform/core/CString.h"

#include <memory>

class CBitmap;
class CBrush;
class CFont;
class CGdiObject;
class CPen;
class QImage;
class QPaintDevice;

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context (its bitmap: 1 x 1 monochrome until another is selected).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Selected objects; each returns the object it replaced (to be selected back).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap); // memory contexts only; null elsewhere
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SetMapMode(int mode);
    int GetMapMode() const;

    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    void LPtoDP(RECT* rect) const;

    // Saves the state (objects, colours, modes, origin, clipping, position); gives its level.
    int SaveDC();
    // Back to the state of the level (a negative level counts back from the last save).
    BOOL RestoreDC(int savedDC);

    // Clipping; results are the region kinds of the graphics interface.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int SelectClipRgn(std::nullptr_t); // removes the clipping
    int GetClipBox(RECT* rect) const;  // in logical coordinates

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    CPoint GetCurrentPosition() const;
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(const RECT* rect, CBrush* brush);
    void FrameRect(const RECT* rect, CBrush* brush);
    void DrawFocusRect(const RECT* rect);
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    // CLR_INVALID outside the surface or on a window.
    COLORREF GetPixel(int x, int y) const;

    // Text. DrawText gives the height of the text (with DT_VCENTER or DT_BOTTOM of a single line: the
    // offset from the rectangle's top to the text's bottom); DT_CALCRECT only measures and sets the
    // rectangle's right and bottom.
    int DrawText(const CString& text, RECT* rect, UINT format);
    BOOL TextOut(int x, int y, const CString& text);
    CSize GetTextExtent(const CString& text) const;

    // Copies from another context's surface; the source must be a memory or image context.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    // Negative extents mirror; stretching picks pixels.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    DWORD rop);
    // Copies, leaving out the source pixels of the transparent colour.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                        UINT transparent);
    // Source over with the constant alpha, and with the source's premultiplied alpha when AC_SRC_ALPHA.
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    BLENDFUNCTION blend);

protected:
    // Surfaces of the derived contexts: a paint device (a window in its paint event, an image), or none
    // (the context then measures text and draws into nothing). Reading pixels needs an image.
    void AttachDevice(QPaintDevice* device, QImage* readable = nullptr);
    void DetachDevice();
    // The area a paint event paints (device coordinates), for GetClipBox.
    void SetPaintBounds(const RECT& bounds);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    friend class CBitmap;
    void BitmapDeleted(CBitmap* bitmap);
};
