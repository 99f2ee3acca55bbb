/*
 * Places rows of equally sized buttons on a page with the automatic button creator and checks
 * their rectangles, names and number. Init has to come first, as it fixes the page size, the first
 * rectangle and the count that CreateButton then works from. CreateButton adds its buttons to the
 * object manager handed to it, so the tests read the result there.
 */
#include "velmora/dialogs/CButtonAutoCreator.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"

#include "foundation/Record.h"

#include <gtest/gtest.h>

namespace {

// The start page of a new project: 650 x 450, no page window.
class ButtonAutoCreatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_objects.m_rectBounds = CRect(0, 0, 650, 450);
        m_objects.m_Grid.m_rectBounds = m_objects.m_rectBounds;
    }
    // Rectangles in the order of creation, which is down a column first and then on to the next
    // one.
    std::vector<CRect> Created() const
    {
        std::vector<CRect> rects;
        for (int i = 0; i < m_objects.GetObjectCount(); ++i)
            rects.push_back(m_objects.GetObject(i)->m_rect);
        return rects;
    }

    CObjManager m_objects;
    CButtonAutoCreator m_creator;
};

TEST_F(ButtonAutoCreatorTest, AsManyAsFitFillOneColumnOfNamedButtonsWithoutLinks)
{
    // Buttons 30 high with a gap of 10 start every 40 pixels. The count asked for by FIT_COUNT
    // comes to 10 here, though a column can take an eleventh button, as the next test shows.
    m_creator.Init(650, 450, CRect(10, 10, 130, 40), CButtonAutoCreator::FIT_COUNT);
    EXPECT_EQ(m_creator.m_nCount, 10);
    m_creator.CreateButton(m_objects);

    ASSERT_EQ(m_objects.GetObjectCount(), 10);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        auto* button = dynamic_cast<CUIButton*>(m_objects.GetObject(k));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->m_rect, CRect(10, 10 + 40 * k, 130, 40 + 40 * k));
        CString name;
        name.Format("Button-%d", k + 1);
        EXPECT_EQ(button->m_Link.m_strLinkText, name);
        EXPECT_EQ(button->m_strText, name);
        EXPECT_EQ(button->m_Link.m_strTooltip, name + ": Tooltip");
        EXPECT_EQ(button->m_Link.GetFunction(), LINK_UNDEF);
        EXPECT_TRUE(button->m_Link.m_strDocFile.IsEmpty());
        // Everything else is what a new button has.
        EXPECT_EQ(button->GetButtonType(), CUIButton().GetButtonType());
    }
}

TEST_F(ButtonAutoCreatorTest, FullColumnsContinueToTheRightUntilTheRightEdge)
{
    m_creator.Init(650, 450, CRect(10, 10, 130, 40), 50);
    m_creator.CreateButton(m_objects);

    const std::vector<CRect> rects = Created();
    // A column holds 11 buttons and columns start every 130 pixels, at 10, 140, 270 and 400. A
    // fifth would reach from 530 to 650 and touch the right edge, so it is not used and 4 * 11 =
    // 44 of the 50 buttons are made.
    ASSERT_EQ(rects.size(), 44u);
    EXPECT_EQ(rects[10], CRect(10, 410, 130, 440));
    EXPECT_EQ(rects[11], CRect(140, 10, 260, 40));
    EXPECT_EQ(rects[43], CRect(400, 410, 520, 440));
}

TEST_F(ButtonAutoCreatorTest, CountsAreLimited)
{
    struct Case {
        int count;
        int kept;
    };
    for (const Case c : {Case{0, 0}, Case{-3, -3}, Case{1, 1}, Case{50, 50}, Case{51, 50}, Case{500, 50}}) {
        SCOPED_TRACE(c.count);
        CObjManager objects;
        // The page is large enough for 50 buttons, so that only the count limits the result.
        objects.m_rectBounds = CRect(0, 0, 2000, 2000);
        m_creator.Init(2000, 2000, CRect(10, 10, 130, 40), c.count);
        EXPECT_EQ(m_creator.m_nCount, c.kept);
        m_creator.CreateButton(objects);
        // A negative count such as -3 is kept as it is but creates nothing.
        EXPECT_EQ(objects.GetObjectCount(), std::max(c.kept, 0));
    }
}

// A first rectangle without width or height would give buttons of no size, and a count of -1 would
// divide by the missing height: both sides grow to the smallest size a button keeps.
TEST_F(ButtonAutoCreatorTest, AFirstRectangleWithoutSizeGetsTheSmallestButtonSize)
{
    m_creator.Init(650, 450, CRect(10, 10, 10, 10), 3);
    EXPECT_EQ(m_creator.m_rectFirst, CRect(10, 10, 20, 20));
    m_creator.CreateButton(m_objects);
    const std::vector<CRect> rects = Created();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1], CRect(10, 30, 20, 40));

    m_creator.Init(650, 450, CRect(10, 10, 130, 0), CButtonAutoCreator::FIT_COUNT);
    EXPECT_EQ(m_creator.m_rectFirst, CRect(10, 10, 130, 20));
    // With the height raised to 10 the buttons start every 20 pixels, which gives 21.
    EXPECT_EQ(m_creator.m_nCount, 21);
}

} // namespace
