/*
 * Tests the tooltip area of a page, which shows the text of a button or, when there is none, its
 * own text. The first tests cover defaults, the record and snapping to the grid, without a window.
 * The fixture then creates an enabled, opaque area on a fake page that notes which rectangles are
 * invalidated. SetShownText either repaints through the page or, when it is given a device
 * context, paints into that at once. The area and the object's rectangle must stay equal through
 * moves and new records.
 */
#include "velmora/model/CUITooltip.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "platform/ui/CImageDC.h"
#include "velmora/model/CGrid.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kPage = RGB(30, 160, 90);
const CRect kBounds(0, 0, 640, 465);

TEST(CUITooltipTest, ConstructionAndReadDefaults)
{
    const CUITooltip fresh;
    EXPECT_EQ(fresh.GetTypeName(), CString("TOOLTIP"));
    EXPECT_FALSE(fresh.m_bTooltipEnabled);
    EXPECT_FALSE(fresh.m_bTransparent);
    EXPECT_EQ(fresh.m_crText, RGB(0, 0, 0));
    EXPECT_EQ(fresh.m_crBk, RGB(192, 192, 192));
    EXPECT_TRUE(fresh.m_rectArea.IsRectNull());
    EXPECT_EQ(fresh.GetFont().m_LogFont.m_lf.lfHeight, -13);
    EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CUITooltip");

    // Reading does not keep the constructed values. After Create the area is transparent, white
    // instead of (192, 192, 192), and 100 by 100 instead of null, even from an empty record.
    for (const char16_t* record : {u"", u"POSITION=|TOOLTIPEN=|TRANSPARENT=|BKCOLOR=(1,2)|"}) {
        SCOPED_TRACE(CString(record).toStdString());
        CUITooltip tip;
        tip.Create(Rec(record), nullptr, 5100, kBounds);
        EXPECT_FALSE(tip.m_bTooltipEnabled);
        EXPECT_TRUE(tip.m_bTransparent);
        EXPECT_EQ(tip.m_crText, RGB(0, 0, 0));
        EXPECT_EQ(tip.m_crBk, RGB(255, 255, 255));
        EXPECT_EQ(tip.m_rectArea, CRect(0, 0, 100, 100));
        EXPECT_EQ(tip.m_rect, tip.m_rectArea);
        EXPECT_TRUE(tip.m_strOwnText.IsEmpty());
    }
}

TEST(CUITooltipTest, RecordStartsWithTheBaseEntries)
{
    CUITooltip tip;
    tip.Create(Rec(u"TEXT=Help<BR>here|TOOLTIPEN=1|POSITION=(10,400,300,440)|TRANSPARENT=0|BKCOLOR=(1,2,3)|"
                   u"TEXTCOLOR=(4,5,6)|FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|"),
               nullptr, 5100, kBounds);
    // The record's <BR> is held in memory as a carriage return and line feed and becomes <BR>
    // again on writing.
    EXPECT_EQ(tip.m_strOwnText, CString("Help\r\nhere"));
    CString record = Rec(u"STALE=1|");
    tip.WriteRecord(record);
    // The earlier STALE entry is gone, so this object starts its record afresh.
    EXPECT_EQ(record, Rec(u"TEXT=Help<BR>here|OBJECT=TOOLTIP|OPTION=|POSLOCK=0|TOOLTIPEN=1|POSITION=(10,400,300,440)|"
                          u"TRANSPARENT=0|BKCOLOR=(1,2,3)|TEXTCOLOR=(4,5,6)|"
                          u"FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|"));
    CString keys;
    CUITooltip::GetKeyList(keys);
    // TEXT is listed twice, once among the base keys and once among the area's own, though the
    // written record holds it once.
    EXPECT_EQ(keys, Rec(u"TEXT|OBJECT|OPTION|POSLOCK|TOOLTIPEN|POSITION|TRANSPARENT|BKCOLOR|TEXTCOLOR|TEXT|FONT|"));
}

TEST(CUITooltipTest, TheAreaSnapsToTheGrid)
{
    CGrid grid;
    grid.m_bSnap = true;
    grid.m_nStep = 10;
    grid.m_rectBounds = kBounds;
    CUITooltip tip;
    // The grid has to be set before Create, because snapping happens while the record is read.
    tip.m_pGrid = &grid;
    tip.Create(Rec(u"POSITION=(13,407,213,447)|"), nullptr, 5100, kBounds);
    // The corner (13, 407) goes to (10, 400) and the size of 200 by 40 is kept, so right and
    // bottom move by the same amounts.
    EXPECT_EQ(tip.m_rectArea, CRect(10, 400, 210, 440));
}

// An enabled, opaque area (20, 20, 180, 60) with its own text.
class CUITooltipAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The font is added to the record as text, which is why the part before it ends with a
        // separator.
        tip.Create(Rec(u"TEXT=Own|TOOLTIPEN=1|TRANSPARENT=0|POSITION=(20,20,180,60)|BKCOLOR=(250,250,200)|"
                       u"TEXTCOLOR=(0,0,200)|") +
                       CString(CrispFont()),
                   &window, 5100, kBounds);
    }
    QImage Draw()
    {
        QImage image = MakeCanvas(200, 100, kPage);
        CImageDC dc(image);
        tip.Draw(&dc);
        return image;
    }

    FakePageWindow window;
    CUITooltip tip;
};

TEST_F(CUITooltipAreaTest, ShowsTheButtonTextOrElseItsOwn)
{
    tip.SetShownText(nullptr, CString());
    EXPECT_EQ(tip.m_strShownText, CString("Own"));
    // Forgets the invalidations so far, so that the counts below start at the first button text.
    window.Clear();
    tip.SetShownText(nullptr, "Button tip");
    EXPECT_EQ(tip.m_strShownText, CString("Button tip"));
    tip.SetShownText(nullptr, "Button tip");
    EXPECT_EQ(window.invalidated.size(), 1u) << "the same text twice repaints once";
    // The repainted part is the area (20, 20, 180, 60) widened by 20 on each side, which gives (0,
    // 0, 200, 80).
    EXPECT_TRUE(window.WasInvalidated(CRect(0, 0, 200, 80), true));
    tip.SetShownText(nullptr, CString());
    EXPECT_EQ(tip.m_strShownText, CString("Own"));
    EXPECT_EQ(window.invalidated.size(), 2u);
}

TEST_F(CUITooltipAreaTest, DrawsIntoTheContextItIsHanded)
{
    QImage image = MakeCanvas(200, 100, kPage);
    {
        // The inner block ends the device context before the pixels are read.
        CImageDC dc(image);
        tip.SetShownText(&dc, "Mm");
    }
    EXPECT_EQ(PixelAt(image, 20, 20), RGB(250, 250, 200));
    EXPECT_EQ(PixelAt(image, 179, 59), RGB(250, 250, 200));
    // Right and bottom are exclusive: (179, 59) is the last pixel filled and (180, 60) still shows
    // the page.
    EXPECT_EQ(PixelAt(image, 180, 60), kPage);
    EXPECT_EQ(ColoursBesides(image, CRect(20, 20, 180, 60), {RGB(250, 250, 200)}), std::set<COLORREF>{RGB(0, 0, 200)});
    const CRect ink = InkBounds(image, CRect(20, 20, 180, 60), RGB(250, 250, 200));
    EXPECT_GE(ink.left, 22) << "written 2 pixels in, from the top-left";
    EXPECT_LT(ink.left, 28);
    EXPECT_GE(ink.top, 22);
    EXPECT_LT(ink.top, 32);
}

TEST_F(CUITooltipAreaTest, TransparentAreaKeepsThePage)
{
    tip.m_bTransparent = true;
    const QImage image = Draw();
    EXPECT_EQ(PixelAt(image, 170, 50), kPage);
    // No text was set from outside, so Draw falls back to the area's own. Its colour is the only
    // one besides the page, so no background was filled in.
    EXPECT_EQ(ColoursBesides(image, CRect(20, 20, 180, 60), {kPage}), std::set<COLORREF>{RGB(0, 0, 200)}) << "own text";
}

TEST_F(CUITooltipAreaTest, ADisabledAreaDrawsNothingAtAll)
{
    // Edit mode and selection are switched on to show that the disabled state overrides both; the
    // whole canvas is searched, not only the area, so a mark outside the rectangle would be found
    // too.
    tip.m_bEditMode = true;
    tip.Select(true);
    tip.m_bTooltipEnabled = false;
    const QImage image = Draw();
    EXPECT_TRUE(ColoursBesides(image, CRect(0, 0, 200, 100), {kPage}).empty());
}

TEST_F(CUITooltipAreaTest, MovingTheObjectMovesTheArea)
{
    tip.m_bEditMode = true;
    // The press and the first move are at the same point, and the second move goes 30 right and 60
    // down. The rectangle follows by that distance: (20, 20, 180, 60) becomes (50, 80, 210, 120).
    tip.OnLButtonDown(MK_LBUTTON, 50, 40);
    tip.OnMouseMove(MK_LBUTTON, 50, 40);
    tip.OnMouseMove(MK_LBUTTON, 80, 100);
    tip.OnLButtonUp(0, 80, 100);
    EXPECT_EQ(tip.m_rect, CRect(50, 80, 210, 120));
    EXPECT_EQ(tip.m_rectArea, tip.m_rect);
    CString record;
    // The record has to carry the new place, or the move would be lost on saving.
    tip.WriteRecord(record);
    EXPECT_EQ(GetRecordString(record, "POSITION", CString()), CString("(50,80,210,120)"));
}

TEST_F(CUITooltipAreaTest, UpdateTextReappliesTheRecord)
{
    tip.SetShownText(nullptr, "Button tip");
    // Cleared so that only the invalidations and updates of UpdateText are counted.
    window.Clear();
    tip.UpdateText(Rec(u"TOOLTIPEN=1|POSITION=(20,300,180,340)|"));
    EXPECT_EQ(tip.m_rect, CRect(20, 300, 180, 340));
    // Without TEXT the base text becomes a dash, but the area's own text stays empty, so the dash
    // is not shown as a tooltip. The button text set before is dropped too.
    EXPECT_EQ(tip.m_strText, CString("-")) << "a record without TEXT";
    EXPECT_TRUE(tip.m_strOwnText.IsEmpty());
    EXPECT_TRUE(tip.m_strShownText.IsEmpty());
    EXPECT_TRUE(window.WasInvalidated(CRect(0, 0, 200, 80), true)) << "the old place";
    // Both places are needed, the old one to remove the painted area and the new one to show it.
    // Each is widened by 20, so 300 to 340 becomes 280 to 360.
    EXPECT_TRUE(window.WasInvalidated(CRect(0, 280, 200, 360), true)) << "the new place";
    EXPECT_EQ(window.updates, 1);
}

} // namespace
