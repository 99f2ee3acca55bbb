// Drawing into offscreen images, checked at the pixels the graphics interface's rules fix.
#include "platform/ui/CDC.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CImageDC.h"
#include "platform/ui/CMemDC.h"
#include "platform/ui/CPen.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

COLORREF At(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Bounding box of the pixels that differ from the background.
QRect Ink(const QImage& image, COLORREF background = kWhite)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

class CDCTest : public ::testing::Test {
protected:
    CDCTest() : image(60, 40, QImage::Format_RGB32) { image.fill(Qt::white); }

    QImage image;
};

TEST_F(CDCTest, LineToStopsBeforeItsEndPointAndMovesThePosition)
{
    CImageDC dc(image);
    dc.MoveTo(2, 5);
    dc.LineTo(10, 5);
    EXPECT_EQ(At(image, 2, 5), kBlack);
    EXPECT_EQ(At(image, 9, 5), kBlack);
    EXPECT_EQ(At(image, 10, 5), kWhite);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 5));

    dc.LineTo(10, 15); // continues from (10,5): its start is drawn, its end is not
    EXPECT_EQ(At(image, 10, 5), kBlack);
    EXPECT_EQ(At(image, 10, 14), kBlack);
    EXPECT_EQ(At(image, 10, 15), kWhite);

    CPen red(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(&red);
    dc.MoveTo(20, 20);
    dc.LineTo(25, 25);
    EXPECT_EQ(At(image, 20, 20), kRed);
    EXPECT_EQ(At(image, 24, 24), kRed);
    EXPECT_EQ(At(image, 25, 25), kWhite);
    EXPECT_EQ(dc.SelectObject(old), &red);
}

TEST_F(CDCTest, LinesInEveryDirectionDrawTheirStartAndLeaveOutTheirEnd)
{
    const struct {
        QPoint from, to;
    } lines[] = {
        {{30, 20}, {35, 20}}, {{30, 20}, {25, 20}}, {{30, 20}, {30, 25}}, {{30, 20}, {30, 15}},
        {{30, 20}, {34, 24}}, {{30, 20}, {26, 16}}, {{30, 20}, {34, 16}}, {{30, 20}, {26, 24}},
    };
    for (const auto& line : lines) {
        image.fill(Qt::white);
        CImageDC dc(image);
        dc.MoveTo(line.from.x(), line.from.y());
        dc.LineTo(line.to.x(), line.to.y());
        const QPoint step((line.to.x() > line.from.x()) - (line.to.x() < line.from.x()),
                          (line.to.y() > line.from.y()) - (line.to.y() < line.from.y()));
        for (QPoint at = line.from; at != line.to; at += step)
            EXPECT_EQ(At(image, at.x(), at.y()), kBlack) << line.to.x() << "," << line.to.y();
        EXPECT_EQ(At(image, line.to.x(), line.to.y()), kWhite) << line.to.x() << "," << line.to.y();
        const QPoint last = line.to - step;
        EXPECT_EQ(Ink(image), QRect(QPoint(std::min(line.from.x(), last.x()), std::min(line.from.y(), last.y())),
                                    QPoint(std::max(line.from.x(), last.x()), std::max(line.from.y(), last.y()))));
    }
}

TEST_F(CDCTest, StraightLinesFollowTheOriginAndTheClipping)
{
    CImageDC dc(image);
    dc.SetViewportOrg(5, 0);
    dc.ExcludeClipRect(10, 0, 12, 40); // device columns 15 and 16
    dc.MoveTo(0, 3);
    dc.LineTo(20, 3);
    dc.MoveTo(20, 10);
    dc.LineTo(20, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool row = y == 3 && x >= 5 && x < 25 && x != 15 && x != 16;
            const bool column = x == 25 && y >= 1 && y <= 10;
            EXPECT_EQ(At(image, x, y), row || column ? kBlack : kWhite) << x << "," << y;
        }
}

TEST_F(CDCTest, DashedPenFillsItsGapsWithTheBackgroundOnlyWhenOpaque)
{
    CImageDC dc(image);
    CPen dot(PS_DOT, 1, kBlack);
    dc.SelectObject(&dot);
    dc.SetBkColor(kRed);
    dc.MoveTo(0, 2);
    dc.LineTo(30, 2);
    bool sawGap = false;
    for (int x = 0; x < 30; ++x) {
        EXPECT_NE(At(image, x, 2), kWhite) << x;
        sawGap = sawGap || At(image, x, 2) == kRed;
    }
    EXPECT_TRUE(sawGap);

    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 4);
    dc.LineTo(30, 4);
    for (int x = 0; x < 30; ++x)
        EXPECT_NE(At(image, x, 4), kRed) << x;
}

TEST_F(CDCTest, FillSolidRectFillsExactlyAndKeepsTheColourAsBackground)
{
    CImageDC dc(image);
    const CRect rect(3, 4, 7, 9);
    dc.FillSolidRect(&rect, kBlue);
    EXPECT_EQ(Ink(image), QRect(3, 4, 4, 5));
    EXPECT_EQ(At(image, 6, 8), kBlue);
    EXPECT_EQ(dc.GetBkColor(), kBlue);

    dc.FillSolidRect(10, 10, 0, 5, kRed); // no width: nothing
    EXPECT_EQ(Ink(image), QRect(3, 4, 4, 5));
}

TEST_F(CDCTest, FrameRectDrawsOnePixelInsideTheRectangle)
{
    CImageDC dc(image);
    CBrush red(kRed);
    const CRect rect(5, 5, 15, 12);
    dc.FrameRect(&rect, &red);
    EXPECT_EQ(Ink(image), QRect(5, 5, 10, 7));
    for (const QPoint pt : {QPoint(5, 5), QPoint(14, 5), QPoint(5, 11), QPoint(14, 11), QPoint(9, 5), QPoint(5, 8)})
        EXPECT_EQ(At(image, pt.x(), pt.y()), kRed) << pt.x() << "," << pt.y();
    EXPECT_EQ(At(image, 6, 6), kWhite);
    EXPECT_EQ(At(image, 13, 10), kWhite);
}

TEST_F(CDCTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    CImageDC dc(image);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kBlue);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(Ink(image), QRect(2, 2, 6, 4));
    EXPECT_EQ(At(image, 2, 2), kRed);
    EXPECT_EQ(At(image, 7, 5), kRed);
    EXPECT_EQ(At(image, 3, 3), kBlue);
    EXPECT_EQ(At(image, 6, 4), kBlue);

    // The null pen leaves the filled area one pixel smaller.
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(20, 20, 26, 24);
    EXPECT_EQ(At(image, 20, 20), kBlue);
    EXPECT_EQ(At(image, 24, 22), kBlue);
    EXPECT_EQ(At(image, 25, 22), kWhite);
    EXPECT_EQ(At(image, 24, 23), kWhite);

    // The hollow brush outlines only.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(30, 10, 40, 20);
    EXPECT_EQ(At(image, 30, 10), kBlack);
    EXPECT_EQ(At(image, 35, 15), kWhite);
}

TEST_F(CDCTest, RoundRectStaysInsideItsRectangle)
{
    CImageDC dc(image);
    dc.SelectStockObject(BLACK_BRUSH);
    dc.RoundRect(2, 2, 22, 12, 6, 6);
    EXPECT_EQ(Ink(image), QRect(2, 2, 20, 10));
    EXPECT_EQ(At(image, 2, 2), kWhite); // rounded corner
    EXPECT_EQ(At(image, 12, 7), kBlack);
}

TEST_F(CDCTest, DrawTextAlignsItsLine)
{
    CImageDC dc(image);
    dc.SetBkMode(TRANSPARENT);
    const CSize extent = dc.GetTextExtent("Hi");
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);

    struct Case {
        UINT format;
        int expectedCentreX; // -1: flush left, -2: flush right
        bool vcentre;
    } cases[] = {
        {DT_LEFT | DT_SINGLELINE, -1, false},
        {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 30, true},
        {DT_RIGHT | DT_SINGLELINE, -2, false},
        {DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_SINGLELINE, 30, true},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        CRect rect(0, 0, 60, 40);
        const int height = dc.DrawText("Hi", &rect, c.format);
        const QRect ink = Ink(image);
        ASSERT_FALSE(ink.isEmpty()) << c.format;
        if (c.expectedCentreX == -1)
            EXPECT_LE(ink.left(), 3) << c.format;
        else if (c.expectedCentreX == -2)
            EXPECT_GE(ink.right(), 56) << c.format;
        else
            EXPECT_NEAR(ink.center().x(), c.expectedCentreX, 3) << c.format;
        if (c.vcentre) {
            EXPECT_NEAR(ink.center().y(), 20, 4) << c.format;
            EXPECT_EQ(height, (40 - extent.cy) / 2 + extent.cy) << c.format; // offset to the text's bottom
        } else {
            EXPECT_LT(ink.bottom(), extent.cy) << c.format;
            EXPECT_EQ(height, extent.cy) << c.format;
        }
    }
}

TEST_F(CDCTest, DrawTextBreaksWordsAndMeasuresWithCalcRect)
{
    CImageDC dc(image);
    const int line = dc.GetTextExtent("x").cy;
    CRect one(0, 0, 1000, 0);
    EXPECT_EQ(dc.DrawText("alpha beta gamma", &one, DT_CALCRECT | DT_SINGLELINE), line);
    EXPECT_EQ(one.Width(), dc.GetTextExtent("alpha beta gamma").cx);
    EXPECT_EQ(one.Height(), line);

    const int wordWidth = dc.GetTextExtent("alpha beta").cx;
    CRect narrow(0, 0, wordWidth, 0);
    EXPECT_EQ(dc.DrawText("alpha beta alpha beta", &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * line);
    EXPECT_LE(narrow.Width(), wordWidth);

    CRect lines(0, 0, 1000, 0);
    EXPECT_EQ(dc.DrawText("one\r\ntwo\nthree", &lines, DT_CALCRECT), 3 * line);
    EXPECT_EQ(Ink(image), QRect()); // measuring draws nothing

    CRect prefixed(0, 0, 1000, 0);
    dc.DrawText("&File", &prefixed, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(prefixed.Width(), dc.GetTextExtent("File").cx);
    CRect literal(0, 0, 1000, 0);
    dc.DrawText("&File", &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(literal.Width(), dc.GetTextExtent("&File").cx);
}

TEST_F(CDCTest, DrawTextClipsToItsRectangleAndEllipsises)
{
    CImageDC dc(image);
    dc.SetBkMode(TRANSPARENT);
    CRect rect(10, 10, 30, 30);
    dc.DrawText("a much longer text than fits", &rect, DT_LEFT | DT_SINGLELINE);
    const QRect ink = Ink(image);
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 29);

    CRect measured(0, 0, 40, 0);
    dc.DrawText("a much longer text than fits", &measured, DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(measured.Width(), 40);
}

TEST_F(CDCTest, OpaqueTextFillsItsCellWithTheBackgroundColour)
{
    CImageDC dc(image);
    dc.SetBkColor(kBlue);
    dc.SetTextColor(kRed);
    dc.TextOut(5, 5, "H");
    const CSize extent = dc.GetTextExtent("H");
    EXPECT_EQ(Ink(image), QRect(5, 5, extent.cx, extent.cy));

    image.fill(Qt::white);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(5, 5, "H");
    const QRect ink = Ink(image);
    ASSERT_FALSE(ink.isEmpty());
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            EXPECT_NE(At(image, x, y), kBlue);
}

// A memory context over a bitmap of the given pixels (one row).
struct SourceDC {
    explicit SourceDC(std::initializer_list<COLORREF> pixels)
    {
        dc.CreateCompatibleDC(nullptr);
        QImage row(static_cast<int>(pixels.size()), 1, QImage::Format_RGB32);
        int x = 0;
        for (COLORREF c : pixels)
            row.setPixel(x++, 0, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        bitmap.CreateFromImage(row);
        dc.SelectObject(&bitmap);
    }
    CDC dc;
    CBitmap bitmap;
};

TEST_F(CDCTest, BitBltCombinesSourceAndDestinationByTheRasterOperation)
{
    const COLORREF dst = RGB(0xF0, 0xF0, 0x0F);
    const COLORREF src = RGB(0x3C, 0x0F, 0xFF);
    struct Case {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, src},
        {SRCAND, RGB(0x30, 0x00, 0x0F)},
        {SRCPAINT, RGB(0xFC, 0xFF, 0xFF)},
        {SRCINVERT, RGB(0xCC, 0xFF, 0xF0)},
    };
    SourceDC source{src};
    for (const Case& c : cases) {
        CImageDC dc(image);
        dc.FillSolidRect(0, 0, 1, 1, dst);
        EXPECT_TRUE(dc.BitBlt(0, 0, 1, 1, &source.dc, 0, 0, c.rop));
        EXPECT_EQ(At(image, 0, 0), c.expected) << std::hex << c.rop;
        EXPECT_EQ(At(image, 1, 0), kWhite);
    }
    CImageDC dc(image);
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST_F(CDCTest, BitBltCopiesTheColourBytesOfAPartWhateverTheAlphaBytes)
{
    // Alpha bytes that vary, and all set (a decoded picture, drawn straight from its bitmap).
    for (const bool opaque : {false, true}) {
        // Ten pixels a row (more than a block of eight), blue, green, red and alpha bytes.
        std::vector<unsigned char> bgra;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 10; ++x)
                bgra.insert(bgra.end(),
                            {static_cast<unsigned char>(x), static_cast<unsigned char>(y * 20),
                             static_cast<unsigned char>(100 + x), static_cast<unsigned char>(opaque ? 0xFF : x * 25)});
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateBitmap(10, 3, 1, 32, bgra.data()));
        CDC src;
        src.CreateCompatibleDC(nullptr);
        src.SelectObject(&bitmap);
        src.SetViewportOrg(1, 0);
        image.fill(Qt::white);
        CImageDC dc(image);
        dc.SetViewportOrg(1, 0);
        dc.IntersectClipRect(2, 4, 12, 5);                       // the first row of the copy
        ASSERT_TRUE(dc.BitBlt(2, 4, 9, 2, &src, 0, 1, SRCCOPY)); // columns 1-9, rows 1-2
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(image.pixel(3 + x, 4), qRgb(101 + x, 20, x + 1)) << x << (opaque ? " opaque" : "");
        EXPECT_EQ(Ink(image), QRect(3, 4, 9, 1)) << (opaque ? "opaque" : "");
    }
}

TEST_F(CDCTest, MonochromeBitmapsFollowTheTextAndBackgroundColours)
{
    // A colour picture: two red pixels (the transparent colour) and two blue ones.
    SourceDC picture{kRed, kBlue, kRed, kBlue};
    CDC& colour = picture.dc;

    // A fresh memory context holds a monochrome bitmap, so its compatible bitmaps are monochrome too.
    CDC maskDC;
    maskDC.CreateCompatibleDC(nullptr);
    CBitmap mask;
    ASSERT_TRUE(mask.CreateCompatibleBitmap(&maskDC, 4, 1));
    EXPECT_TRUE(mask.IsMonochrome());
    maskDC.SelectObject(&mask);

    // Colour to monochrome: the source's background colour becomes 1 (white), all else 0.
    colour.SetBkColor(kRed);
    maskDC.BitBlt(0, 0, 4, 1, &colour, 0, 0, SRCCOPY);
    EXPECT_EQ(maskDC.GetPixel(0, 0), kWhite);
    EXPECT_EQ(maskDC.GetPixel(1, 0), kBlack);

    // Monochrome to colour: 0 takes the target's text colour, 1 its background colour.
    CImageDC target(image);
    target.SetTextColor(RGB(1, 2, 3));
    target.SetBkColor(RGB(4, 5, 6));
    target.BitBlt(0, 10, 4, 1, &maskDC, 0, 0, SRCCOPY);
    EXPECT_EQ(At(image, 0, 10), RGB(4, 5, 6));
    EXPECT_EQ(At(image, 1, 10), RGB(1, 2, 3));

    // The transparent copy: the picture's red pixels leave the green target as it was.
    image.fill(QColor(0, 255, 0));
    colour.SetBkColor(kBlack);
    colour.SetTextColor(kWhite);
    colour.BitBlt(0, 0, 4, 1, &maskDC, 0, 0, SRCAND);
    target.SetBkColor(kWhite);
    target.SetTextColor(kBlack);
    target.BitBlt(0, 0, 4, 1, &maskDC, 0, 0, SRCAND);
    target.BitBlt(0, 0, 4, 1, &colour, 0, 0, SRCPAINT);
    EXPECT_EQ(At(image, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(At(image, 1, 0), kBlue);
    EXPECT_EQ(At(image, 2, 0), RGB(0, 255, 0));
    EXPECT_EQ(At(image, 3, 0), kBlue);
}

TEST_F(CDCTest, CompatibleBitmapOfAColourContextIsColourAndBlack)
{
    CImageDC dc(image);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
    EXPECT_FALSE(bitmap.IsMonochrome());
    BITMAP info;
    ASSERT_GT(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(info.bmBitsPixel, 32);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    mem.SelectObject(&bitmap);
    EXPECT_EQ(mem.GetPixel(2, 1), kBlack);
    EXPECT_EQ(mem.GetPixel(3, 1), CLR_INVALID);
}

TEST_F(CDCTest, StretchBltScalesAndMirrors)
{
    SourceDC redBlue{kRed, kBlue};
    CDC* src = &redBlue.dc;
    CImageDC dc(image);
    ASSERT_TRUE(dc.StretchBlt(0, 0, 4, 2, src, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(At(image, 0, 0), kRed);
    EXPECT_EQ(At(image, 1, 1), kRed);
    EXPECT_EQ(At(image, 2, 0), kBlue);
    EXPECT_EQ(At(image, 3, 1), kBlue);
    EXPECT_EQ(At(image, 4, 0), kWhite);

    // A negative target width mirrors; the target then ends at x.
    ASSERT_TRUE(dc.StretchBlt(12, 5, -2, 1, src, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(At(image, 10, 5), kBlue);
    EXPECT_EQ(At(image, 11, 5), kRed);
    EXPECT_EQ(At(image, 12, 5), kWhite);
}

TEST_F(CDCTest, TransparentBltLeavesTheTransparentColourOut)
{
    SourceDC redBlue{kRed, kBlue};
    CDC* src = &redBlue.dc;
    CImageDC dc(image);
    ASSERT_TRUE(dc.TransparentBlt(0, 0, 4, 1, src, 0, 0, 2, 1, kRed));
    EXPECT_EQ(At(image, 0, 0), kWhite);
    EXPECT_EQ(At(image, 1, 0), kWhite);
    EXPECT_EQ(At(image, 2, 0), kBlue);
    EXPECT_EQ(At(image, 3, 0), kBlue);
}

void ExpectNear(COLORREF actual, COLORREF expected)
{
    EXPECT_NEAR(GetRValue(actual), GetRValue(expected), 1);
    EXPECT_NEAR(GetGValue(actual), GetGValue(expected), 1);
    EXPECT_NEAR(GetBValue(actual), GetBValue(expected), 1);
}

TEST_F(CDCTest, AlphaBlendWithConstantAlpha)
{
    image.fill(Qt::black);
    // A 32-bit bitmap whose alpha bytes are 0: without AC_SRC_ALPHA only the constant alpha counts.
    const unsigned char bgra[] = {0, 100, 200, 0};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(1, 1, 1, 32, bgra));
    CDC src;
    src.CreateCompatibleDC(nullptr);
    src.SelectObject(&bitmap);
    CImageDC dc(image);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 128, 0};
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 3, 2, &src, 0, 0, 1, 1, blend));
    ExpectNear(At(image, 2, 1), RGB(100, 50, 0));
    EXPECT_EQ(At(image, 3, 1), kBlack);

    blend.SourceConstantAlpha = 255;
    ASSERT_TRUE(dc.AlphaBlend(5, 0, 1, 1, &src, 0, 0, 1, 1, blend));
    EXPECT_EQ(At(image, 5, 0), RGB(200, 100, 0));
    blend.SourceConstantAlpha = 0;
    ASSERT_TRUE(dc.AlphaBlend(6, 0, 1, 1, &src, 0, 0, 1, 1, blend));
    EXPECT_EQ(At(image, 6, 0), kBlack);
}

TEST_F(CDCTest, AlphaBlendWithPremultipliedPerPixelAlpha)
{
    // Premultiplied red 64 at alpha 128 over white: 64 + 255 * (1 - 128/255) = 191; green 0 + 127.
    const unsigned char bgra[] = {0, 0, 64, 128};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(1, 1, 1, 32, bgra));
    CDC src;
    src.CreateCompatibleDC(nullptr);
    src.SelectObject(&bitmap);
    CImageDC dc(image);
    ASSERT_TRUE(dc.AlphaBlend(0, 0, 1, 1, &src, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
    ExpectNear(At(image, 0, 0), RGB(191, 127, 127));
    // Constant alpha 128 on top: red 32, background kept at 255 * (1 - 64/255) = 191.
    ASSERT_TRUE(dc.AlphaBlend(1, 0, 1, 1, &src, 0, 0, 1, 1, BLENDFUNCTION{AC_SRC_OVER, 0, 128, AC_SRC_ALPHA}));
    ExpectNear(At(image, 1, 0), RGB(223, 191, 191));
}

TEST_F(CDCTest, ClippingIsKeptInDeviceCoordinates)
{
    CImageDC dc(image);
    dc.IntersectClipRect(10, 10, 20, 20);
    dc.SetViewportOrg(5, 0); // moves the drawing, not the clipping
    dc.FillSolidRect(0, 0, 60, 40, kRed);
    EXPECT_EQ(Ink(image), QRect(10, 10, 10, 10));

    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(5, 10, 15, 20)); // logical coordinates

    image.fill(Qt::white);
    dc.SelectClipRgn(nullptr);
    dc.SetViewportOrg(0, 0);
    dc.ExcludeClipRect(0, 0, 30, 40);
    dc.FillSolidRect(0, 0, 60, 40, kRed);
    EXPECT_EQ(Ink(image), QRect(30, 0, 30, 40));
}

TEST_F(CDCTest, RestoreDCReturnsToTheSavedState)
{
    CImageDC dc(image);
    CPen red(PS_SOLID, 1, kRed);
    const int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SelectObject(&red);
    dc.SetTextColor(kBlue);
    dc.SetBkMode(TRANSPARENT);
    dc.SetViewportOrg(3, 3);
    dc.IntersectClipRect(0, 0, 1, 1);
    dc.SaveDC();
    dc.SetTextColor(kRed);
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_NE(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.GetTextColor(), kBlack);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_FALSE(dc.RestoreDC(-1));        // both levels are gone
    dc.FillSolidRect(50, 30, 2, 2, kBlue); // no clipping any more
    EXPECT_EQ(At(image, 51, 31), kBlue);
}

TEST_F(CDCTest, DrawFocusRectInvertsDotsAndUndoesItself)
{
    image.fill(Qt::black);
    const QImage before = image.copy();
    CImageDC dc(image);
    const CRect rect(4, 4, 20, 12);
    dc.DrawFocusRect(&rect);
    const QRect ink = Ink(image, kBlack);
    EXPECT_EQ(ink, QRect(4, 4, 16, 8));
    int lit = 0;
    for (int x = 4; x < 20; ++x)
        lit += At(image, x, 4) == kWhite;
    EXPECT_EQ(lit, 8); // every second pixel
    EXPECT_EQ(At(image, 10, 8), kBlack);
    dc.DrawFocusRect(&rect);
    EXPECT_EQ(image, before);
}

TEST_F(CDCTest, MemDCPaintsOffscreenAndCopiesOnceAtTheEnd)
{
    CImageDC dc(image);
    dc.SetViewportOrg(5, 5);
    {
        CMemDC mem(dc, CRect(0, 0, 10, 10));
        ASSERT_TRUE(mem.IsMemDC());
        mem.GetDC().FillSolidRect(2, 2, 3, 3, kRed); // logical coordinates of the target
        EXPECT_EQ(Ink(image), QRect());
    }
    EXPECT_EQ(Ink(image), QRect(5, 5, 10, 10)); // the whole area, the fresh bitmap black around the red
    EXPECT_EQ(At(image, 7, 7), kRed);
    EXPECT_EQ(At(image, 5, 5), kBlack);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(5, 5));
}

TEST_F(CDCTest, DeletedBitmapLeavesTheMemoryContextUsable)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* original = mem.GetCurrentBitmap();
    ASSERT_NE(original, nullptr);
    {
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&mem, 4, 4);
        EXPECT_EQ(mem.SelectObject(&bitmap), original);
        mem.FillSolidRect(0, 0, 4, 4, kWhite);
        // A bitmap is selected into one context at a time.
        CDC other;
        other.CreateCompatibleDC(nullptr);
        EXPECT_EQ(other.SelectObject(&bitmap), nullptr);
    }
    EXPECT_EQ(mem.GetCurrentBitmap(), original);
    mem.FillSolidRect(0, 0, 1, 1, kWhite);
    EXPECT_EQ(mem.GetPixel(0, 0), kWhite);
}

TEST_F(CDCTest, SelectObjectGivesBackTheReplacedObject)
{
    CImageDC dc(image);
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = -20;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    CFont* system = dc.SelectObject(&font);
    ASSERT_NE(system, nullptr);
    const int bigger = dc.GetTextExtent("M").cy;
    EXPECT_EQ(dc.SelectObject(system), &font);
    EXPECT_LT(dc.GetTextExtent("M").cy, bigger);

    CFont uncreated;
    EXPECT_EQ(dc.SelectObject(&uncreated), nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), system);
}

TEST(CFontTest, LogicalFontHeightsWeightsAndStyles)
{
    LOGFONTW lf{};
    const char16_t face[] = u"Arial";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    lf.lfHeight = -13;
    QFont font = CFont::FontFromLogFont(lf);
    EXPECT_EQ(font.pixelSize(), 13); // character height
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());

    lf.lfHeight = 20; // cell height: ascent + descent
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    font = CFont::FontFromLogFont(lf);
    const QFontMetrics metrics(font);
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 20, 1);
    EXPECT_LT(font.pixelSize(), 20);
    EXPECT_EQ(font.weight(), QFont::Bold);
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.strikeOut());
    EXPECT_EQ(font.family().toLower(), "arial");

    CFont created;
    ASSERT_TRUE(created.CreateFontIndirect(&lf));
    LOGFONTW back{};
    EXPECT_EQ(created.GetLogFont(&back), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(back.lfHeight, 20);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_FALSE(created.CreateFontIndirect(&lf)); // once created, a font stays what it is
}

} // namespace
