/*
 * Checks how CSelectFrame turns mouse messages into moves and resizes of a rectangle with a handle
 * on each edge, and what it invalidates and draws. FakePageWindow records the cursor, the capture
 * and the invalidated rectangles, so the tests can read the effects without a real window. A press
 * picks between a move and an edge pull, the following moves work from the state it left, and
 * EndDrag or Reset ends the drag and gives up the capture. The drawing tests paint into a QImage
 * and compare pixels.
 */
#include "velmora/model/CSelectFrame.h"

#include "FakePageWindow.h"

#include "platform/ui/CImageDC.h"
#include "platform/ui/WinMessages.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A shown frame (100, 100, 220, 130) on a 640 x 480 page.
class CSelectFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.m_pWnd = &window;
        frame.m_rectBounds = CRect(0, 0, 640, 480);
        // The frame is set while still hidden. The invalidation test relies on this set-up
        // recording nothing, as it counts exactly two rectangles after one MoveBy.
        frame.SetFrame(CRect(100, 100, 220, 130));
        frame.m_bVisible = true;
    }
    void Press(int x, int y) { frame.OnLButtonDown(MK_LBUTTON, CPoint(x, y)); }
    void Drag(int x, int y) { frame.OnMouseMove(MK_LBUTTON, CPoint(x, y)); }
    // Flags of 0 mean that no button is held, so such a move affects cursor and capture but drags
    // nothing.
    void Hover(int x, int y) { frame.OnMouseMove(0, CPoint(x, y)); }

    FakePageWindow window;
    CSelectFrame frame;
};

TEST_F(CSelectFrameTest, StartsHiddenAndEmpty)
{
    const CSelectFrame fresh;
    EXPECT_FALSE(fresh.m_bVisible);
    EXPECT_TRUE(fresh.m_rectFrame.IsRectNull());
    EXPECT_EQ(fresh.m_nMinWidth, 20);
    EXPECT_EQ(fresh.m_nMinHeight, 20);
    EXPECT_EQ(fresh.m_ptLast, CPoint(-1, -1));
    EXPECT_FALSE(fresh.HitTest(CPoint(0, 0)));
}

// The left top corner stays: a width of 5 becomes 30 + 10 = 40 and a height of 3 becomes 40 + 10 =
// 50. This limit is separate from the minimum of 20 that applies to pulling.
TEST_F(CSelectFrameTest, SmallRectanglesGrowTo10By10AtTheirCorner)
{
    frame.SetFrame(CRect(30, 40, 35, 43));
    EXPECT_EQ(frame.m_rectFrame, CRect(30, 40, 40, 50));
}

// A handle runs from 3 before its centre to 4 after it, the end excluded, so it is 7 wide. The top
// one has its centre at (100 + 220) / 2 = 160 and spans 157 to 164; the side ones have theirs at
// (100 + 130) / 2 = 115.
TEST_F(CSelectFrameTest, HandlesSitOnTheMiddleOfEachEdge)
{
    EXPECT_EQ(frame.m_rectTop, CRect(157, 97, 164, 104));
    EXPECT_EQ(frame.m_rectBottom, CRect(157, 127, 164, 134));
    EXPECT_EQ(frame.m_rectLeft, CRect(97, 112, 104, 119));
    EXPECT_EQ(frame.m_rectRight, CRect(217, 112, 224, 119));
}

TEST_F(CSelectFrameTest, HitTests)
{
    EXPECT_TRUE(frame.HitTest(CPoint(150, 115)));
    EXPECT_TRUE(frame.HitTest(CPoint(160, 98))) << "the top handle reaches above the frame";
    EXPECT_TRUE(frame.HitHandle(CPoint(223, 118)));
    EXPECT_FALSE(frame.HitHandle(CPoint(150, 115)));
    // Right and bottom edges do not belong to the frame: x = 220 is already outside, and the right
    // handle starts only at y = 112.
    EXPECT_FALSE(frame.HitTest(CPoint(220, 100)));
    EXPECT_FALSE(frame.HitTest(CPoint(150, 96)));
    frame.m_bVisible = false;
    EXPECT_FALSE(frame.HitTest(CPoint(150, 115)));
}

// One pull: a press on the handle, then the pointer positions in order. A refused position leaves
// the edge where the last accepted one put it.
struct PullCase {
    const char* what;
    CPoint handle;
    std::vector<CPoint> path;
    CRect result;
};

TEST_F(CSelectFrameTest, PullingAHandleMovesOnlyItsEdgeWithinBoundsAndMinimumSize)
{
    // The limits are not symmetrical. Top and left may come as close as exactly 20 (130 - 20 = 110
    // is taken, 111 is not), while bottom and right need 21 (100 + 20 = 120 is refused, 121 is
    // taken). A pulled edge also never lands on the bounds themselves, so 0, 480 and 640 are
    // refused.
    const PullCase cases[] = {
        {"top up", {160, 100}, {{160, 40}}, {100, 40, 220, 130}},
        {"top stops at bottom - 20", {160, 100}, {{160, 110}, {160, 111}, {160, 125}}, {100, 110, 220, 130}},
        {"top never onto the bounds' top", {160, 100}, {{160, 0}, {160, -5}}, {100, 100, 220, 130}},
        {"bottom down", {160, 130}, {{160, 300}}, {100, 100, 220, 300}},
        {"bottom stays more than 20 below the top", {160, 130}, {{160, 120}, {160, 121}}, {100, 100, 220, 121}},
        {"bottom never onto the bounds' bottom", {160, 130}, {{160, 480}}, {100, 100, 220, 130}},
        {"left out", {100, 115}, {{10, 115}}, {10, 100, 220, 130}},
        {"left stops at right - 20", {100, 115}, {{200, 115}, {201, 115}}, {200, 100, 220, 130}},
        {"right out", {220, 115}, {{400, 115}}, {100, 100, 400, 130}},
        {"right stops at left + 21", {220, 115}, {{120, 115}, {121, 115}, {110, 115}}, {100, 100, 121, 130}},
        {"right never onto the bounds' right", {220, 115}, {{640, 115}, {700, 115}}, {100, 100, 220, 130}},
        {"an edge pull follows only its own axis", {220, 115}, {{300, 300}}, {100, 100, 300, 130}},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the frame is put back to its starting rectangle each
        // time.
        SetUp();
        Press(c.handle.x, c.handle.y);
        EXPECT_TRUE(frame.m_bTracking);
        for (const CPoint& p : c.path)
            Drag(p.x, p.y);
        EXPECT_EQ(frame.m_rectFrame, c.result);
        frame.EndDrag();
    }
}

TEST_F(CSelectFrameTest, HandlesFollowTheEdgeTheyPull)
{
    Press(220, 115);
    Drag(320, 115);
    EXPECT_EQ(frame.m_rectRight, CRect(317, 112, 324, 119));
    // The top handle is centred again on the wider frame: (100 + 320) / 2 = 210, less 3 gives 207.
    EXPECT_EQ(frame.m_rectTop, CRect(207, 97, 214, 104));
}

TEST_F(CSelectFrameTest, DragInsideMovesTheFrameByThePointersSteps)
{
    // This point is inside the frame but on no handle, so the press starts a move.
    Press(150, 115);
    EXPECT_TRUE(frame.m_bTracking);
    EXPECT_FALSE(frame.IsDraggingEdge());
    EXPECT_EQ(window.cursor, IDC_SIZEALL);
    Drag(160, 120);
    EXPECT_EQ(frame.m_rectFrame, CRect(110, 105, 230, 135));
    EXPECT_EQ(frame.m_rectTop, CRect(167, 102, 174, 109));

    // Outside the bounds the pointer moves nothing; back inside, the frame catches up at once.
    Drag(700, 120);
    Drag(160, -1);
    EXPECT_EQ(frame.m_rectFrame, CRect(110, 105, 230, 135));
    // A refused position is not remembered, so the step counts from (160, 120), the last accepted
    // point: 10 to the right, which takes the left edge from 110 to 120.
    Drag(170, 120);
    EXPECT_EQ(frame.m_rectFrame, CRect(120, 105, 240, 135));

    // Only the pointer is limited: the frame may leave the bounds partly.
    Drag(635, 120);
    // The step is 635 - 170 = 465, so left becomes 120 + 465 = 585 and right 705, beyond the
    // bounds' 640.
    EXPECT_EQ(frame.m_rectFrame, CRect(585, 105, 705, 135));
}

TEST_F(CSelectFrameTest, APressOutsideStartsNothing)
{
    Press(400, 400);
    EXPECT_FALSE(frame.m_bTracking);
    EXPECT_EQ(window.cursor, IDC_ARROW);
    // A held button alone does not begin a drag; without a press on the frame the move is ignored.
    Drag(420, 420);
    EXPECT_EQ(frame.m_rectFrame, CRect(100, 100, 220, 130));
}

TEST_F(CSelectFrameTest, HoverOverAHandleShowsItsCursorAndHoldsTheCapture)
{
    Hover(160, 99);
    EXPECT_EQ(window.cursor, IDC_SIZENS);
    EXPECT_TRUE(window.captured);
    EXPECT_TRUE(frame.m_bCaptured);
    // Inside the frame but off the handles, the hover has to give the capture back, or the window
    // would go on receiving the mouse input meant for others.
    Hover(150, 115);
    EXPECT_FALSE(window.captured);
    EXPECT_FALSE(frame.m_bCaptured);
    EXPECT_EQ(window.cursor, IDC_ARROW);
    Hover(100, 115);
    EXPECT_EQ(window.cursor, IDC_SIZEWE);
    EXPECT_TRUE(window.captured);

    // A press on the handle under the hover keeps the capture for the drag; ending it releases.
    Press(100, 115);
    EXPECT_TRUE(frame.m_bDragLeft);
    EXPECT_EQ(window.cursor, IDC_SIZEWE);
    frame.EndDrag();
    EXPECT_FALSE(window.captured);
    EXPECT_FALSE(frame.m_bTracking);
    EXPECT_FALSE(frame.IsDraggingEdge());
}

TEST_F(CSelectFrameTest, WithoutTopAndBottomHandlesOnlyHorizontalResizing)
{
    frame.m_bVertHandles = false;
    // The handle rectangles are stored, so a changed flag takes effect on them only through
    // PlaceHandles.
    frame.PlaceHandles();
    EXPECT_TRUE(frame.m_rectTop.IsRectEmpty());
    EXPECT_TRUE(frame.m_rectBottom.IsRectEmpty());
    EXPECT_FALSE(frame.HitHandle(CPoint(160, 99)));

    Press(160, 100); // where the top handle would be: inside the frame, so a move
    EXPECT_FALSE(frame.IsDraggingEdge());
    frame.EndDrag();
    Press(220, 115);
    Drag(300, 115);
    EXPECT_EQ(frame.m_rectFrame, CRect(100, 100, 300, 130));
}

TEST_F(CSelectFrameTest, ChangesInvalidateTheOldAndNewFrameWithoutErasing)
{
    // Each rectangle is the frame grown by 10 on every side, which covers the handles too. The old
    // one (90, 90, 230, 140) removes the former picture and the new one, shifted by 10, shows the
    // frame at its new place.
    frame.MoveBy(10, 0);
    ASSERT_EQ(window.invalidated.size(), 2u);
    EXPECT_TRUE(window.WasInvalidated(CRect(90, 90, 230, 140), false));
    EXPECT_TRUE(window.WasInvalidated(CRect(100, 90, 240, 140), false));
    // The old rectangle of the next change equals the new one recorded above, so without clearing,
    // the first check below would pass on the earlier entry.
    window.Clear();
    frame.SetBottom(200);
    EXPECT_TRUE(window.WasInvalidated(CRect(100, 90, 240, 140), false));
    EXPECT_TRUE(window.WasInvalidated(CRect(100, 90, 240, 210), false));

    CSelectFrame windowless;
    windowless.SetFrame(CRect(0, 0, 50, 50));
    windowless.MoveBy(5, 5); // no window to invalidate: nothing happens beyond the move
    EXPECT_EQ(windowless.m_rectFrame, CRect(5, 5, 55, 55));
}

TEST_F(CSelectFrameTest, ResetHidesAndEmptiesTheFrame)
{
    // The hover takes the capture and the press starts an edge pull, so Reset has all of these
    // states to undo.
    Hover(160, 99);
    Press(160, 100);
    frame.Reset();
    EXPECT_FALSE(frame.m_bVisible);
    EXPECT_TRUE(frame.m_rectFrame.IsRectNull());
    EXPECT_FALSE(frame.m_bTracking);
    EXPECT_FALSE(frame.IsDraggingEdge());
    EXPECT_FALSE(window.captured);
    // The handles have to be emptied, not placed around the null frame, where the one at the
    // corner would cover this point.
    EXPECT_FALSE(frame.HitHandle(CPoint(0, 0)));
}

TEST_F(CSelectFrameTest, DrawsDarkBlueHandlesAndAnInvertedDottedFrame)
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(image);
    frame.Draw(&dc);

    // The points checked include the first pixel of the top handle (157, 97) and the last ones of
    // the bottom and right handles, (163, 133) and (223, 118). The pixel at (164, 104) lies just
    // past the top handle.
    const COLORREF handle = RGB(0, 0, 196);
    EXPECT_EQ(dc.GetPixel(160, 100), handle);
    EXPECT_EQ(dc.GetPixel(157, 97), handle);
    EXPECT_EQ(dc.GetPixel(163, 133), handle);
    EXPECT_EQ(dc.GetPixel(100, 115), handle);
    EXPECT_EQ(dc.GetPixel(223, 118), handle);
    EXPECT_EQ(dc.GetPixel(164, 104), RGB(255, 255, 255)) << "handles are 7 pixels wide";
    EXPECT_EQ(dc.GetPixel(150, 115), RGB(255, 255, 255)) << "the inside is left alone";

    // The columns 110 to 149 lie between the left handle, which ends before 104, and the top one,
    // which starts at 157, so only pixels of the frame line are counted.
    int changed = 0, kept = 0;
    for (int x = 110; x < 150; ++x)
        (dc.GetPixel(x, 100) == RGB(255, 255, 255) ? kept : changed) += 1;
    EXPECT_GT(changed, 0);
    EXPECT_GT(kept, 0) << "the frame is dotted";
}

TEST_F(CSelectFrameTest, TheFocusFrameIsInvertedSoDrawingItTwiceRestoresThePage)
{
    // Handles are painted in a fixed colour and a second drawing would not remove them, so they
    // are switched off to leave just the inverted line.
    frame.m_bHorzHandles = frame.m_bVertHandles = false;
    frame.PlaceHandles();
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(30, 140, 90));
    const QImage before = image.copy();
    {
        // The inner scope ends the DC before the image is compared.
        CImageDC dc(image);
        frame.Draw(&dc);
    }
    EXPECT_NE(image, before);
    {
        CImageDC dc(image);
        frame.Draw(&dc);
    }
    EXPECT_EQ(image, before);
}

} // namespace
