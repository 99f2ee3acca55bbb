/*
 * Checks a CUIGroupBox, which keeps two rectangles in step: the whole box and the title bar along
 * its top. The bar doubles as the object's m_rect, so selecting and dragging work on the bar and
 * the box has to follow. The tests go from records and grid snapping through mouse drags in edit
 * mode to pixels of a drawn box. Drags run as press, move, release, and each one starts from where
 * the last one left the bar.
 */
#include "velmora/model/CUIGroupBox.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "foundation/ColorShades.h"
#include "platform/ui/CImageDC.h"
#include "velmora/model/CGrid.h"

#include <gtest/gtest.h>

namespace {

// The five colours all differ, so a single pixel tells which part painted it; kPage means that
// nothing did.
constexpr COLORREF kPage = RGB(30, 160, 90);
constexpr COLORREF kFrame = RGB(0, 100, 0);
constexpr COLORREF kBar = RGB(0, 0, 160);
constexpr COLORREF kBk = RGB(250, 250, 200);
constexpr COLORREF kTitle = RGB(255, 255, 0);
const CRect kBounds(0, 0, 640, 465);

TEST(CUIGroupBoxTest, ConstructionAndReadDefaults)
{
    const CUIGroupBox fresh;
    EXPECT_EQ(fresh.GetTypeName(), CString("GROUPBOX"));
    EXPECT_EQ(fresh.m_rectBox, CRect(10, 10, 200, 200));
    EXPECT_EQ(fresh.m_rectBar, CRect(10, 10, 200, 35));
    EXPECT_EQ(fresh.m_rect, fresh.m_rectBar);
    EXPECT_TRUE(fresh.m_bBkTransparent);
    EXPECT_EQ(fresh.m_crText, RGB(255, 255, 255));
    EXPECT_EQ(fresh.m_crFrame, RGB(0, 0, 192));
    EXPECT_EQ(fresh.m_crBk, RGB(208, 208, 255));
    EXPECT_EQ(fresh.m_crBar, RGB(0, 0, 192));
    EXPECT_EQ(fresh.m_nBarHeight, 25);
    EXPECT_TRUE(fresh.m_bAlignCenter);
    EXPECT_EQ(fresh.m_BarStyle.GetCurrentName(), CString("SOLID"));
    EXPECT_EQ(fresh.m_BarStyle.GetNameList(), CString("SOLID,WIN8,GRADIENT,"));
    EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CUIGroupBox");

    // A record without keys and one with empty values must lead to the same defaults, which differ
    // from the constructor's values above.
    for (const char16_t* record : {u"", u"POSITION=|BARHEIGHT=|BARSTYLE=|TEXTCOLOR=|BKTRANSPARENT=|ALIGNCENTER=|"}) {
        SCOPED_TRACE(CString(record).toStdString());
        CUIGroupBox box;
        box.Create(Rec(record), nullptr, 5100, kBounds);
        EXPECT_EQ(box.m_rectBox, CRect(0, 0, 100, 100));
        EXPECT_EQ(box.m_nBarHeight, 20);
        EXPECT_EQ(box.m_rectBar, CRect(0, 0, 100, 20));
        EXPECT_EQ(box.m_rect, box.m_rectBar) << "the title bar is the object's rectangle";
        EXPECT_EQ(box.m_BarStyle.GetCurrentName(), CString("SOLID"));
        EXPECT_EQ(box.m_crText, RGB(0, 0, 0));
        EXPECT_EQ(box.m_crFrame, RGB(0, 0, 128));
        EXPECT_EQ(box.m_crBar, RGB(0, 0, 128));
        EXPECT_EQ(box.m_crBk, RGB(255, 255, 255));
        EXPECT_TRUE(box.m_bBkTransparent);
        EXPECT_TRUE(box.m_bAlignCenter);
    }
}

TEST(CUIGroupBoxTest, RecordBeginsWithTheBaseEntries)
{
    CUIGroupBox box;
    box.Create(Rec(u"TEXT=Group|POSITION=(10,20,210,220)|BARHEIGHT=30|BARSTYLE=WIN8|TEXTCOLOR=(1,2,3)|FRCOLOR=(4,5,6)|"
                   u"BARCOLOR=(7,8,9)|BKCOLOR=(10,11,12)|BKTRANSPARENT=0|ALIGNCENTER=0|"
                   u"FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|"),
               nullptr, 5100, kBounds);
    // The bar covers the top 30 rows of the box, from 20 to 50. POSITION in the written record is
    // the box and not this bar.
    EXPECT_EQ(box.m_rectBar, CRect(10, 20, 210, 50));
    CString record = Rec(u"STALE=1|");
    box.WriteRecord(record);
    EXPECT_EQ(record, Rec(u"TEXT=Group|OBJECT=GROUPBOX|OPTION=|POSLOCK=0|POSITION=(10,20,210,220)|BARHEIGHT=30|"
                          u"BARSTYLE=WIN8|TEXTCOLOR=(1,2,3)|FRCOLOR=(4,5,6)|BARCOLOR=(7,8,9)|BKCOLOR=(10,11,12)|"
                          u"BKTRANSPARENT=0|ALIGNCENTER=0|FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|"));
    CString keys;
    CUIGroupBox::GetKeyList(keys);
    EXPECT_EQ(keys, Rec(u"TEXT|OBJECT|OPTION|POSLOCK|POSITION|BARHEIGHT|BARSTYLE|TEXTCOLOR|FRCOLOR|BARCOLOR|BKCOLOR|"
                        u"BKTRANSPARENT|ALIGNCENTER|FONT|"));
}

TEST(CUIGroupBoxTest, TheBoxSnapsToTheGridWithItsSize)
{
    CGrid grid;
    grid.m_bSnap = true;
    grid.m_nStep = 10;
    grid.m_rectBounds = kBounds;
    CUIGroupBox box;
    // The grid must be attached before Create, because the box is snapped there. (13, 27) goes
    // down to (10, 20) and the size of 200 x 150 is kept, so the box ends at (210, 170).
    box.m_pGrid = &grid;
    box.Create(Rec(u"POSITION=(13,27,213,177)|"), nullptr, 5100, kBounds);
    EXPECT_EQ(box.m_rectBox, CRect(10, 20, 210, 170));
    EXPECT_EQ(box.m_rectBar, CRect(10, 20, 210, 40));
}

TEST(CUIGroupBoxTest, UpdateTextTakesTheNewBoxAndBar)
{
    FakePageWindow window;
    CUIGroupBox box;
    box.Create(Rec(u"TEXT=A|POSITION=(100,100,300,250)|"), &window, 5100, kBounds);
    // The record has no TEXT, so the title becomes "-" and the former "A" is not kept.
    box.UpdateText(Rec(u"POSITION=(100,200,300,350)|BARHEIGHT=30|"));
    EXPECT_EQ(box.m_strText, CString("-"));
    EXPECT_EQ(box.m_rectBox, CRect(100, 200, 300, 350));
    EXPECT_EQ(box.m_rect, CRect(100, 200, 300, 230));
    // Both areas are taken from the box with 20 pixels on each side. The bar's rectangle alone
    // would leave the old body on the page.
    EXPECT_TRUE(window.WasInvalidated(CRect(80, 80, 320, 270), true)) << "the old box";
    EXPECT_TRUE(window.WasInvalidated(CRect(80, 180, 320, 370), true)) << "the new box";
    EXPECT_EQ(window.updates, 1);
}

// A box (100, 100, 300, 250) with a 20-pixel bar on a 640 x 465 page, being edited.
class CUIGroupBoxMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.Create(Rec(u"TEXT=Group|POSITION=(100,100,300,250)|"), &window, 5100, kBounds);
        box.m_bEditMode = true;
    }
    // A whole drag with the left button. The press must hit the bar, or a handle when the box is
    // already selected.
    void Drag(int x0, int y0, int x1, int y1)
    {
        box.OnLButtonDown(MK_LBUTTON, x0, y0);
        box.OnMouseMove(MK_LBUTTON, x1, y1);
        box.OnLButtonUp(0, x1, y1);
    }

    FakePageWindow window;
    CUIGroupBox box;
};

TEST_F(CUIGroupBoxMouseTest, OnlyTheBarSelects)
{
    // The point is inside the box but below the bar, which ends at 120.
    box.OnLButtonDown(MK_LBUTTON, 200, 200);
    EXPECT_FALSE(box.m_bSelected) << "a click in the body";
    box.OnLButtonDown(MK_LBUTTON, 200, 110);
    EXPECT_TRUE(box.m_bSelected);
}

TEST_F(CUIGroupBoxMouseTest, DraggingTheBarMovesTheWholeBox)
{
    // The bar moves down by 30, from 100 to 130, and takes the box with it at its full height of
    // 150.
    Drag(150, 110, 150, 140);
    EXPECT_EQ(box.m_rectBar, CRect(100, 130, 300, 150));
    EXPECT_EQ(box.m_rectBox, CRect(100, 130, 300, 280));
    EXPECT_EQ(box.m_nBarHeight, 20);
    EXPECT_TRUE(window.WasInvalidated(CRect(90, 120, 310, 290), true)) << "the new box and 10 around it";
    EXPECT_TRUE(window.WasInvalidated(CRect(90, 90, 310, 260), true)) << "the box at the press";
}

TEST_F(CUIGroupBoxMouseTest, PullingTheBarsLowerEdgeLengthensBarAndBox)
{
    // A plain click first, because the handles belong to the selection frame, which lies 5 pixels
    // outside the bar. Its bottom edge is therefore at 125, where the next drag begins.
    box.OnLButtonDown(MK_LBUTTON, 150, 110);
    box.OnLButtonUp(0, 150, 110);
    ASSERT_EQ(box.m_SelectFrame.m_rectFrame, CRect(95, 95, 305, 125));
    Drag(200, 125, 200, 135); // the bottom handle
    // Pulling by 10 makes the bar 30 high and moves the box's bottom from 250 to 260, so the body
    // below the bar keeps its height of 130.
    EXPECT_EQ(box.m_rectBar, CRect(100, 100, 300, 130));
    EXPECT_EQ(box.m_nBarHeight, 30);
    EXPECT_EQ(box.m_rectBox, CRect(100, 100, 300, 260));
    CString record;
    box.WriteRecord(record);
    EXPECT_EQ(GetRecordInt(record, "BARHEIGHT", 0), 30);
}

TEST_F(CUIGroupBoxMouseTest, ABoxMovedPastThePageBottomIsCut)
{
    Drag(150, 110, 150, 310);
    EXPECT_EQ(box.m_rectBox, CRect(100, 300, 300, 450));
    // The bar moves from 300 to 360. With its height of 150 the box would end at 510, so it is cut
    // at the page bottom, 465.
    Drag(150, 310, 150, 370);
    EXPECT_EQ(box.m_rectBar, CRect(100, 360, 300, 380));
    EXPECT_EQ(box.m_rectBox, CRect(100, 360, 300, 465));

    // So far down that the bar would end above its own top: it keeps a pickable height.
    Drag(150, 370, 150, 440);
    EXPECT_EQ(box.m_rectBox.bottom, 465);
    EXPECT_EQ(box.m_rectBar.top, 430);
    EXPECT_GE(box.m_rectBar.Height(), 10);
    EXPECT_EQ(box.m_rect, box.m_rectBar);
    CRect frame(box.m_rectBar);
    frame.InflateRect(5, 5);
    EXPECT_EQ(box.m_SelectFrame.m_rectFrame, frame) << "the next release keeps the cut bar";
}

// A box (20, 10, 180, 110) with a 20-pixel bar.
QImage DrawBox(const CString& extra)
{
    CUIGroupBox box;
    box.Create(Rec(u"TEXT=Mm|POSITION=(20,10,180,110)|FRCOLOR=") + ColorText(kFrame) + Rec(u"|BARCOLOR=") +
                   ColorText(kBar) + Rec(u"|BKCOLOR=") + ColorText(kBk) + Rec(u"|TEXTCOLOR=") + ColorText(kTitle) +
                   Rec(u"|") + CString(CrispFont()) + extra,
               nullptr, 5100, kBounds);
    QImage image = MakeCanvas(200, 120, kPage);
    CImageDC dc(image);
    box.Draw(&dc);
    return image;
}

TEST(CUIGroupBoxTest, BarStyles)
{
    QImage image = DrawBox(CString());
    EXPECT_EQ(PixelAt(image, 20, 60), kFrame);
    // Right and bottom edges are exclusive: a box up to 180 and 110 has its last frame column at
    // 179 and its last row at 109.
    EXPECT_EQ(PixelAt(image, 179, 60), kFrame);
    EXPECT_EQ(PixelAt(image, 100, 109), kFrame);
    EXPECT_EQ(PixelAt(image, 20, 11), kFrame);
    EXPECT_EQ(PixelAt(image, 21, 11), kBar) << "the bar one pixel in";
    EXPECT_EQ(PixelAt(image, 30, 28), kBar);
    EXPECT_EQ(PixelAt(image, 100, 29), kFrame) << "the body frame begins on the bar's last row";
    EXPECT_EQ(PixelAt(image, 100, 60), kPage) << "transparent body";

    // WIN8 leaves a gap around the bar. Of the rows 10 to 29 it fills 12 to 27, and the body frame
    // starts at 30, one row lower than with SOLID.
    image = DrawBox(Rec(u"BARSTYLE=WIN8|"));
    EXPECT_EQ(PixelAt(image, 21, 20), kPage) << "the bar two pixels in";
    EXPECT_EQ(PixelAt(image, 22, 12), kBar);
    EXPECT_EQ(PixelAt(image, 30, 27), kBar);
    EXPECT_EQ(PixelAt(image, 30, 28), kPage);
    EXPECT_EQ(PixelAt(image, 100, 29), kPage);
    EXPECT_EQ(PixelAt(image, 100, 30), kFrame) << "the body frame below the bar";

    image = DrawBox(Rec(u"BARSTYLE=GRADIENT|"));
    // The gradient runs from the bar colour lightened by 32 to the same colour darkened by 32. The
    // first row must match exactly, the last one only within 12.
    EXPECT_EQ(PixelAt(image, 30, 11), LightenColor(kBar, 32));
    EXPECT_TRUE(Near(PixelAt(image, 30, 28), DarkenColor(kBar, 32), 12));
    EXPECT_EQ(PixelAt(image, 100, 29), kFrame);

    image = DrawBox(Rec(u"BKTRANSPARENT=0|"));
    EXPECT_EQ(PixelAt(image, 100, 60), kBk);
    EXPECT_EQ(PixelAt(image, 30, 20), kBar);
}

TEST(CUIGroupBoxTest, TitleCentredOrAtTheLeft)
{
    // This part of the bar lies clear of the frame, so whatever is not bar colour must be the
    // title.
    const CRect bar(22, 12, 178, 28);
    QImage image = DrawBox(CString());
    // The title's own colour is the only other one found, so the text has no blended edge pixels
    // and its bounds are exact.
    EXPECT_EQ(ColoursBesides(image, bar, {kBar}), std::set<COLORREF>{kTitle});
    CRect ink = InkBounds(image, bar, kBar);
    // The box runs from 20 to 180, so its middle is 100; 2 pixels are allowed for the shape of the
    // letters.
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 2);

    image = DrawBox(Rec(u"ALIGNCENTER=0|"));
    ink = InkBounds(image, bar, kBar);
    // The box's left edge 20 plus 4 gives 24. The upper limit of 30 leaves room for the blank
    // space before the first letter.
    EXPECT_GE(ink.left, 24) << "4 pixels into the bar";
    EXPECT_LT(ink.left, 30);
}

} // namespace
