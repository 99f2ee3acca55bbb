/*
 * Drives a CUIButton with mouse calls in page coordinates and checks both its own state and what
 * it tells the page window. RecordingWindow stands in for the page and keeps each message together
 * with its notification block. The fixture creates the button at a fixed place, and a test picks
 * run mode or edit mode before it sends input. In run mode a press and release inside the button
 * end in WM_COMMAND; in edit mode the same calls select or drag it and end in a WM_NOTIFY with
 * UIN_POSCHANGED.
 */
#include "velmora/model/CUIButton.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "velmora/model/CGrid.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/UIObjNotify.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the whole notification block of every message.
class RecordingWindow : public FakePageWindow {
public:
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        UIOBJ_NOTIFYBLOCK copy;
        // The block is copied while the call runs, so a test does not depend on the sender's block
        // afterwards. Other messages, such as WM_COMMAND, store a default block, which keeps
        // blocks and lParams in step with the calls.
        if ((message == WM_NOTIFY || message == WM_UIOBJ_NOTIFY) && lParam)
            copy = *FromLParam(lParam);
        blocks.push_back(copy);
        lParams.push_back(lParam);
        return FakePageWindow::SendPageMessage(message, wParam, lParam);
    }
    std::vector<UIOBJ_NOTIFYBLOCK> blocks;
    std::vector<LPARAM> lParams;
};

// A COLOR button with a 3-D frame at (100, 100, 220, 130) whose link has a tooltip.
class CUIButtonMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        button.Create(Rec(u"TYPE=COLOR|FRAMETYPE=FRAME3D|LINKTEXT=Go|FUNC=EXIT|TOOLTIP=Leave the menu|"),
                      CRect(0, 0, 640, 465), &window, 5003, CRect(100, 100, 220, 130));
    }
    // The mode is held twice, by the window and by the button, so both flags have to change
    // together.
    void RunMode()
    {
        window.editMode = false;
        button.m_bEditMode = false;
    }
    void EditMode()
    {
        window.editMode = true;
        button.m_bEditMode = true;
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const SentMessage& m : window.messages)
            n += m.message == message;
        return n;
    }

    RecordingWindow window;
    CUIButton button;
};

TEST_F(CUIButtonMouseTest, EnteringReportsOncePerEntryWithTheTooltip)
{
    RunMode();
    button.OnMouseMove(0, 50, 50);
    EXPECT_TRUE(window.messages.empty());
    button.OnMouseMove(0, 150, 110);
    button.OnMouseMove(0, 160, 115);
    // FRAME3D adds 3 pixels at the right and bottom, so the hit area ends before (223, 133) and
    // (222, 132) is its last point. The button counts as still entered, and the total stays at one
    // message.
    button.OnMouseMove(0, 222, 132) /* on the frame, outside the rectangle */;
    ASSERT_EQ(window.messages.size(), 1u);
    const SentMessage& sent = window.messages[0];
    EXPECT_EQ(sent.message, WM_UIOBJ_NOTIFY);
    EXPECT_EQ(sent.wParam, WPARAM(5003));
    EXPECT_EQ(sent.code, UIN_MOUSEENTER);
    EXPECT_EQ(sent.text, CString("Leave the menu"));
    const UIOBJ_NOTIFYBLOCK& block = window.blocks[0];
    EXPECT_EQ(block.hwndFrom, nullptr);
    EXPECT_EQ(block.idFrom, 5003);
    // The point is the lower left corner of the button, left 100 and bottom 130, not the mouse
    // position.
    EXPECT_EQ(block.pt, (POINT{100, 130}));
    EXPECT_EQ(block.pt2, (POINT{0, 0}));
    EXPECT_EQ(block.rect, (RECT{100, 100, 220, 130}));
    EXPECT_TRUE(button.m_dwStyle & UIOBJ_STYLE_HOVER);

    button.OnMouseMove(0, 300, 300);
    EXPECT_FALSE(button.m_dwStyle & UIOBJ_STYLE_HOVER);
    button.OnMouseMove(0, 150, 110);
    EXPECT_EQ(window.messages.size(), 2u) << "re-entering reports again";

    EditMode();
    // The button is still hovered from the step before, so the mouse has to leave first; otherwise
    // the next move would be no new entry.
    button.OnMouseMove(0, 300, 300);
    button.OnMouseMove(0, 150, 110);
    EXPECT_EQ(window.messages.size(), 3u) << "also while editing";
}

TEST_F(CUIButtonMouseTest, HoverAndPressRepaintOnlyWhenTheyChange)
{
    RunMode();
    // The repainted area is the button's rectangle with 20 pixels added on each side.
    const CRect area(80, 80, 240, 150);
    button.OnMouseMove(0, 150, 110);
    button.OnMouseMove(0, 151, 111);
    EXPECT_EQ(window.invalidated.size(), 1u);
    EXPECT_TRUE(window.WasInvalidated(area, true));
    window.Clear();
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    EXPECT_EQ(window.invalidated.size(), 1u);
    EXPECT_TRUE(button.m_dwStyle & UIOBJ_STYLE_PRESSED);
    window.Clear();
    button.OnLButtonUp(0, 150, 110);
    EXPECT_FALSE(button.m_dwStyle & UIOBJ_STYLE_PRESSED);
    EXPECT_EQ(window.invalidated.size(), 1u);
    button.OnMouseMove(0, 10, 10);
    // The list was not cleared after the release, so this is one repaint for the release and one
    // for leaving.
    EXPECT_EQ(window.invalidated.size(), 2u) << "leaving repaints once";
}

TEST_F(CUIButtonMouseTest, ClickInRunModeSendsTheId)
{
    RunMode();
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    button.OnLButtonUp(0, 160, 120);
    ASSERT_EQ(Count(WM_COMMAND), 1);
    EXPECT_EQ(window.messages.back().wParam, WPARAM(5003));
    EXPECT_EQ(window.lParams.back(), 0);

    window.Clear();
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    button.OnLButtonUp(0, 400, 400);
    EXPECT_EQ(Count(WM_COMMAND), 0) << "released outside";
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    // (221, 131) lies in the frame but beyond the rectangle's right edge 220 and bottom 130. A
    // press there counts, a release there does not click.
    button.OnLButtonUp(0, 221, 131);
    EXPECT_EQ(Count(WM_COMMAND), 0) << "released on the frame, outside the rectangle";
    EXPECT_FALSE(button.m_dwStyle & UIOBJ_STYLE_PRESSED);
}

TEST_F(CUIButtonMouseTest, PressOutsideDoesNotPress)
{
    RunMode();
    button.OnLButtonDown(MK_LBUTTON, 10, 10);
    EXPECT_FALSE(button.m_dwStyle & UIOBJ_STYLE_PRESSED);
    EXPECT_TRUE(window.invalidated.empty());
    button.OnLButtonDown(MK_LBUTTON, 221, 131);
    EXPECT_TRUE(button.m_dwStyle & UIOBJ_STYLE_PRESSED) << "the frame belongs to the button";
}

TEST_F(CUIButtonMouseTest, SelectingInTheEditorDisablesAndReportsTheRelease)
{
    EditMode();
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    EXPECT_TRUE(button.m_bSelected);
    EXPECT_FALSE(button.m_bEnabled) << "a selected button shows its disabled look";
    EXPECT_TRUE(button.m_dwStyle & UIOBJ_STYLE_DISABLED);
    button.OnLButtonUp(MK_SHIFT, 150, 110);
    EXPECT_EQ(Count(WM_COMMAND), 0);
    ASSERT_EQ(Count(WM_NOTIFY), 1) << "also when nothing moved";
    const UIOBJ_NOTIFYBLOCK& block = window.blocks.back();
    EXPECT_EQ(window.messages.back().wParam, WPARAM(5003));
    EXPECT_EQ(block.idFrom, 5003);
    EXPECT_EQ(block.code, UIN_POSCHANGED);
    EXPECT_EQ(block.pt, (POINT{150, 110}));
    EXPECT_EQ(block.pt2, (POINT{150, 110}));
    // The flags are those of the release, MK_SHIFT, and not the MK_LBUTTON of the press.
    EXPECT_EQ(block.nFlags, UINT(MK_SHIFT));
    EXPECT_EQ(block.rect, (RECT{0, 0, 0, 0}));
    EXPECT_EQ(button.m_rect, CRect(100, 100, 220, 130));

    button.OnLButtonDown(MK_LBUTTON, 500, 400);
    EXPECT_FALSE(button.m_bSelected);
    EXPECT_TRUE(button.m_bEnabled) << "deselecting enables again";
}

TEST_F(CUIButtonMouseTest, DraggingInTheEditorMovesAndSnaps)
{
    EditMode();
    CGrid grid;
    grid.m_bSnap = true;
    grid.m_nStep = 10;
    grid.m_rectBounds = CRect(0, 0, 640, 465);
    button.m_pGrid = &grid;
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    button.OnMouseMove(MK_LBUTTON, 150, 110);
    // The mouse has gone 33 right and 37 down since the press. The corner (100, 100) becomes (133,
    // 137), which the step of 10 takes down to (130, 130); the size of 120 x 30 stays. The
    // selection frame lies 5 pixels outside that.
    button.OnMouseMove(MK_LBUTTON, 183, 147);
    button.OnLButtonUp(0, 183, 147);
    EXPECT_EQ(button.m_rect, CRect(130, 130, 250, 160)) << "moved to (133, 137), snapped, size kept";
    EXPECT_EQ(button.m_SelectFrame.m_rectFrame, CRect(125, 125, 255, 165));
    EXPECT_EQ(Count(WM_NOTIFY), 1);
}

TEST_F(CUIButtonMouseTest, AButtonWithAListBoxStaysBelowIt)
{
    EditMode();
    auto* list = new CUIListbox;
    list->Create(Rec(u"POSITION=(0,0,150,80)|"), &window, 4910, CRect(0, 0, 640, 465));
    button.SetListbox(list);
    button.OnLButtonDown(MK_LBUTTON, 150, 110);
    button.OnMouseMove(MK_LBUTTON, 150, 110);
    // A drag by (20, 120) takes the button's top to 220. The list box then ends at 210 and, with
    // its height of 80, begins at 130.
    button.OnMouseMove(MK_LBUTTON, 170, 230);
    button.OnLButtonUp(0, 170, 230);
    // The list box goes 10 above the button, with the button's width; the button below it.
    EXPECT_EQ(list->m_rect, CRect(120, 130, 240, 210));
    EXPECT_EQ(button.m_rect, CRect(120, 220, 240, 250));
    EXPECT_TRUE(button.m_bSelected);
    EXPECT_EQ(Count(WM_NOTIFY), 1);
}

} // namespace
