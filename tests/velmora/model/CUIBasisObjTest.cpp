/*
 * Checks how the base page object keeps its type, reads and writes its record, and answers the
 * mouse in the page editor. The record tests call ReadRecord, UpdateText and WriteRecord directly
 * on strings. The mouse tests share a fixture whose fake window notes repainted areas, updates,
 * capture and cursor, so results can be read without a screen. There a press must select the
 * object before its frame can take a drag, and the object's rectangle changes when the button is
 * released. The last tests draw on an image and look at single pixels and at the state of the
 * context.
 */
#include "velmora/model/CUIBasisObj.h"

#include "FakePageWindow.h"

#include "RecordLiteral.h"

#include "foundation/Record.h"
#include "platform/ui/CImageDC.h"
#include "platform/ui/WinMessages.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(CUIBasisObjTest, ConstructionDefaults)
{
    // An object on which Create was not called already counts as an enabled STATIC, while its
    // window and grid pointers are null and both rectangles are empty.
    const CUIBasisObj obj;
    EXPECT_EQ(obj.GetTypeName(), CString("STATIC"));
    // The list closes with a comma after the last name too, so code that splits it meets an empty
    // piece at the end.
    EXPECT_EQ(obj.GetTypeList().GetNameList(), CString("STATIC,BUTTON,IMAGE,LISTBOX,GROUPBOX,TEXTVIEWER,TOOLTIP,"));
    EXPECT_TRUE(obj.m_rect.IsRectNull());
    EXPECT_TRUE(obj.m_rectBounds.IsRectNull());
    EXPECT_EQ(obj.m_pWnd, nullptr);
    EXPECT_EQ(obj.m_nID, 0);
    EXPECT_TRUE(obj.m_strText.IsEmpty());
    EXPECT_FALSE(obj.m_bSelected);
    EXPECT_FALSE(obj.m_bEditMode);
    EXPECT_TRUE(obj.m_bEnabled);
    EXPECT_TRUE(obj.m_strOption.IsEmpty());
    EXPECT_FALSE(obj.m_bPosLock);
    EXPECT_EQ(obj.m_dwStyle, 0u);
    EXPECT_FALSE(obj.m_SelectFrame.m_bVisible);
    EXPECT_EQ(obj.m_pGrid, nullptr);
    EXPECT_TRUE(obj.IsKindOf(RUNTIME_CLASS(CUIBasisObj)));
    EXPECT_STREQ(obj.GetRuntimeClass()->m_lpszClassName, "CUIBasisObj");
}

// Every object knows its kind from its type name: the names of the list, and any other name.
TEST(CUIBasisObjTest, TheKindFollowsTheTypeName)
{
    // The comparison takes the whole name and its case: "button" and "BUTTON " with a trailing
    // blank both fall to Other, as does the empty name.
    const std::pair<const char*, ObjectKind> kinds[] = {
        {"STATIC", ObjectKind::Static},   {"BUTTON", ObjectKind::Button},     {"IMAGE", ObjectKind::Image},
        {"LISTBOX", ObjectKind::Listbox}, {"GROUPBOX", ObjectKind::GroupBox}, {"TEXTVIEWER", ObjectKind::TextViewer},
        {"TOOLTIP", ObjectKind::Tooltip}, {"button", ObjectKind::Other},      {"BUTTON ", ObjectKind::Other},
        {"", ObjectKind::Other},
    };
    EXPECT_EQ(CUIBasisObj().GetKind(), ObjectKind::Static);
    for (const auto& [name, kind] : kinds) {
        EXPECT_EQ(KindOfType(CString(name)), kind) << name;
        // The object must be new for each name, because a second Create would leave the first type
        // in place.
        CUIBasisObj obj;
        FakePageWindow window;
        obj.Create(CString(name), CRect(0, 0, 100, 100), &window, 1, CRect(0, 0, 10, 10));
        EXPECT_EQ(obj.GetKind(), kind) << name;
        EXPECT_EQ(obj.IsButton(), IsButtonType(obj.GetTypeName())) << name;
        EXPECT_EQ(obj.IsImage(), IsImageType(obj.GetTypeName())) << name;
        EXPECT_EQ(obj.IsGroupBox(), IsGroupBoxType(obj.GetTypeName())) << name;
        EXPECT_EQ(obj.IsTextViewer(), IsTextViewerType(obj.GetTypeName())) << name;
        EXPECT_EQ(obj.IsTooltip(), IsTooltipType(obj.GetTypeName())) << name;
    }
}

// One record and the three values that ReadRecord must leave in the object.
struct ReadCase {
    const char* what;
    const char16_t* record;
    const char16_t* text;
    const char16_t* option;
    bool posLock;
};

// A missing key and an empty value give the same result here: empty text, empty option, lock off.
// The lock is read as a number, so 7 locks, " 2x" counts as 2 and locks, and "yes" has no digits
// and does not. A key counts at the start of an entry, which is why ALTTEXT is not taken for TEXT.
TEST(CUIBasisObjTest, ReadRecordTakesTextOptionAndPositionLock)
{
    const ReadCase cases[] = {
        {"all present", u"TEXT=Hello|OPTION=URLLINK|POSLOCK=1|", u"Hello", u"URLLINK", true},
        {"empty record", u"", u"", u"", false},
        {"present but empty", u"TEXT=|OPTION=|POSLOCK=|", u"", u"", false},
        {"line breaks", u"TEXT=One<BR>Two<BR><BR>Three|", u"One\r\nTwo\r\n\r\nThree", u"", false},
        {"any non-zero number locks", u"POSLOCK=7|", u"", u"", true},
        {"a lock without digits is off", u"POSLOCK=yes|", u"", u"", false},
        {"leading digits count", u"POSLOCK= 2x|", u"", u"", true},
        {"OBJECT is not read back", u"OBJECT=BUTTON|TEXT=x|", u"x", u"", false},
        {"a longer key ending in TEXT is another key", u"ALTTEXT=a|TEXT=b|", u"b", u"", false},
        {"keys inside a text are text", u"TEXT=Go POSLOCK=1 OPTION=X|", u"Go POSLOCK=1 OPTION=X", u"", false},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        CUIBasisObj obj;
        obj.m_bPosLock = true; // every read sets it
        obj.ReadRecord(Rec(c.record));
        EXPECT_EQ(obj.m_strText, CString(c.text));
        EXPECT_EQ(obj.m_strOption, CString(c.option));
        EXPECT_EQ(obj.m_bPosLock, c.posLock);
        EXPECT_EQ(obj.GetTypeName(), CString("STATIC"));
    }
}

// Unlike ReadRecord, UpdateText tells a missing TEXT from an empty one: without the key the text
// becomes a dash, with an empty value it becomes empty.
TEST(CUIBasisObjTest, UpdateTextDefaultsToADash)
{
    CUIBasisObj obj;
    obj.UpdateText(Rec(u"OPTION=x|"));
    EXPECT_EQ(obj.m_strText, CString("-"));
    obj.UpdateText(Rec(u"TEXT=|"));
    EXPECT_TRUE(obj.m_strText.IsEmpty()) << "a present but empty TEXT is the empty text";
    obj.UpdateText(Rec(u"TEXT=a<BR>b|"));
    EXPECT_EQ(obj.m_strText, CString("a\r\nb"));
    EXPECT_TRUE(obj.m_strOption.IsEmpty()) << "only the text is taken";
}

TEST(CUIBasisObjTest, WriteRecordAppendsTheBaseEntries)
{
    CUIBasisObj obj;
    obj.Create("IMAGE", CRect(), nullptr, 5100, CRect());
    // The line breaks at both ends do not reach the record, while the one in the middle is written
    // as <BR>. The text read back is therefore shorter than the one set here.
    obj.SetText(u"\r\nFirst\r\nSecond\r\n");
    obj.m_strOption = "LISTBOX";
    obj.m_bPosLock = true;
    // The record already holds an entry. WriteRecord must add behind it and leave it whole, so
    // that a caller can put its own entries first.
    CString record = Rec(u"POSITION=(1,2,3,4)|");
    obj.WriteRecord(record);
    EXPECT_EQ(record, Rec(u"POSITION=(1,2,3,4)|TEXT=First<BR>Second|OBJECT=IMAGE|OPTION=LISTBOX|POSLOCK=1|"));

    CUIBasisObj read;
    read.ReadRecord(record);
    EXPECT_EQ(read.m_strText, CString("First\r\nSecond"));
    EXPECT_EQ(read.m_strOption, CString("LISTBOX"));
    EXPECT_TRUE(read.m_bPosLock);
}

TEST(CUIBasisObjTest, TypedSeparatorsAreRemovedSoTheRecordReloadsWhole)
{
    CUIBasisObj obj;
    // Both separators are taken out and nothing is put in their place, so the blanks on either
    // side of the first one meet and leave two blanks after Price.
    obj.SetText(u"Price \u00B6 5\u00A6 now");
    EXPECT_EQ(obj.m_strText, CString("Price  5 now"));
    obj.m_strOption = "X";
    CString record;
    obj.WriteRecord(record);

    // The page file stores the record entry by entry; every entry must still be whole.
    CString rest = record, key, value;
    std::vector<CString> keys;
    // Each call takes one entry off the front of rest. A separator left in the text would cut the
    // entry and show up as a wrong key or as a remainder in rest.
    while (TakeRecordEntry(rest, key, value))
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<CString>{"TEXT", "OBJECT", "OPTION", "POSLOCK"}));
    EXPECT_TRUE(rest.IsEmpty());

    CUIBasisObj read;
    read.ReadRecord(record);
    EXPECT_EQ(read.m_strText, CString("Price  5 now"));
    EXPECT_EQ(read.m_strOption, CString("X"));

    // Reading strips the separator as well, so a record that did not pass through SetText gives a
    // text that can be written again.
    read.ReadRecord(Rec(u"TEXT=a\u00A6b|"));
    EXPECT_EQ(read.m_strText, CString("ab"));
}

// The tests compare the full name: neither another case nor a longer name such as BUTTONS passes.
TEST(CUIBasisObjTest, TypeTestsAreExact)
{
    EXPECT_TRUE(IsButtonType("BUTTON"));
    EXPECT_FALSE(IsButtonType("Button"));
    EXPECT_FALSE(IsButtonType("BUTTONS"));
    EXPECT_TRUE(IsStaticType("STATIC"));
    EXPECT_TRUE(IsImageType("IMAGE"));
    EXPECT_TRUE(IsGroupBoxType("GROUPBOX"));
    EXPECT_TRUE(IsTooltipType("TOOLTIP"));
    EXPECT_TRUE(IsTextViewerType("TEXTVIEWER"));
    EXPECT_FALSE(IsTextViewerType(""));

    CUIBasisObj obj;
    obj.Create("TOOLTIP", CRect(), nullptr, 1, CRect());
    EXPECT_TRUE(obj.IsTooltip());
    EXPECT_FALSE(obj.IsButton());
    EXPECT_FALSE(obj.IsImage());
    EXPECT_FALSE(obj.IsGroupBox());
    EXPECT_FALSE(obj.IsTextViewer());
}

// The option is searched for the word at any position, so XLISTBOXY counts as a list box. Case
// still matters, and one option can name both attachments.
TEST(CUIBasisObjTest, AttachmentsAreFoundAnywhereInTheOption)
{
    CUIBasisObj obj;
    obj.m_strOption = "XLISTBOXY";
    EXPECT_TRUE(obj.HasListbox());
    EXPECT_FALSE(obj.HasPopupMenu());
    obj.m_strOption = "listbox,POPUPMENU";
    EXPECT_FALSE(obj.HasListbox());
    EXPECT_TRUE(obj.HasPopupMenu());
}

// The state is held twice, in m_bEnabled and as a bit in m_dwStyle, and Enable must change both
// together.
TEST(CUIBasisObjTest, EnableSetsTheDisabledFlag)
{
    CUIBasisObj obj;
    obj.Enable(false);
    EXPECT_FALSE(obj.m_bEnabled);
    EXPECT_EQ(obj.m_dwStyle, UIOBJ_STYLE_DISABLED);
    obj.Enable(true);
    EXPECT_TRUE(obj.m_bEnabled);
    EXPECT_EQ(obj.m_dwStyle, 0u);
}

// An object (100, 100, 200, 150) on a page 640 x 480, in edit mode.
class CUIBasisObjMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        obj.Create("STATIC", CRect(0, 0, 640, 480), &window, 5100, CRect(100, 100, 200, 150));
        obj.m_bEditMode = true;
    }
    void Press(int x, int y) { obj.OnLButtonDown(MK_LBUTTON, x, y); }
    void Drag(int x, int y) { obj.OnMouseMove(MK_LBUTTON, x, y); }
    void Release(int x, int y) { obj.OnLButtonUp(0, x, y); }

    // Stands before the object, which keeps its address in m_pWnd. Members are destroyed in
    // reverse order, so the window outlives the object.
    FakePageWindow window;
    CUIBasisObj obj;
};

// The first Create wins: type, window, number and both rectangles keep their values, whatever a
// later call passes.
TEST_F(CUIBasisObjMouseTest, SecondCreateChangesNothing)
{
    FakePageWindow other;
    obj.Create("BUTTON", CRect(), &other, 7, CRect(1, 1, 2, 2));
    EXPECT_EQ(obj.GetTypeName(), CString("STATIC"));
    EXPECT_EQ(obj.m_pWnd, &window);
    EXPECT_EQ(obj.m_nID, 5100);
    EXPECT_EQ(obj.m_rect, CRect(100, 100, 200, 150));
    EXPECT_EQ(obj.m_rectBounds, CRect(0, 0, 640, 480));
}

TEST_F(CUIBasisObjMouseTest, SelectSetsUpTheFrameAndRepaintsOnChangeOnly)
{
    obj.Select(true);
    EXPECT_TRUE(obj.m_bSelected);
    EXPECT_EQ(obj.m_dwStyle, UIOBJ_STYLE_SELECTED);
    EXPECT_TRUE(obj.m_SelectFrame.m_bVisible);
    // The frame lies 5 pixels outside the object on each side: 100 - 5 = 95 at the left and 200 +
    // 5 = 205 at the right.
    EXPECT_EQ(obj.m_SelectFrame.m_rectFrame, CRect(95, 95, 205, 155));
    EXPECT_EQ(obj.m_SelectFrame.m_rectBounds, CRect(0, 0, 640, 480));
    EXPECT_EQ(obj.m_SelectFrame.m_pWnd, &window);
    ASSERT_EQ(window.invalidated.size(), 1u);
    // The repainted area reaches 20 pixels beyond the object on each side, which takes in the
    // frame: 100 - 20 = 80 and 200 + 20 = 220.
    EXPECT_TRUE(window.WasInvalidated(CRect(80, 80, 220, 170), true));

    // The list is emptied so that a repaint caused by the repeated Select would be seen.
    window.Clear();
    obj.Select(true);
    EXPECT_TRUE(window.invalidated.empty());

    obj.Select(false);
    EXPECT_FALSE(obj.m_bSelected);
    EXPECT_EQ(obj.m_dwStyle, 0u);
    EXPECT_FALSE(obj.m_SelectFrame.m_bVisible);
    EXPECT_TRUE(obj.m_SelectFrame.m_rectFrame.IsRectNull());
    EXPECT_TRUE(window.WasInvalidated(CRect(80, 80, 220, 170), true));
}

// Both places need a repaint, the old one to remove the object and the new one to show it. Each
// area is the rectangle widened by 20, so (10, 10, 60, 40) gives (-10, -10, 80, 60); it is not cut
// at the page edge.
TEST_F(CUIBasisObjMouseTest, SetPositionAndMoveByRepaintOldAndNewArea)
{
    obj.SetPosition(10, 10, 60, 40, false);
    EXPECT_EQ(obj.m_rect, CRect(10, 10, 60, 40));
    EXPECT_TRUE(window.WasInvalidated(CRect(80, 80, 220, 170), true));
    EXPECT_TRUE(window.WasInvalidated(CRect(-10, -10, 80, 60), true));
    EXPECT_EQ(window.updates, 0);
    // The last argument asks for an immediate update on top of the invalidated areas.
    obj.SetPosition(10, 10, 60, 40, true);
    EXPECT_EQ(window.updates, 1);

    window.Clear();
    obj.MoveBy(5, -5);
    EXPECT_EQ(obj.m_rect, CRect(15, 5, 65, 35));
    EXPECT_TRUE(window.WasInvalidated(CRect(-10, -10, 80, 60), true));
    EXPECT_TRUE(window.WasInvalidated(CRect(-5, -15, 85, 55), true));
    EXPECT_EQ(window.updates, 1);
}

// With m_pWnd null, moving and the whole press, drag and release sequence leave the object as it
// was, even in edit mode and with the pointer inside it.
TEST(CUIBasisObjTest, WithoutAPageWindowNothingMovesOrSelects)
{
    CUIBasisObj obj;
    obj.m_rect = CRect(100, 100, 200, 150);
    obj.m_bEditMode = true;
    obj.SetPosition(0, 0, 10, 10, true);
    obj.MoveBy(5, 5);
    obj.OnLButtonDown(MK_LBUTTON, 150, 120);
    obj.OnMouseMove(MK_LBUTTON, 160, 130);
    obj.OnLButtonUp(0, 160, 130);
    EXPECT_EQ(obj.m_rect, CRect(100, 100, 200, 150));
    EXPECT_FALSE(obj.m_bSelected);
}

TEST_F(CUIBasisObjMouseTest, APressInsideSelectsAndOutsideDeselects)
{
    Press(150, 120);
    EXPECT_TRUE(obj.m_bSelected);
    Release(150, 120);
    EXPECT_EQ(obj.m_rect, CRect(100, 100, 200, 150)) << "a click without a drag keeps the place";

    Press(300, 300);
    EXPECT_FALSE(obj.m_bSelected);
    EXPECT_FALSE(obj.m_SelectFrame.m_bTracking);

    // On the frame margin of an unselected object: outside its rectangle, so nothing is selected.
    Press(150, 97);
    EXPECT_FALSE(obj.m_bSelected);
}

TEST_F(CUIBasisObjMouseTest, InRunModeTheMouseSelectsNothing)
{
    obj.m_bEditMode = false;
    Press(150, 120);
    Drag(170, 130);
    Release(170, 130);
    EXPECT_FALSE(obj.m_bSelected);
    EXPECT_EQ(obj.m_rect, CRect(100, 100, 200, 150));
    EXPECT_TRUE(window.invalidated.empty());
}

TEST_F(CUIBasisObjMouseTest, DraggingInsideMovesTheObject)
{
    Press(150, 120);
    Drag(170, 130);
    Drag(180, 140);
    EXPECT_EQ(obj.m_rect, CRect(100, 100, 200, 150)) << "the object follows only on release";
    Release(180, 140);
    // The shift is the way from the press to the release, 180 - 150 = 30 and 140 - 120 = 20. The
    // two drags in between do not add up.
    EXPECT_EQ(obj.m_rect, CRect(130, 120, 230, 170));
    EXPECT_FALSE(obj.m_SelectFrame.m_bTracking);
    EXPECT_FALSE(window.captured);
    EXPECT_TRUE(window.WasInvalidated(CRect(110, 100, 250, 190), true));
    EXPECT_GE(window.updates, 1);
    EXPECT_TRUE(obj.m_bSelected);
}

// A drag from one handle, with the rectangle the object must have afterwards. The handle lies on
// the frame, so the edge moves by the pointer's way and does not jump to the pointer.
struct ResizeCase {
    const char* what;
    CPoint handle; // on the handle of the selected object's frame (95, 95, 205, 155)
    CPoint to;
    CRect result;
};

TEST_F(CUIBasisObjMouseTest, ResizingByEachHandle)
{
    // For the top handle the pointer goes from 95 to 60, so the edge goes from 100 to 65. At the
    // right, 205 to 116 is 89 less and gives 111, a width of 11. Going to 100 would put the right
    // edge at 95, left of the left edge, and the size stays unchanged. A pointer outside the page
    // is ignored in the same way; the edge is not pulled to the border.
    const ResizeCase cases[] = {
        {"top", {150, 95}, {150, 60}, {100, 65, 200, 150}},
        {"bottom", {150, 155}, {150, 255}, {100, 100, 200, 250}},
        {"left", {95, 125}, {45, 125}, {50, 100, 200, 150}},
        {"right", {205, 125}, {305, 125}, {100, 100, 300, 150}},
        {"right down to the minimum", {205, 125}, {100, 125}, {100, 100, 200, 150}},
        {"right to the smallest width", {205, 125}, {116, 125}, {100, 100, 111, 150}},
        {"top to the smallest height", {150, 95}, {150, 135}, {100, 140, 200, 150}},
        {"top not across the page top", {150, 95}, {150, -20}, {100, 100, 200, 150}},
        {"right not across the page edge", {205, 125}, {700, 125}, {100, 100, 200, 150}},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // From the second round on, Create does nothing because the object already exists. The
        // rectangle and the selection are therefore put back by hand below.
        SetUp();
        obj.m_rect = CRect(100, 100, 200, 150);
        obj.Select(false);
        // A press on a handle lies outside the object and would select nothing, so the object has
        // to be selected before the handle can be caught.
        Press(150, 120); // select
        Release(150, 120);
        Press(c.handle.x, c.handle.y);
        EXPECT_TRUE(obj.m_SelectFrame.IsDraggingEdge());
        Drag(c.to.x, c.to.y);
        Release(c.to.x, c.to.y);
        EXPECT_EQ(obj.m_rect, c.result);
    }
}

TEST_F(CUIBasisObjMouseTest, MovesFollowThePointerOnlyWithinThePage)
{
    // The step to 700 leaves the drag running. The next point inside the page counts from the
    // original press, 160 - 150 = 10.
    Press(150, 120);
    Drag(700, 120); // outside the page: ignored
    Drag(160, 120);
    Release(160, 120);
    EXPECT_EQ(obj.m_rect, CRect(110, 100, 210, 150));
}

TEST_F(CUIBasisObjMouseTest, TheMouseMoveReachesTheFrameOnlyWhileSelected)
{
    // The same point is tried twice with no button down. It lies near the top handle at (150, 95),
    // and the first time the object is not selected.
    obj.OnMouseMove(0, 150, 97);
    EXPECT_FALSE(window.captured);
    obj.Select(true);
    obj.OnMouseMove(0, 150, 97); // over the top handle
    EXPECT_TRUE(window.captured);
    EXPECT_EQ(window.cursor, IDC_SIZENS);
}

TEST_F(CUIBasisObjMouseTest, DrawsTheFrameOnlyWhenSelectedInEditMode)
{
    const auto drawn = [this] {
        // A new image for each call keeps a handle drawn earlier from being found again.
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        CImageDC dc(image);
        obj.Draw(&dc);
        return dc.GetPixel(150, 95) == RGB(0, 0, 196); // the top handle of the frame (95, 95, 205, 155)
    };
    EXPECT_FALSE(drawn());
    obj.Select(true);
    EXPECT_TRUE(drawn());
    obj.m_bEditMode = false;
    EXPECT_FALSE(drawn());
}

TEST_F(CUIBasisObjMouseTest, DrawingLeavesTheContextAsItWas)
{
    obj.Select(true);
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    CImageDC dc(image);
    dc.SetTextColor(RGB(1, 2, 3));
    obj.Draw(&dc);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    // SaveDC returns the depth of the saved states, so 1 means that this is the first one open. A
    // save left behind by Draw would give 2.
    EXPECT_EQ(dc.SaveDC(), 1) << "every save was restored";
}

} // namespace
