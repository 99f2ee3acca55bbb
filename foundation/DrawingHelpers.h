// Drawing helpers of the editor and the page objects: shared pens and brushes, 3-D frames, bitmaps
// drawn from resources or with a transparent colour, vertical gradients and translucent fills.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CPen.h"

class CBitmap;
class CDC;

// The shared solid pens (width 1) and brushes, made by CreateSharedGdiObjects.
extern CPen g_penWhite, g_penBlack, g_penDarkGrey, g_penGrey, g_penLightGrey;
extern CBrush g_brushWhite, g_brushBlack, g_brushDarkGrey, g_brushGrey, g_brushLightGrey;

constexpr COLORREF SHARED_WHITE = 0xFFFFFF;
constexpr COLORREF SHARED_BLACK = 0x000000;
constexpr COLORREF SHARED_DARKGREY = 0x404040;
constexpr COLORREF SHARED_GREY = 0x808080;
constexpr COLORREF SHARED_LIGHTGREY = 0xC0C0C0;

// Creates the shared pens and brushes once; later calls do nothing.
void CreateSharedGdiObjects();

// Left and top edges with one pen, right and bottom with the other, inside the rectangle; the
// rectangle then shrinks by 1 on every side.
void DrawFrameEdges(CRect& rect, CDC* dc, CPen* topLeft, CPen* bottomRight);
// A sunken or raised frame inside the rectangle, which shrinks to the area inside it.
void Draw3DFrame(CDC* dc, CRect& rect, bool sunken);

// The bitmap resource at its natural size at (x, y); nothing when it cannot be loaded.
void DrawBitmapResource(CDC* dc, int x, int y, UINT bitmapId);
// The colour of the bitmap's bottom-left pixel.
void GetBitmapTransparentColor(CBitmap* bitmap, CDC* dc, COLORREF& color);
// Copies width x height of the bitmap from (0, sourceY) to (x, y), leaving the pixels of the
// transparent colour unpainted.
void DrawTransparentBitmap(int height, int width, CDC* dc, int x, int y, CBitmap* bitmap, int sourceY,
                           COLORREF transparent);

// One line per pixel row from the start colour (top) towards the end colour.
void DrawVerticalGradient(COLORREF start, const CRect& rect, CDC* dc, COLORREF end);
// Blends the colour over the rectangle with the opacity alpha / 255.
void FillRectAlpha(COLORREF color, int left, int top, int right, int bottom, CDC* dc, int alpha);
