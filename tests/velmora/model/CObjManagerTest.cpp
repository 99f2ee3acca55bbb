/*
 * Drives a CObjManager through its public calls and fields, then checks the resulting objects,
 * counters, selection, rectangles and records. Objects are described as flat KEY=value records,
 * built by the helpers below or written out in the tests, and the manager turns them into objects
 * with ids and array places. The fixture gives each test its own manager and window, prepared by
 * SetUpEditor, and the tab order fixture adds three buttons and a static text on top. Mouse input
 * is simulated by calling the button and move handlers directly with page coordinates.
 */
#include "MenuDocTestSupport.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/CUIStatic.h"
#include "velmora/model/CUITextViewer.h"
#include "velmora/model/CUITooltip.h"

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using zumo::MessageBoxInterceptor;

namespace {

// The record carries no CTRLID, so the ids the tests see are chosen by the manager. The default
// text serves tests that only care about place or count.
CString ButtonAt(int left, int top, int right, int bottom, const char16_t* text = u"B")
{
    CString record;
    AddRecordString(record, "TYPE", "COLOR");
    AddRecordRect(record, "POSITION", RECT{left, top, right, bottom});
    AddRecordString(record, "OBJECT", "BUTTON");
    AddRecordString(record, "LINKTEXT", text);
    return record;
}

CString StaticAt(int left, int top, int right, int bottom)
{
    CString record;
    AddRecordRect(record, "POSITION", RECT{left, top, right, bottom});
    AddRecordString(record, "TEXT", "static");
    AddRecordString(record, "OBJECT", "STATIC");
    return record;
}

// What a restore must bring back: a button's own keys (the link's OPTION in a flat record reads as the button's) and
// its attachment; any other object's record.
CString RestoredPart(const CUIBasisObj* object)
{
    // The cast decides the case: an object that is not a button is compared by its whole record, a
    // button only by the parts picked out below.
    const auto* button = dynamic_cast<const CUIButton*>(object);
    if (!button)
        return FullRecord(object);
    CString record;
    button->WriteButtonKeys(record);
    const CString full = FullRecord(object);
    // Find gives -1 for a missing key, so the larger result is the position of whichever
    // attachment is present. With LISTBOX= at 120 and no POPUPMENU= the maximum is 120, and Mid
    // keeps everything from there to the end. With neither key it stays -1 and the button's own
    // keys are returned alone.
    const int attachment = std::max(full.Find(CString("LISTBOX=")), full.Find(CString("POPUPMENU=")));
    return attachment >= 0 ? record + full.Mid(attachment) : record;
}

class ObjManagerTest : public ::testing::Test {
protected:
    void SetUp() override { SetUpEditor(m_objects, m_window); }

    CObjManager m_objects;
    LimitShowingWindow m_window;
};

// Buttons count from 5000, list boxes from 4910, while static texts and images draw from one
// shared table: the static text gets 5100 and the image the next number, 5101.
TEST_F(ObjManagerTest, IdsComeFromTheFirstFreeSlotOfTheirTable)
{
    CUIButton* first = m_objects.CreateButton(ButtonAt(0, 0, 100, 30));
    const CUIStatic* text = m_objects.CreateStatic(StaticAt(0, 40, 100, 60));
    const CUIImage* image = m_objects.CreateImage(Rec(u"POSITION=(0,70,50,120)|OBJECT=IMAGE|"));
    const CUIListbox* list = m_objects.CreateListboxButton(Rec(u"POSITION=(200,0,300,100)|"), ButtonAt(0, 0, 1, 1));
    ASSERT_TRUE(first && text && image && list);
    EXPECT_EQ(first->m_nID, 5000);
    EXPECT_EQ(text->m_nID, 5100);
    EXPECT_EQ(image->m_nID, 5101);
    EXPECT_EQ(list->m_nID, 4910);

    // Deleting the button frees 5000 and the next button takes it again instead of a number past
    // the highest in use. The other objects keep their ids, so the image is still found under
    // 5101.
    m_objects.DeleteObject(first);
    EXPECT_EQ(m_objects.CreateButton(ButtonAt(0, 0, 100, 30))->m_nID, 5000);
    EXPECT_EQ(m_objects.FindById(5101), image);
}

// One row per kind of object. The limit is the number of additions that must succeed; the one
// after it must fail with exactly this message, so a change of wording in the manager has to be
// repeated here.
struct LimitCase {
    const char* kind;
    int limit;
    const char* message;
    std::function<bool(CObjManager&)> add; // true when the object was made
};

TEST_F(ObjManagerTest, EveryLimitRefusesTheNextObjectWithItsMessage)
{
    const LimitCase cases[] = {
        {"buttons", 100, "Only 100 buttons max per menu page are possible.",
         [](CObjManager& m) { return m.CreateButton(ButtonAt(0, 0, 50, 20)) != nullptr; }},
        {"items", 100, "Only 100 items max per menu site are possible.",
         [](CObjManager& m) { return m.CreateStatic(StaticAt(0, 0, 50, 20)) != nullptr; }},
        {"list boxes", 10, "Only 10 listbox-objects max per menu page are possible.",
         [](CObjManager& m) { return m.CreateListboxButton(Rec(u"POSITION=(0,0,90,90)|"), ButtonAt(0, 0, 5, 5)); }},
        {"popup menus", 10, "Only 10 popup menüs per menu page are possible.",
         [](CObjManager& m) {
             return m.CreatePopupMenuButton(ButtonAt(0, 0, 50, 20), Rec(u"ITEMS=TEXT=One|FUNC=EXIT|\n")) != nullptr;
         }},
        {"text areas", 10, "Only 10 text-area-objects max per menu page are possible.",
         [](CObjManager& m) {
             // A true result from the limit check skips the creation and counts as a refusal, so
             // this row covers the check and the creation together.
             return !m.CheckTextAreaLimit() && m.CreateTextViewer(Rec(u"POSITION=(0,0,150,150)|OBJECT=TEXTVIEWER|"));
         }},
    };
    for (const LimitCase& c : cases) {
        // A fresh manager, window and interceptor per row keep the counts apart; objects left from
        // the button row would otherwise distort the next one.
        CObjManager objects;
        LimitShowingWindow window;
        SetUpEditor(objects, window);
        MessageBoxInterceptor boxes;
        for (int i = 0; i < c.limit; ++i)
            ASSERT_TRUE(c.add(objects)) << c.kind << " " << i;
        EXPECT_EQ(boxes.Count(), 0) << c.kind;
        const int count = objects.GetObjectCount();

        // This is addition number limit + 1, for example the 101st button or the 11th list box. It
        // must fail, leave the object count alone, show one box and send the limit command to the
        // window.
        EXPECT_FALSE(c.add(objects)) << c.kind;
        EXPECT_EQ(objects.GetObjectCount(), count) << c.kind << ": a refused object leaves nothing behind";
        ASSERT_EQ(boxes.Count(), 1) << c.kind;
        EXPECT_EQ(boxes.Last().text, CString(c.message)) << c.kind;
        EXPECT_EQ(window.messages.back().message, WM_COMMAND);
        EXPECT_EQ(window.messages.back().wParam, ID_OBJECT_LIMIT);

        // Outside edit mode the limit still holds, but silently: the box count stays at the 1
        // reached above.
        objects.m_bEditMode = false;
        EXPECT_FALSE(c.add(objects)) << c.kind;
        EXPECT_EQ(boxes.Count(), 1) << c.kind << ": a running page shows no limit";
    }
}

TEST_F(ObjManagerTest, APressSelectsByKindOrderWhileHitTestTakesTheTopmost)
{
    // The static text lies above the button in the array, but a press prefers buttons.
    m_objects.CreateButton(ButtonAt(10, 10, 110, 40));
    CUIStatic* text = m_objects.CreateStatic(StaticAt(50, 20, 200, 60));
    // The point (60,30) lies inside both rectangles, the button's (10,10,110,40) and the static
    // text's (50,20,200,60), so the two lookups can disagree: HitTest gives index 1, the press
    // selects index 0.
    const POINT overlap{60, 30};
    EXPECT_EQ(m_objects.HitTest(overlap), 1);

    m_objects.OnLButtonDown(MK_LBUTTON, overlap.x, overlap.y);
    EXPECT_EQ(m_objects.m_nSelected, 0);
    EXPECT_EQ(m_objects.GetSelectedObject(), m_objects.GetObject(0));
    m_objects.OnLButtonUp(0, overlap.x, overlap.y);

    // At x = 150 the point is past the button's right edge of 110, so only the static text can be
    // chosen. Selecting it must also clear the button's flag.
    m_objects.OnLButtonDown(MK_LBUTTON, 150, 50);
    EXPECT_EQ(m_objects.GetSelectedObject(), text);
    EXPECT_FALSE(m_objects.GetObject(0)->m_bSelected);
    m_objects.OnLButtonUp(0, 150, 50);

    // A press on free space drops the selection; -1 as index and a null object both stand for
    // nothing selected.
    m_objects.OnLButtonDown(MK_LBUTTON, 500, 400);
    EXPECT_EQ(m_objects.m_nSelected, -1);
    EXPECT_EQ(m_objects.GetSelectedObject(), nullptr);
    EXPECT_EQ(m_objects.HitTest(POINT{500, 400}), -1);
}

TEST_F(ObjManagerTest, SelectingByIdWorksOnlyInEditMode)
{
    m_objects.CreateButton(ButtonAt(10, 10, 110, 40));
    CUIStatic* text = m_objects.CreateStatic(StaticAt(10, 100, 200, 140));

    // The same call is made twice with only the mode changed, so the mode alone explains the
    // different result.
    m_objects.m_bEditMode = false;
    m_objects.SelectObjectById(text->m_nID, MK_LBUTTON, 20, 110);
    EXPECT_FALSE(text->m_bSelected);

    m_objects.m_bEditMode = true;
    m_objects.SelectObjectById(text->m_nID, MK_LBUTTON, 20, 110);
    EXPECT_TRUE(text->m_bSelected);
    EXPECT_FALSE(text->m_bEnabled);
}

// The lock blocks moving, not selecting. The mouse travels 60 to the right and 70 down with the
// button held, and the rectangle must not change.
TEST_F(ObjManagerTest, ALockedSelectedObjectIsNotDragged)
{
    CUIStatic* text = m_objects.CreateStatic(StaticAt(10, 10, 110, 40));
    text->m_bPosLock = true;
    m_objects.OnLButtonDown(MK_LBUTTON, 20, 20);
    ASSERT_TRUE(text->m_bSelected);
    m_objects.OnMouseMove(MK_LBUTTON, 80, 90);
    m_objects.OnLButtonUp(0, 80, 90);
    EXPECT_EQ(text->m_rect, CRect(10, 10, 110, 40));
}

TEST_F(ObjManagerTest, AligningFillsRowsWithinThePageWidth)
{
    m_objects.m_rectBounds = CRect(0, 0, 400, 435);
    for (int i = 0; i < 5; ++i)
        m_objects.CreateButton(ButtonAt(300, 300, 340, 320));
    m_objects.CreateStatic(StaticAt(0, 0, 20, 20));

    // The arguments are start (10,10), size 100 by 30, and gaps of 10 across and 5 down. Columns
    // therefore start at 10, 120 and 230; a fourth would end at 440, past the width of 400, so the
    // row wraps to top 10 + 30 + 5 = 45.
    m_objects.AlignButtonsHorizontally(10, 10, 100, 30, 10, 5);
    const CRect expected[] = {
        {10, 10, 110, 40}, {120, 10, 220, 40}, {230, 10, 330, 40}, {10, 45, 110, 75}, {120, 45, 220, 75}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_objects.GetObject(i)->m_rect, expected[i]) << i;
    // Only buttons are arranged; the static text shares the array but keeps its rectangle.
    EXPECT_EQ(m_objects.GetObject(5)->m_rect, CRect(0, 0, 20, 20));

    // With a height of 100 a column holds two buttons, with tops at 10 and 45. A third would end
    // at 80 + 30 = 110, so it moves to the next column at left 120.
    m_objects.m_rectBounds = CRect(0, 0, 620, 100);
    m_objects.AlignButtonsVertically(10, 10, 100, 30, 10, 5);
    EXPECT_EQ(m_objects.GetObject(1)->m_rect, CRect(10, 45, 110, 75));
    EXPECT_EQ(m_objects.GetObject(2)->m_rect, CRect(120, 10, 220, 40)) << "the third starts the next column";
}

// Starts each test in tab order mode with the array A, static text, B, C. The static text sits
// between the buttons on purpose, to show that reordering steps over it.
class TabOrderTest : public ObjManagerTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, because it prepares the manager that the buttons are
        // created in.
        ObjManagerTest::SetUp();
        a = m_objects.CreateButton(ButtonAt(10, 10, 110, 40, u"A"));
        m_objects.CreateStatic(StaticAt(300, 300, 400, 320));
        b = m_objects.CreateButton(ButtonAt(10, 60, 110, 90, u"B"));
        c = m_objects.CreateButton(ButtonAt(10, 110, 110, 140, u"C"));
        m_objects.ShowTabNumbers(true);
        // Places count from 0 here, while the number stored in a clicked button starts at 1.
        m_objects.m_nNextTabPlace = 0;
        m_objects.m_bTabOrderMode = true;
    }
    // Sends only the press, without a release. The centres of the three buttons do not overlap
    // another object, so each press can only mean that button.
    void Click(const CUIButton* button)
    {
        const CPoint centre = button->m_rect.CenterPoint();
        m_objects.OnLButtonDown(MK_LBUTTON, centre.x, centre.y);
    }
    std::vector<CUIBasisObj*> Order() const
    {
        std::vector<CUIBasisObj*> order;
        for (int i = 0; i < m_objects.GetObjectCount(); ++i)
            order.push_back(m_objects.GetObject(i));
        return order;
    }

    // Pointers to objects created by the manager; the fixture does not free them. A pointer must
    // not be used after its object went through DeleteObject, as happens to b in one test.
    CUIButton* a = nullptr;
    CUIButton* b = nullptr;
    CUIButton* c = nullptr;
};

TEST_F(TabOrderTest, ClickedButtonsComeFirstAndAClickOnFreeSpaceEndsTheMode)
{
    Click(c);
    Click(a);
    EXPECT_TRUE(m_objects.m_bTabOrderMode);
    EXPECT_EQ(c->m_nTabNumber, 1);
    EXPECT_EQ(a->m_nTabNumber, 2);
    // B was never clicked, so it follows the clicked buttons. The button places 0, 2 and 3 are
    // filled with C, A, B.
    m_objects.OnLButtonDown(MK_LBUTTON, 500, 200);
    EXPECT_FALSE(m_objects.m_bTabOrderMode);
    // The buttons keep their array places as a group; the static text stays where it was.
    const std::vector<CUIBasisObj*> expected{c, m_objects.GetObject(1), a, b};
    EXPECT_EQ(Order(), expected);
    EXPECT_TRUE(IsStaticType(m_objects.GetObject(1)->GetTypeName()));
    EXPECT_FALSE(c->m_bShowTabNumber);
}

TEST_F(TabOrderTest, ClickingTheLastUnplacedButtonEndsTheMode)
{
    Click(b);
    Click(c);
    // The third click leaves no button unplaced, so the mode ends without a press on free space.
    Click(a);
    EXPECT_FALSE(m_objects.m_bTabOrderMode);
    EXPECT_EQ(Order()[0], b);
    EXPECT_EQ(Order()[2], c);
    EXPECT_EQ(Order()[3], a);
}

// Repeated clicks, a deletion and a new button must neither duplicate an entry, keep the deleted
// one nor lose the new one. C and A were clicked and come first; D was not and follows.
TEST_F(TabOrderTest, TheOrderStaysAPermutationOfThePageButtons)
{
    Click(c);
    Click(c); // placed already: keeps its place
    Click(a);
    Click(a);
    m_objects.DeleteObject(b);                                                // removed while the mode is on
    CUIButton* d = m_objects.CreateButton(ButtonAt(10, 200, 110, 230, u"D")); // added while it is on
    m_objects.OnLButtonDown(MK_LBUTTON, 500, 200);
    std::vector<CUIBasisObj*> buttons;
    for (CUIBasisObj* object : Order())
        if (object->IsButton())
            buttons.push_back(object);
    const std::vector<CUIBasisObj*> expected{c, a, d};
    EXPECT_EQ(buttons, expected);
}

TEST_F(ObjManagerTest, PasteGoesToTheBottomLeftCornerAndIsSelected)
{
    m_objects.CreateStatic(StaticAt(10, 10, 110, 40));
    m_objects.PasteObject(StaticAt(200, 100, 280, 130), true);
    ASSERT_EQ(m_objects.GetObjectCount(), 2);
    const CUIBasisObj* pasted = m_objects.GetObject(1);
    // The size of 80 by 30 is kept and the place in the record is ignored: with the page bottom at
    // 435 the top becomes 435 - 30 = 405.
    EXPECT_EQ(pasted->m_rect, CRect(0, 405, 80, 435));
    EXPECT_TRUE(pasted->m_bSelected);
    EXPECT_FALSE(m_objects.GetObject(0)->m_bSelected);

    // A popup button record without its items is refused whole.
    CString popup = ButtonAt(0, 0, 80, 20);
    AddRecordString(popup, "OPTION", "POPUPMENU");
    m_objects.PasteObject(popup, true);
    EXPECT_EQ(m_objects.GetObjectCount(), 2);
    // Looking at the counter as well as the array shows that no half-made button remains counted.
    EXPECT_EQ(m_objects.m_nButtonCount, 0);
    // An unknown OBJECT value adds nothing.
    m_objects.PasteObject(Rec(u"OBJECT=NOTHING|"), true);
    EXPECT_EQ(m_objects.GetObjectCount(), 2);
}

TEST_F(ObjManagerTest, DeletedObjectsComeBackFromTheirFullRecord)
{
    CUIListbox* list = m_objects.CreateListboxButton(Rec(u"POSITION=(100,50,300,250)|FOLDER=/tmp|FILETYPE=*.pdf|"),
                                                     ButtonAt(0, 0, 1, 1, u"Documents"));
    CString items = Rec(u"ITEMS=TEXT=One|FUNC=EXIT|\nTEXT=Two|FUNC=OPENDOC|DOC_FILE=b.pdf|\n");
    CUIButton* popup = m_objects.CreatePopupMenuButton(ButtonAt(400, 10, 500, 40, u"Menu"), items);
    CUIGroupBox* group = m_objects.CreateGroupBox(Rec(u"POSITION=(10,300,200,400)|TEXT=Group|OBJECT=GROUPBOX|"));
    ASSERT_TRUE(list && popup && group);
    const CUIBasisObj* listButton = m_objects.GetObject(0);
    // The list box ends at 250, so the button's top is 260; the top of 0 in its own record is not
    // used.
    EXPECT_EQ(listButton->m_rect.top, 260) << "the button stands 10 below its list box";

    // Records and comparison parts are taken before the deletion, since the objects cannot be read
    // afterwards.
    std::vector<CString> records;
    std::vector<CString> parts;
    for (int i = 0; i < m_objects.GetObjectCount(); ++i) {
        records.push_back(FullRecord(m_objects.GetObject(i)));
        parts.push_back(RestoredPart(m_objects.GetObject(i)));
    }
    // Index 0 is deleted each time because the remaining objects move up. The loop relies on every
    // deletion lowering the count.
    while (m_objects.GetObjectCount() > 0)
        m_objects.DeleteObject(m_objects.GetObject(0));
    EXPECT_EQ(m_objects.m_nButtonCount, 0);
    EXPECT_EQ(m_objects.m_nListboxCount, 0);
    EXPECT_EQ(m_objects.m_nPopupMenuCount, 0);
    EXPECT_EQ(m_objects.m_nItemCount, 0);

    // Pasting in the saved order makes index i match parts[i] again. Three records suffice for the
    // list box, popup menu and group box, since an attachment travels inside its button's record.
    for (const CString& record : records)
        m_objects.PasteObject(record, false);
    ASSERT_EQ(m_objects.GetObjectCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(RestoredPart(m_objects.GetObject(i)), parts[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(m_objects.m_nListboxCount, 1);
    EXPECT_EQ(m_objects.m_nPopupMenuCount, 1);
    // The manager hands out the first free id, so getting 4911 proves that 4910 is in use.
    EXPECT_EQ(m_objects.m_IDManager.GetListboxId(), 4911) << "the restored list box took 4910 again";
}

TEST_F(ObjManagerTest, PastingATooltipUpdatesTheDisabledAreaInPlace)
{
    CUITooltip* area = m_objects.CreateTooltip(CString());
    ASSERT_TRUE(area);
    const CRect place = area->m_rect;
    // The paste changes the existing area instead of adding a second one: the text is taken over,
    // the POSITION in the record is not.
    m_objects.PasteObject(Rec(u"OBJECT=TOOLTIP|TEXT=Help|POSITION=(300,300,400,350)|TOOLTIPEN=0|"), true);
    EXPECT_EQ(m_objects.GetObjectCount(), 1);
    EXPECT_EQ(area->m_strOwnText, CString("Help"));
    EXPECT_EQ(area->m_rect, place);

    area->m_bTooltipEnabled = true;
    m_objects.PasteObject(Rec(u"OBJECT=TOOLTIP|TEXT=Other|TOOLTIPEN=1|"), true);
    EXPECT_EQ(area->m_strOwnText, CString("Help")) << "an enabled area refuses the paste";
    EXPECT_EQ(m_objects.FindTooltip(), area);
}

TEST_F(ObjManagerTest, TheObjectListHoldsEveryRecordWithItsId)
{
    m_objects.CreateButton(ButtonAt(10, 10, 110, 40));
    m_objects.CreateTextViewer(Rec(u"POSITION=(10,100,200,250)|OBJECT=TEXTVIEWER|"));
    const CString text = m_objects.GetObjectListText();
    CString rest = text;
    std::vector<CString> records;
    // Each record ends with a tab, the last one included. Every round cuts off the text before the
    // next tab, so an empty rest afterwards proves that the final record was closed too.
    for (int tab = rest.Find(u'\t'); tab >= 0; tab = rest.Find(u'\t')) {
        records.push_back(rest.Left(tab));
        rest = rest.Mid(tab + 1);
    }
    EXPECT_TRUE(rest.IsEmpty());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(GetRecordInt(records[0], "CTRLID", 0), 5000);
    EXPECT_EQ(GetRecordInt(records[1], "CTRLID", 0), 5100);
    EXPECT_EQ(GetRecordString(records[1], "OBJECT", CString()), CString("TEXTVIEWER"));
}

TEST_F(ObjManagerTest, ResetForgetsThePageButKeepsFolderAndLimitCommand)
{
    m_objects.m_strProjectFolder = "/p";
    m_objects.CreateTextViewer(Rec(u"POSITION=(10,100,200,250)|OBJECT=TEXTVIEWER|"));
    // Access settings are filled in first so that the checks after Reset can see them being
    // cleared.
    m_objects.m_AccessControl.m_bPasswordEnabled = true;
    m_objects.m_AccessControl.m_strPassword = "08-0000000800-1234567890";
    m_objects.Reset();
    EXPECT_EQ(m_objects.GetObjectCount(), 0);
    EXPECT_EQ(m_objects.m_nTextAreaCount, 0);
    EXPECT_FALSE(m_objects.m_AccessControl.m_bPasswordEnabled);
    EXPECT_TRUE(m_objects.m_AccessControl.m_strPassword.IsEmpty());
    // Reset also drops the window pointer, so a manager used again afterwards has no window until
    // one is set.
    EXPECT_EQ(m_objects.m_pWnd, nullptr);
    EXPECT_EQ(m_objects.m_strProjectFolder, CString("/p"));
    EXPECT_EQ(m_objects.m_nLimitCommandId, ID_OBJECT_LIMIT);
}

TEST_F(ObjManagerTest, ApplyingAButtonStyleKeepsPlacesAndTexts)
{
    CUIButton* one = m_objects.CreateButton(ButtonAt(10, 10, 110, 40, u"One"));
    CUIButton* two = m_objects.CreateButton(ButtonAt(200, 10, 300, 40, u"Two"));
    // The style's rectangle supplies only a size, 150 by 50. Each button keeps its left top
    // corner, so the one at (200,10) ends at (350,60).
    m_objects.ApplyButtonStyle(Rec(u"TYPE=COLORGRADIENT|POSITION=(0,0,150,50)|BKCOLOR=(10,20,30)|OBJECT=BUTTON|"));
    EXPECT_EQ(one->m_rect, CRect(10, 10, 160, 60));
    EXPECT_EQ(two->m_rect, CRect(200, 10, 350, 60));
    EXPECT_EQ(two->m_strText, CString("Two"));
    EXPECT_EQ(one->GetButtonType(), CString("COLORGRADIENT"));
    EXPECT_EQ(GetRecordString(m_objects.m_strLastButtonRecord, "TYPE", CString()), CString("COLORGRADIENT"));
    // A negative result means the key is absent: the remembered style holds the look but no
    // button's text.
    EXPECT_LT(m_objects.m_strLastButtonRecord.Find(CString("LINKTEXT=")), 0);
}

} // namespace
