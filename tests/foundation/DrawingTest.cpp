/*
 * Checks colour arithmetic and GDI-style drawing helpers by pixel values. The shade functions run
 * over tables of inputs and expected colours. The drawing tests paint through a CImageDC onto a
 * small in-memory canvas; Rows can then turn the canvas into strings by a legend of colours, so a
 * whole frame or bitmap is compared as a few lines of text. Tests that use the global pens and
 * brushes call CreateSharedGdiObjects first, and several tests also check what a helper leaves
 * behind in the rectangle or the device context.
 */
#include "foundation/ColorShades.h"
#include "foundation/DrawingHelpers.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CImageDC.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <string>
#include <vector>

TEST(ColorShades, DarkenByTheShareOfTheAverage)
{
    struct Case {
        COLORREF color;
        int amount;
        COLORREF expected;
    };
    // Each channel loses the share amount / average, the average being the integer mean of the
    // three channels. RGB(200, 100, 0) has average 100, so an amount of 50 takes away half and
    // leaves 100, 50, 0. An amount of 0 changes nothing, even where the average is 0.
    const Case cases[] = {
        {RGB(200, 100, 0), 50, RGB(100, 50, 0)},
        {RGB(200, 100, 0), 150, RGB(0, 0, 0)},         // amount above the average: black
        {RGB(200, 100, 0), 100, RGB(0, 0, 0)},         // amount equal to the average
        {RGB(90, 60, 30), 20, RGB(60, 40, 20)},        // avg 60, f 1/3, truncated
        {RGB(10, 20, 30), 0, RGB(10, 20, 30)},         // amount 0
        {RGB(0, 0, 0), 0, RGB(0, 0, 0)},               // black by 0 (no 0 / 0)
        {RGB(0, 0, 0), 80, RGB(0, 0, 0)},              // black stays black
        {RGB(1, 1, 0), 0, RGB(1, 1, 0)},               // average 0 although not black
        {RGB(255, 255, 255), 300, RGB(0, 0, 0)},       // amount limited to 255
        {RGB(120, 120, 120), -40, RGB(120, 120, 120)}, // a negative amount counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(DarkenColor(c.color, c.amount), c.expected) << std::hex << c.color << " by " << std::dec << c.amount;
}

TEST(ColorShades, LightenByTheShareOfTheRoomToWhite)
{
    struct Case {
        COLORREF color;
        int amount;
        COLORREF expected;
    };
    // Each channel gains the share amount / (255 - average) of its own distance to 255. For
    // RGB(100, 0, 50) by 100 the share is 100/205, and the distances 155, 255 and 205 give gains
    // of 75, 124 and 100 after truncation.
    const Case cases[] = {
        {RGB(0, 0, 0), 51, RGB(51, 51, 51)},
        {RGB(250, 250, 250), 100, RGB(255, 255, 255)}, // amount limited to 5
        {RGB(255, 255, 255), 0, RGB(255, 255, 255)},   // white by 0 (no 0 / 0)
        {RGB(255, 255, 255), 77, RGB(255, 255, 255)},  // white stays white
        {RGB(255, 255, 254), 10, RGB(255, 255, 255)},  // average 254: the amount is limited to 1
        {RGB(100, 0, 50), 0, RGB(100, 0, 50)},
        {RGB(100, 0, 50), 100, RGB(175, 124, 150)}, // avg 50, f 100/205, truncated
        {RGB(0, 0, 0), 400, RGB(255, 255, 255)},    // amount limited to 255
        {RGB(0, 0, 0), -5, RGB(0, 0, 0)},           // a negative amount counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(LightenColor(c.color, c.amount), c.expected) << std::hex << c.color << " by " << std::dec << c.amount;
}

namespace {

using zumo::test::Canvas;

// The picture as rows of characters, one per pixel, from a legend of colours.
std::vector<std::string> Rows(const QImage& image, const std::map<QRgb, char>& legend)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const auto it = legend.find(image.pixel(x, y));
            // A colour missing from the legend becomes '?', so a wrong shade cannot pass for an
            // expected one and stands out in the failure message.
            row += it == legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

// The dot is both the canvas background and the light grey pen, so a light grey edge looks the
// same as untouched pixels.
const std::map<QRgb, char> kFrameLegend = {{qRgb(255, 255, 255), 'W'},
                                           {qRgb(0, 0, 0), 'B'},
                                           {qRgb(0x40, 0x40, 0x40), 'D'},
                                           {qRgb(0x80, 0x80, 0x80), 'G'},
                                           {qRgb(0xC0, 0xC0, 0xC0), '.'}};

} // namespace

TEST(DrawingHelpers, SharedPensAndBrushesHaveTheirColours)
{
    CreateSharedGdiObjects();
    CreateSharedGdiObjects();
    const std::pair<CPen*, CBrush*> objects[] = {{&g_penWhite, &g_brushWhite},
                                                 {&g_penBlack, &g_brushBlack},
                                                 {&g_penDarkGrey, &g_brushDarkGrey},
                                                 {&g_penGrey, &g_brushGrey},
                                                 {&g_penLightGrey, &g_brushLightGrey}};
    const COLORREF colours[] = {0xFFFFFF, 0x000000, 0x404040, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(objects[i].first->GetSafeHandle(), nullptr);
        EXPECT_EQ(objects[i].first->GetColor(), colours[i]);
        EXPECT_EQ(objects[i].first->GetWidth(), 1);
        EXPECT_EQ(objects[i].first->GetStyle(), PS_SOLID);
        EXPECT_NE(objects[i].second->GetSafeHandle(), nullptr);
        EXPECT_EQ(objects[i].second->GetColor(), colours[i]);
    }
}

TEST(DrawingHelpers, FrameEdgesAndThreeDFrames)
{
    CreateSharedGdiObjects();
    {
        QImage canvas = Canvas(6, 5, qRgb(0xC0, 0xC0, 0xC0));
        CImageDC dc(canvas);
        CRect rect(0, 0, 6, 5);
        // The first pen draws the left and top edges, the second the right and bottom ones. The
        // top-right corner goes to the second pen, the bottom-left to the first. The rectangle is
        // changed in place and shrinks by one pixel on each side, ready for a frame inside it.
        DrawFrameEdges(rect, &dc, &g_penWhite, &g_penBlack);
        EXPECT_EQ(rect, CRect(1, 1, 5, 4));
        const std::vector<std::string> expected = {"WWWWWB", "W....B", "W....B", "W....B", "WBBBBB"};
        EXPECT_EQ(Rows(canvas, kFrameLegend), expected);
    }
    {
        QImage canvas = Canvas(7, 6, qRgb(0xC0, 0xC0, 0xC0));
        CImageDC dc(canvas);
        CRect rect(0, 0, 7, 6);
        // With true the left and top get two lines, black then grey, but the right and bottom a
        // single white one. The rectangle therefore loses 2 pixels at the left and top and 1 at
        // the right and bottom.
        Draw3DFrame(&dc, rect, true);
        EXPECT_EQ(rect, CRect(2, 2, 6, 5));
        const std::vector<std::string> expected = {"BBBBBBW", "BGGGGGW", "BG....W", "BG....W", "BG....W", "BGWWWWW"};
        EXPECT_EQ(Rows(canvas, kFrameLegend), expected);
    }
    {
        QImage canvas = Canvas(8, 7, qRgb(0xC0, 0xC0, 0xC0));
        CImageDC dc(canvas);
        CRect rect(0, 0, 8, 7);
        // With false the last column and row go to the shadow, so the frame itself takes 7 x 6 of
        // the 8 x 7 pixels. The rectangle loses 1 pixel at the left and top and 2 at the right and
        // bottom.
        Draw3DFrame(&dc, rect, false);
        EXPECT_EQ(rect, CRect(1, 1, 6, 5));
        // The white edge starts at the bottom-left corner; the dark shadow stops before (right - 1, top + 3).
        const std::vector<std::string> expected = {"WWWWWWB.", "W.....B.", "W.....B.", "W.....B.",
                                                   "W.....BD", "WBBBBBBD", "....DDDD"};
        EXPECT_EQ(Rows(canvas, kFrameLegend), expected);
    }
    {
        // Twice on one rectangle: nested frames.
        QImage canvas = Canvas(9, 9, qRgb(0xC0, 0xC0, 0xC0));
        CImageDC dc(canvas);
        CRect rect(0, 0, 9, 9);
        Draw3DFrame(&dc, rect, true);
        Draw3DFrame(&dc, rect, true);
        // The rectangle goes from (0,0,9,9) to (2,2,8,8) to (4,4,7,7), so the second frame begins
        // with black at (2, 2) and grey at (3, 3).
        EXPECT_EQ(rect, CRect(4, 4, 7, 7));
        EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 0));
        EXPECT_EQ(canvas.pixel(3, 3), qRgb(0x80, 0x80, 0x80));
        EXPECT_EQ(canvas.pixel(5, 5), qRgb(0xC0, 0xC0, 0xC0));
    }
}

TEST(DrawingHelpers, VerticalGradientSteps)
{
    QImage canvas = Canvas(3, 4, qRgb(1, 2, 3));
    CImageDC dc(canvas);
    // The rectangle covers two lines, so the step is half the colour difference: 0, then 127.5 cut
    // to 127. The end colour is not reached, and rows 0 and 3 lie outside.
    DrawVerticalGradient(RGB(0, 0, 0), CRect(0, 1, 3, 3), &dc, RGB(255, 255, 255));
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(1, 2), qRgb(127, 127, 127));
    EXPECT_EQ(canvas.pixel(0, 3), qRgb(1, 2, 3));

    QImage tall = Canvas(1, 3);
    CImageDC tallDC(tall);
    DrawVerticalGradient(RGB(200, 10, 90), CRect(0, 0, 1, 3), &tallDC, RGB(20, 100, 0));
    EXPECT_EQ(tall.pixel(0, 0), qRgb(200, 10, 90));
    EXPECT_EQ(tall.pixel(0, 1), qRgb(140, 40, 60));
    EXPECT_EQ(tall.pixel(0, 2), qRgb(80, 70, 30));

    // No lines, no division by zero: nothing is drawn.
    DrawVerticalGradient(RGB(0, 0, 0), CRect(0, 2, 1, 2), &tallDC, RGB(9, 9, 9));
    DrawVerticalGradient(RGB(0, 0, 0), CRect(0, 2, 1, 1), &tallDC, RGB(9, 9, 9));
    EXPECT_EQ(tall.pixel(0, 1), qRgb(140, 40, 60));
}

TEST(DrawingHelpers, VerticalGradientOfAReversedRectangleKeepsTheContextsColourAndEndsAtItsCorner)
{
    QImage canvas = Canvas(4, 2, qRgb(1, 2, 3));
    CImageDC dc(canvas);
    dc.SetBkColor(RGB(7, 8, 9));
    DrawVerticalGradient(RGB(100, 0, 0), CRect(3, 0, 0, 2), &dc, RGB(0, 0, 100));
    // The lines run from x 3 towards x 0, which is left out.
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(100, 0, 0));
    EXPECT_EQ(canvas.pixel(3, 0), qRgb(100, 0, 0));
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(2, 1), qRgb(50, 0, 50));
    EXPECT_EQ(dc.GetBkColor(), RGB(7, 8, 9));
    // A line leaves the current position at its end point, here x 0 of the last line, y 1.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(0, 1));
}

TEST(DrawingHelpers, FillRectAlphaBlendsWithConstantOpacity)
{
    QImage canvas = Canvas(6, 2, qRgb(200, 100, 0));
    CImageDC dc(canvas);
    FillRectAlpha(RGB(0, 0, 255), 0, 0, 2, 1, &dc, 255);
    FillRectAlpha(RGB(0, 0, 255), 2, 0, 4, 1, &dc, 0);
    FillRectAlpha(RGB(0, 100, 200), 4, 0, 6, 1, &dc, 128);
    FillRectAlpha(RGB(0, 0, 0), 0, 1, 0, 2, &dc, 255); // no width
    FillRectAlpha(RGB(0, 0, 0), 3, 1, 1, 2, &dc, 255); // reversed
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(200, 100, 0));
    // At 128 of 255, red is 200 * 127 / 255, about 99.6, and blue 200 * 128 / 255, about 100.4;
    // the tolerance of 1 allows for either way of rounding.
    const QRgb half = canvas.pixel(5, 0);
    EXPECT_NEAR(qRed(half), 100, 1);
    EXPECT_NEAR(qGreen(half), 100, 1);
    EXPECT_NEAR(qBlue(half), 100, 1);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(canvas.pixel(x, 1), qRgb(200, 100, 0)) << x;
}

namespace {

// The source of the transparent-bitmap cases, 3 x 4: rows 0-1 grey, rows 2-3 a red cross on magenta.
const QRgb kMagenta = qRgb(255, 0, 255), kRed = qRgb(255, 0, 0), kGrey = qRgb(0x80, 0x80, 0x80);
// The canvas they draw on, and the legend of both.
const QRgb kGreen = qRgb(0, 90, 0);
// Black does not occur in the source, so 'K' marks pixels taken from beyond the bitmap's edge, and
// 'G' would show that the grey rows had been drawn.
const std::map<QRgb, char> kCrossLegend = {
    {kGreen, '-'}, {kRed, 'R'}, {kMagenta, 'M'}, {kGrey, 'G'}, {qRgb(0, 0, 0), 'K'}};

QImage RedCrossOnMagenta()
{
    const QRgb m = kMagenta, r = kRed, g = kGrey;
    const QRgb pixels[4][3] = {{g, g, g}, {g, g, g}, {m, r, m}, {r, r, r}};
    QImage source(3, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, pixels[y][x]);
    return source;
}

} // namespace

TEST(DrawingHelpers, TransparentBitmapLeavesItsTransparentColourUnpainted)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(RedCrossOnMagenta()));

    QImage canvas = Canvas(5, 4, kGreen);
    CImageDC dc(canvas);
    COLORREF transparent = 0x123456;
    GetBitmapTransparentColor(&bitmap, &dc, transparent);
    EXPECT_EQ(transparent, RGB(255, 0, 0)); // bottom-left pixel
    // The arguments start with the height, 2, and the width, 3; the 2 after the bitmap is the
    // first source row, which skips the grey ones. Magenta is given explicitly because the
    // bottom-left pixel is red, part of the cross.
    DrawTransparentBitmap(2, 3, &dc, 1, 1, &bitmap, 2, RGB(255, 0, 255));
    const std::vector<std::string> expected = {"-----", "--R--", "-RRR-", "-----"};
    EXPECT_EQ(Rows(canvas, kCrossLegend), expected);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
}

TEST(DrawingHelpers, TransparentBitmapFollowsTheOriginTheClippingAndTheBitmapsEdge)
{
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(RedCrossOnMagenta()));

    QImage canvas = Canvas(6, 4, kGreen);
    CImageDC dc(canvas);
    dc.SetViewportOrg(1, 0);
    // The clip rectangle is in logical coordinates, so the origin has to be set first: x 0 to 2
    // becomes canvas columns 1 to 3.
    dc.IntersectClipRect(0, 0, 3, 4);
    // Rows 2-4 and columns 0-3 of the bitmap: what lies beyond it is black; column 3 is clipped.
    DrawTransparentBitmap(3, 4, &dc, 0, 0, &bitmap, 2, RGB(255, 0, 255));
    // Source row 4 is past the bitmap's last row, 3, and comes out black instead of being left
    // unpainted.
    const std::vector<std::string> expected = {"--R---", "-RRR--", "-KKK--", "------"};
    EXPECT_EQ(Rows(canvas, kCrossLegend), expected);
}

TEST(DrawingHelpers, BitmapResourceAtNaturalSize)
{
    CBitmap::SetResourceLoader([](UINT id) {
        QImage image;
        if (id == 310) {
            image = QImage(2, 3, QImage::Format_RGB32);
            image.fill(qRgb(0, 0, 200));
        }
        return image;
    });
    QImage canvas = Canvas(5, 5);
    CImageDC dc(canvas);
    DrawBitmapResource(&dc, 2, 1, 310);
    DrawBitmapResource(&dc, 0, 0, 311);
    // The loader is static and would outlive this test, so it is taken out again before the
    // checks.
    CBitmap::SetResourceLoader(nullptr);
    const std::map<QRgb, char> legend = {{qRgb(255, 255, 255), '.'}, {qRgb(0, 0, 200), 'B'}};
    const std::vector<std::string> expected = {".....", "..BB.", "..BB.", "..BB.", "....."};
    EXPECT_EQ(Rows(canvas, legend), expected);
}
