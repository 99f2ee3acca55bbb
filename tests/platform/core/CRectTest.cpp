// Rectangles cover left..right-1 and top..bottom-1; the set operations follow from that.
#include "platform/core/CRect.h"

#include <gtest/gtest.h>

namespace {

TEST(CRectTest, PointsOnTheRightAndBottomEdgeAreOutside)
{
    const CRect rect(10, 20, 30, 40);
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    // The last point inside: right 30 and bottom 40 are the first coordinates outside, which makes
    // the width 30 - 10 = 20.
    EXPECT_TRUE(rect.PtInRect(CPoint(29, 39)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 25)));
    EXPECT_FALSE(rect.PtInRect(CPoint(15, 40)));
    EXPECT_FALSE(rect.PtInRect(CPoint(9, 25)));
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 20);
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 30));
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(30, 40));
    EXPECT_EQ(rect.Size(), CSize(20, 20));
}

TEST(CRectTest, EmptyRectanglesAndNormalising)
{
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    // A right edge left of the left edge counts as empty, just like a width of zero.
    EXPECT_TRUE(CRect(10, 10, 5, 20).IsRectEmpty());
    EXPECT_FALSE(CRect(0, 0, 1, 1).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    CRect inverted(30, 40, 10, 20);
    // The point lies between the edges, but an inverted rectangle contains no points until
    // NormalizeRect() swaps them.
    EXPECT_FALSE(inverted.PtInRect(CPoint(20, 30)));
    inverted.NormalizeRect();
    EXPECT_EQ(inverted, CRect(10, 20, 30, 40));
}

TEST(CRectTest, InflateDeflateAndOffset)
{
    CRect rect(10, 10, 20, 20);
    rect.InflateRect(20, 20);
    EXPECT_EQ(rect, CRect(-10, -10, 40, 40));
    rect.DeflateRect(5, 5);
    EXPECT_EQ(rect, CRect(-5, -5, 35, 35));
    // With four values each edge moves by its own amount, outwards: left -5 - 1 = -6, top -5 - 2 =
    // -7, right 35 + 3 = 38, bottom 35 + 4 = 39.
    rect.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(-6, -7, 38, 39));
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(-5, -5, 35, 35));
    rect.OffsetRect(5, -5);
    EXPECT_EQ(rect, CRect(0, -10, 40, 30));
    rect.MoveToXY(1, 2);
    // The size of 40 by 40 is kept, so the far corner follows to (41, 42).
    EXPECT_EQ(rect, CRect(1, 2, 41, 42));
    EXPECT_EQ(rect + CPoint(1, 1), CRect(2, 3, 42, 43));
}

TEST(CRectTest, IntersectionAndUnion)
{
    struct Case {
        CRect a, b;
        bool intersects;
        CRect intersection, uni;
    } cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 20, 20), true, CRect(5, 5, 10, 10), CRect(0, 0, 20, 20)},
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), false, CRect(), CRect(0, 0, 20, 10)}, // touching edges
        {CRect(0, 0, 10, 10), CRect(), false, CRect(), CRect(0, 0, 10, 10)},              // empty counts not
        {CRect(3, 3, 3, 3), CRect(), false, CRect(), CRect()},
    };
    for (const Case& c : cases) {
        // Both results start with -1 everywhere, so a call that leaves its target unset on an
        // empty result is noticed.
        CRect i(-1, -1, -1, -1), u(-1, -1, -1, -1);
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.intersects);
        EXPECT_EQ(i, c.intersection);
        // The union is reported as FALSE only when it is empty, as in the last row, where neither
        // rectangle covers a point.
        EXPECT_EQ(u.UnionRect(&c.a, &c.b), !c.uni.IsRectEmpty());
        EXPECT_EQ(u, c.uni);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.uni);
    }
}

} // namespace
