/*
 * Checks how a grid fits rectangles into its bounds and how it draws its lines. The fields are set
 * first; SnapToGrid and SnapTopLeft then change the given rectangle in place, and DrawGrid paints
 * into an image whose pixels are read back. The two uses have different limits for the step:
 * snapping works from 1 upwards, drawing from 5 to 20.
 */
#include "velmora/model/CGrid.h"

#include "platform/ui/CImageDC.h"

#include <QImage>

#include <tuple>

#include <gtest/gtest.h>

namespace {

struct SnapCase {
    const char* what;
    bool snap;
    int step;
    CRect bounds;
    CRect in;
    CRect out;
};

// In the first case the corner 13,27 goes down to 10,20, and the size 123 x 31 is cut to 120 x 30,
// which gives 130,50. In "bottom kept inside" a height of 30 leaves room down to 405 of 435, and
// the next lower grid line is 400. In the second case the width of 120 puts the left edge at 620 -
// 120 = 500.
const SnapCase kSnapCases[] = {
    {"corner down to the grid, size cut to whole steps",
     true,
     10,
     {0, 0, 620, 435},
     {13, 27, 136, 58},
     {10, 20, 130, 50}},
    {"without snapping moved inside, size kept", false, 10, {0, 0, 620, 435}, {600, 20, 720, 50}, {500, 20, 620, 50}},
    {"negative corner clamped to the bounds", false, 10, {0, 0, 620, 435}, {-30, -4, 70, 16}, {0, 0, 100, 20}},
    {"bottom kept inside", true, 10, {0, 0, 620, 435}, {0, 430, 100, 460}, {0, 400, 100, 430}},
    {"narrower than a step gets width 0", true, 10, {0, 0, 620, 435}, {21, 21, 29, 51}, {20, 20, 20, 50}},
    {"empty bounds change nothing", true, 10, {0, 0, 0, 0}, {13, 27, 136, 58}, {13, 27, 136, 58}},
    {"step 0 does not snap", true, 0, {0, 0, 620, 435}, {13, 27, 136, 58}, {13, 27, 136, 58}},
    {"negative step does not snap", true, -5, {0, 0, 620, 435}, {600, 20, 720, 50}, {500, 20, 620, 50}},
    {"step 1 snaps to every pixel", true, 1, {0, 0, 620, 435}, {13, 27, 136, 58}, {13, 27, 136, 58}},
    {"step 4 snaps although it is not drawn", true, 4, {0, 0, 620, 435}, {13, 27, 136, 58}, {12, 24, 132, 52}},
};

TEST(CGridTest, SnapToGrid)
{
    for (const SnapCase& c : kSnapCases) {
        SCOPED_TRACE(c.what);
        CGrid grid;
        grid.m_bSnap = c.snap;
        grid.m_nStep = c.step;
        grid.m_rectBounds = c.bounds;
        CRect r = c.in;
        grid.SnapToGrid(r);
        EXPECT_EQ(r, c.out);
    }
}

TEST(CGridTest, SnapTopLeftKeepsTheSize)
{
    CGrid grid;
    grid.m_bSnap = true;
    grid.m_rectBounds = CRect(0, 0, 620, 435);
    CRect r(13, 27, 136, 58);
    // The step is the default of 10. The corner moves to 10,20 and the size stays 123 x 31, so the
    // right and bottom edges at 133 and 51 need not lie on the grid.
    grid.SnapTopLeft(r);
    EXPECT_EQ(r, CRect(10, 20, 133, 51));

    grid.m_nStep = 0; // a profile value of 0: kept inside, not snapped
    r = CRect(600, 27, 720, 58);
    grid.SnapTopLeft(r);
    EXPECT_EQ(r, CRect(500, 27, 620, 58));
}

TEST(CGridTest, StartsOffWithStep10)
{
    // Other tests set just some of the fields and count on these starting values for the rest.
    CGrid grid;
    EXPECT_FALSE(grid.m_bSnap);
    EXPECT_FALSE(grid.m_bShow);
    EXPECT_EQ(grid.m_nStep, 10);
    EXPECT_TRUE(grid.m_rectBounds.IsRectNull());
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(192, 192, 192);

// Larger than the bounds the drawing tests use, so that there are pixels to the right and below
// which must stay white.
QImage WhiteImage()
{
    QImage image(130, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int CountNonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

TEST(CGridTest, DrawsLinesAtEveryStepUpToTheBounds)
{
    QImage image = WhiteImage();
    CImageDC dc(image);
    CGrid grid;
    grid.m_bShow = true;
    grid.m_nStep = 10;
    // Neither side is a multiple of 10: whole-number division puts the last lines at 10 * (105 /
    // 10) = 100 and 10 * (85 / 10) = 80, short of the edges.
    grid.m_rectBounds = CRect(0, 0, 105, 85);
    grid.DrawGrid(&dc);

    EXPECT_EQ(dc.GetPixel(10, 45), kLine);
    EXPECT_EQ(dc.GetPixel(100, 45), kLine) << "the last line at step * (right / step)";
    EXPECT_EQ(dc.GetPixel(55, 20), kLine);
    EXPECT_EQ(dc.GetPixel(55, 80), kLine);
    EXPECT_EQ(dc.GetPixel(0, 45), kWhite) << "no line on the bounds' own edge";
    EXPECT_EQ(dc.GetPixel(15, 45), kWhite);
    EXPECT_EQ(dc.GetPixel(110, 45), kWhite);
    EXPECT_EQ(dc.GetPixel(104, 20), kLine) << "horizontal lines run to the bounds' right edge";
    EXPECT_EQ(dc.GetPixel(105, 20), kWhite) << "the end point is not drawn";
    EXPECT_EQ(dc.GetPixel(10, 90), kWhite);
}

TEST(CGridTest, DrawsOnlyWhenShownWithAStepFrom5To20)
{
    // The rows sit on both sides of each limit, 4 and 5 as well as 20 and 21. Step 0 must draw
    // nothing, as it gives the lines no spacing.
    for (const auto& [show, step, drawn] :
         {std::tuple{false, 10, false}, std::tuple{true, 4, false}, std::tuple{true, 5, true},
          std::tuple{true, 20, true}, std::tuple{true, 21, false}, std::tuple{true, 0, false}}) {
        SCOPED_TRACE(step);
        QImage image = WhiteImage();
        {
            // The device context ends with this block, so painting is over before the pixels of
            // the image are counted.
            CImageDC dc(image);
            CGrid grid;
            grid.m_bShow = show;
            grid.m_nStep = step;
            grid.m_rectBounds = CRect(0, 0, 100, 80);
            grid.DrawGrid(&dc);
        }
        EXPECT_EQ(CountNonWhite(image) > 0, drawn);
    }
}

} // namespace
