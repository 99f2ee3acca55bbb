// The page editor: what it paints where, how mouse points reach the page's objects, the default buttons
// of new pages and the window-level messages.
#include "PageEditorFixture.h"

#include "velmora/app/CVelmoraDoc.h"
#include "velmora/app/CVelmoraView.h"

#include "velmora/dialogs/CInstructionDlg.h"
#include "velmora/model/CLink.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/UIObjNotify.h"

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>

namespace {

using CVelmoraViewTest = zumo::test::PageEditorFixture;
using zumo::test::Text;

// Drives the page editor the way a user and the program would: a test sets up a page in the menu
// document, opens its window with Open, then sends mouse events, commands or notifications and
// reads back pixels, rectangles, flags and texts. The page and its object manager belong to the
// menu document, not to the window, so tests change them before opening, while the window stands
// and after it has closed. Opening has effects of its own, such as adding default buttons and
// marking the project changed. For that reason tests empty the manager or reset the changed flag
// when they need a known start.
TEST_F(CVelmoraViewTest, PaintsTheMarginTheNavyFrameAndTheBackgroundAroundThePage)
{
    StartPage().m_nWidth = 300;
    StartPage().m_nHeight = 200;
    StartPage().m_crBgColor = RGB(10, 120, 200);
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    // The scroll size is the page plus 30 pixels each way: 300 + 30 and 200 + 30.
    EXPECT_EQ(view->GetTotalSize(), CSize(330, 230));
    EXPECT_EQ(view->GetPageRect(), CRect(0, 0, 300, 200));
    // Opening put a default button on the page; it has to go, or it could cover the pixels sampled
    // below.
    view->GetObjManager()->DeleteAllObjects();

    const QImage shown = Client(view)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The image must reach beyond (399, 299), so that this sample and the last corner pixel both
    // exist and lie off the page.
    ASSERT_GE(shown.width(), 420);
    ASSERT_GE(shown.height(), 320);
    const QRgb background = qRgb(10, 120, 200), navy = qRgb(0, 0, 128), margin = qRgb(224, 224, 224);
    struct Pixel {
        int x, y;
        QRgb colour;
    } const pixels[] = {
        {0, 0, background},
        {299, 199, background},
        {150, 100, background}, // the page
        {300, 100, navy},
        {150, 200, navy},
        {300, 200, navy}, // the frame right and below
        {301, 100, margin},
        {150, 201, margin},
        {399, 299, margin}, // the margin, 100 pixels
        {shown.width() - 1, shown.height() - 1, margin},
    };
    // A 300 pixel wide page covers x 0 to 299, so x 300 is the one pixel wide frame and x 301 is
    // already margin; the same holds for y 199, 200 and 201.
    for (const Pixel& pixel : pixels)
        EXPECT_EQ(shown.pixel(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
}

// The order of the cases matters: the missing file comes after the one that loaded, so the second
// round also shows that a failed load drops the earlier picture instead of leaving it on screen.
TEST_F(CVelmoraViewTest, TheBackgroundPictureFillsThePageAndAMissingOneLeavesTheColour)
{
    StartPage().m_nWidth = 300;
    StartPage().m_nHeight = 200;
    StartPage().m_crBgColor = RGB(10, 120, 200);
    // The picture is only 40 by 30 in a single colour, much smaller than the 300 by 200 page, so
    // finding that colour in the far corner shows that it covers more than its own size.
    Write("project/RESOURCE/back.png", zumo::test::Encoded(zumo::test::Canvas(40, 30, qRgb(250, 120, 0)), "PNG"));
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    view->GetObjManager()->DeleteAllObjects();
    struct Case {
        const char16_t* file;
        bool loaded;
        QRgb colour;
    } const cases[] = {{u"%CURRENTDIR%\\RESOURCE\\back.png", true, qRgb(250, 120, 0)},
                       {u"%CURRENTDIR%\\RESOURCE\\missing.png", false, qRgb(10, 120, 200)}};
    for (const Case& c : cases) {
        StartPage().m_bBgImage = true;
        StartPage().m_strBgImageFile = CString(c.file);
        // The page's window settings changed: the view reads them again.
        view->OnUpdate(nullptr, 0, nullptr);
        EXPECT_EQ(view->IsPictureLoaded(), c.loaded);
        const QImage shown = Client(view)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.pixel(5, 5), c.colour);
        EXPECT_EQ(shown.pixel(295, 195), c.colour);
        // The frame pixel just right of the page stays navy, so the picture ends at the page's
        // edge.
        EXPECT_EQ(shown.pixel(300, 100), qRgb(0, 0, 128));
    }
}

// The file exists but no page of the menu document belongs to it. The window still opens, with a
// null page and a fixed scroll size, so code that uses GetPage must be ready for null.
TEST_F(CVelmoraViewTest, AnUnboundDocumentShowsAGreyAreaOfTheUnboundScrollSize)
{
    Write("project/RESOURCE/OTHER.MENU", "x");
    CVelmoraView* view = Open("OTHER.MENU");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPage(), nullptr);
    EXPECT_EQ(view->GetTotalSize(), CSize(840, 650));
    const QImage shown = Client(view)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(10, 10), qRgb(224, 224, 224));
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() / 2), qRgb(224, 224, 224));
}

// Mouse events arrive in window coordinates while objects are kept in document coordinates, so the
// view has to add the scroll position before the objects see the point.
TEST_F(CVelmoraViewTest, AScrolledViewHandsTheObjectsTheDocumentPoint)
{
    // The page is made far larger than the window so that there is room to scroll to (40, 30).
    StartPage().m_nWidth = 2400;
    StartPage().m_nHeight = 1800;
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    CObjManager& objects = *view->GetObjManager();
    CUIButton* atOrigin = AddButton(objects, CRect(0, 0, 30, 30));
    CUIButton* target = AddButton(objects, CRect(45, 35, 165, 65));
    ASSERT_TRUE(atOrigin && target);

    view->ScrollToPosition(CPoint(40, 30));
    ASSERT_EQ(view->GetScrollPosition(), CPoint(40, 30));
    // Window point (10, 10) plus scroll (40, 30) gives (50, 40), which is inside the target at
    // (45, 35, 165, 65). Without the offset the point would hit the button at the origin, so that
    // one serves as the counter-check.
    Mouse(view, QEvent::MouseButtonPress, 10, 10, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, 10, 10, Qt::NoButton);
    EXPECT_EQ(objects.GetSelectedObject(), target);
    EXPECT_FALSE(atOrigin->m_bSelected);
}

// Each case starts from a button at (100, 100, 220, 130), selects it with a click and then drags.
// The click has to come first: the handle drags start at x 225 and x 95, outside the button
// itself, and can only hit the handles of a selected object.
TEST_F(CVelmoraViewTest, DraggingMovesAndSizesTheSelectedButtonWithAndWithoutTheGrid)
{
    struct Case {
        bool grid;
        std::vector<CPoint> drag;
        CRect expected;
    } const cases[] = {
        // Moved from inside by (13, 12).
        {false, {{150, 115}, {155, 120}, {163, 127}}, CRect(113, 112, 233, 142)},
        {true, {{150, 115}, {155, 120}, {163, 127}}, CRect(110, 110, 230, 140)},
        // The right handle (at the frame's right edge, 5 pixels outside the button) pulled by 33.
        {false, {{225, 115}, {240, 115}, {258, 115}}, CRect(100, 100, 253, 130)},
        // The left handle pulled by 13: the grid moves the new left edge down to 80, keeping the size.
        {false, {{95, 115}, {90, 115}, {82, 115}}, CRect(87, 100, 220, 130)},
        {true, {{95, 115}, {90, 115}, {82, 115}}, CRect(80, 100, 213, 130)},
    };
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    CObjManager& objects = *view->GetObjManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " to " << c.drag.back().x);
        State().m_nUseGrid = c.grid ? 1 : 0;
        State().m_nGridSize = 10;
        // The grid values are written to the state first and the view is told afterwards, so that
        // the drag works with this case's settings.
        view->OnUpdate(nullptr, 0, nullptr);
        objects.DeleteAllObjects();
        CUIButton* button = AddButton(objects, CRect(100, 100, 220, 130));
        ASSERT_NE(button, nullptr);
        // Reset after the button is added, so that the changed flag checked at the end comes from
        // the mouse work and not from the setup.
        State().SetModified(false);

        Mouse(view, QEvent::MouseButtonPress, 150, 115, Qt::LeftButton);
        Mouse(view, QEvent::MouseButtonRelease, 150, 115, Qt::NoButton);
        ASSERT_EQ(objects.GetSelectedObject(), button);
        Drag(view, c.drag);

        EXPECT_EQ(Text(button->m_rect), Text(c.expected));
        // The position is held twice, in the rectangle and in the button's record, and a drag has
        // to bring both to the same values.
        EXPECT_EQ(Text(RecordPosition(*button)), Text(c.expected));
        EXPECT_TRUE(State().IsModified());
    }

    // The status bar names the pointer and the selected object; the pointer alone over empty space.
    Mouse(view, QEvent::MouseMove, 100, 115, Qt::NoButton);
    EXPECT_EQ(Frame().GetStatusBar().GetPaneText(1), CString(u"(x:100 y:115) (Objekt x:80 y:100 Breite:133 Höhe:30)"));
    // A click on empty space drops the selection, and with it the object part of the status text.
    Mouse(view, QEvent::MouseButtonPress, 400, 300, Qt::LeftButton);
    Mouse(view, QEvent::MouseButtonRelease, 400, 300, Qt::NoButton);
    Mouse(view, QEvent::MouseMove, 401, 302, Qt::NoButton);
    EXPECT_EQ(Frame().GetStatusBar().GetPaneText(1), CString(u"(x:401 y:302)"));
}

// Opening a page that holds no button adds one that leaves the menu, and this counts as a change
// to the project. A page with a button is opened as it is and stays unchanged.
TEST_F(CVelmoraViewTest, APageWithoutButtonsGetsTheExitButtonAtItsBottomRight)
{
    // Reset before opening, because the button is added during Open and the flag is checked after
    // it.
    State().SetModified(false);
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    const std::vector<CUIButton*> buttons = Buttons(*view->GetObjManager());
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(Text(buttons[0]->m_rect), Text(CRect(490, 400, 610, 430)));
    EXPECT_EQ(buttons[0]->m_Link.GetFunction(), LINK_EXIT);
    EXPECT_EQ(buttons[0]->m_Link.m_strLinkText, CString(u"Exit"));
    EXPECT_EQ(buttons[0]->m_Link.m_strTooltip, CString(u"Exit the menu"));
    EXPECT_EQ(buttons[0]->m_strText, CString(u"Exit"));
    EXPECT_TRUE(State().IsModified());

    // A page that holds a button gets none.
    view->GetParentFrame()->DestroyWindow();
    zumo::test::ProcessEvents(20);
    CMenuPage& page = StartPage();
    // The button is added while no window is attached to the manager, as the page is closed at
    // this point.
    page.m_ObjManager.m_pWnd = nullptr;
    AddButton(page.m_ObjManager, CRect(10, 10, 130, 40));
    State().SetModified(false);
    view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Buttons(*view->GetObjManager()).size(), 1u);
    EXPECT_FALSE(State().IsModified());
}

// A new page gets its navigation buttons when it is first opened. Back appears only if the caller
// is another page than the start page, since it would otherwise lead to the same file as Home.
TEST_F(CVelmoraViewTest, ANewSubmenuPageGetsExitHomeAndBackWhereTheCallingPageIsNotTheStartPage)
{
    // Exit is asked for at (10, H - 40, 130, H - 10) and kept inside the objects' bounds, which end 15
    // pixels above the page's bottom.
    struct Case {
        const char16_t* name;
        const char16_t* calling;
        std::vector<CRect> rects;
        std::vector<CString> files;
    } const cases[] = {
        {u"FROMSTART", u"START", {{10, 405, 130, 435}, {10, 370, 130, 400}}, {CString(), CString(u"START.MENU")}},
        {u"FROMSUB",
         u"OTHER",
         {{10, 405, 130, 435}, {10, 370, 130, 400}, {10, 330, 130, 360}},
         {CString(), CString(u"START.MENU"), CString(u"OTHER.MENU")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CString(c.name).toQString().toStdString());
        CMenuPage* page = State().m_menuDoc.AddSubmenu(m_root, CString(c.name), CString());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->m_bNewPage);
        // Both names must be set before the page opens, because the targets of Home and Back are
        // built from them at that moment.
        page->m_strMainPageName = CString(u"START");
        page->m_strCallingPageName = CString(c.calling);
        CVelmoraView* view = Open(CString(c.name) + ".MENU");
        ASSERT_NE(view, nullptr);
        // Opening uses up the new-page mark.
        EXPECT_FALSE(page->m_bNewPage);
        const std::vector<CUIButton*> buttons = Buttons(page->m_ObjManager);
        ASSERT_EQ(buttons.size(), c.rects.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(Text(buttons[i]->m_rect), Text(c.rects[i]));
            EXPECT_EQ(buttons[i]->m_Link.m_strDocFile, c.files[i]);
            // The order is fixed: Exit comes first and has no document file, and the buttons after
            // it are links to pages.
            EXPECT_EQ(buttons[i]->m_Link.GetFunction(), i == 0 ? LINK_EXIT : LINK_SUBMENU);
        }
    }
}

// Three conditions decide whether the dialog appears: how many objects the page holds, the profile
// switch and whether this view has shown it before. The refused attempts come first and must not
// use up the one showing.
TEST_F(CVelmoraViewTest, TheInstructionsShowOncePerViewOnAnAlmostEmptyPageUnlessSwitchedOff)
{
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    CObjManager& objects = *view->GetObjManager();
    // The switch is off here, so in the first block only the number of objects can hold the dialog
    // back.
    AfxGetApp()->WriteProfileInt(CString(u"SETTINGS"), CString(u"INSTRUCTIONS_DI"), 0);
    auto instructions = [](const zumo::DialogInterceptor& dialogs) {
        int count = 0;
        for (const zumo::DialogRecord& call : dialogs.Calls())
            count += call.dialogId == CInstructionDlg::IDD ? 1 : 0;
        return count;
    };
    {
        // Two objects: nothing.
        AddButton(objects, CRect(10, 10, 130, 40));
        zumo::DialogInterceptor dialogs;
        view->SendMessage(WM_COMMAND, ID_SHOW_INSTRUCTIONS);
        EXPECT_EQ(instructions(dialogs), 0);
    }
    objects.DeleteAllObjects();
    AddButton(objects, CRect(10, 10, 130, 40));
    {
        AfxGetApp()->WriteProfileInt(CString(u"SETTINGS"), CString(u"INSTRUCTIONS_DI"), 1);
        zumo::DialogInterceptor dialogs;
        view->SendMessage(WM_COMMAND, ID_SHOW_INSTRUCTIONS);
        EXPECT_EQ(instructions(dialogs), 0);
    }
    {
        AfxGetApp()->WriteProfileInt(CString(u"SETTINGS"), CString(u"INSTRUCTIONS_DI"), 0);
        zumo::DialogInterceptor dialogs;
        view->SendMessage(WM_COMMAND, ID_SHOW_INSTRUCTIONS);
        // Sent twice on purpose: the second command must add no further dialog.
        view->SendMessage(WM_COMMAND, ID_SHOW_INSTRUCTIONS);
        EXPECT_EQ(instructions(dialogs), 1);
    }
}

// The tooltip text is set by a notification and taken back by the timer, which looks at the hover
// style of the buttons. No real mouse is involved; the test sets and clears that style by hand.
TEST_F(CVelmoraViewTest, TheTooltipAreaShowsItsOwnTextAgainOnceNoButtonIsHovered)
{
    CMenuPage* page = State().m_menuDoc.AddSubmenu(m_root, CString(u"TIPS"), CString());
    ASSERT_NE(page, nullptr);
    page->m_bNewPage = false;
    CVelmoraView* view = Open("TIPS.MENU");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetObjManager()->FindTooltip(), nullptr);

    const CString tip(u"Opens the brochure");
    UIOBJ_NOTIFYBLOCK block;
    block.idFrom = 5000;
    block.code = UIN_MOUSEENTER;
    // The block only points at the text, so both the block and the string must live until
    // SendMessage returns.
    block.pszText = reinterpret_cast<LPCWSTR>(tip.GetString());
    view->SendMessage(WM_UIOBJ_NOTIFY, 5000, ToLParam(block));
    EXPECT_EQ(view->GetHeldTooltip(), tip);

    CUIButton* hovered = Buttons(*view->GetObjManager()).front();
    hovered->m_dwStyle |= UIOBJ_STYLE_HOVER;
    view->OnTooltipTimer();
    EXPECT_EQ(view->GetHeldTooltip(), tip);
    hovered->m_dwStyle &= ~UIOBJ_STYLE_HOVER;
    view->OnTooltipTimer();
    EXPECT_TRUE(view->GetHeldTooltip().IsEmpty());
}

// An object notification counts as a change only if both the id and the code fit: 5000 with
// UIN_POSCHANGED does, while another code or the id 4000 leaves the flag alone.
TEST_F(CVelmoraViewTest, PrintingShowsTheReportMessageAndObjectNotificationsMarkTheProjectChanged)
{
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    {
        zumo::MessageBoxInterceptor boxes;
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls().front().text, CString(u"Project report is not available yet."));
    }
    struct Case {
        int id, code;
        bool modified;
    } const cases[] = {{5000, UIN_POSCHANGED, true}, {5000, 102, false}, {4000, UIN_POSCHANGED, false}};
    for (const Case& c : cases) {
        State().SetModified(false);
        UIOBJ_NOTIFYBLOCK block;
        block.idFrom = c.id;
        block.code = c.code;
        view->SendMessage(WM_NOTIFY, static_cast<WPARAM>(c.id), ToLParam(block));
        EXPECT_EQ(State().IsModified(), c.modified) << c.id << " " << c.code;
    }
}

TEST_F(CVelmoraViewTest, OpeningAPageSwitchesThePaletteOnAndClosingTheStartPageLeavesNoObjectBehind)
{
    EXPECT_EQ(Frame().GetPalette().IsEnabled(), 0);
    CVelmoraView* view = Open("START.MENU");
    ASSERT_NE(view, nullptr);
    // Pending events have to run before the palette is read, both after opening and after closing.
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(Frame().GetPalette().IsEnabled(), 1);

    view->GetParentFrame()->DestroyWindow();
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(Frame().GetPalette().IsEnabled(), 0);
    // The page outlives its window, so its manager must not keep a pointer to the destroyed view.
    EXPECT_EQ(StartPage().m_ObjManager.m_pWnd, nullptr);
    EXPECT_EQ(StartPage().m_ObjManager.GetObjectCount(), 0);
}

// The view stays alive while its page is gone. Painting, mouse moves, the timer and finally
// closing are each run after the clear, as each could reach for the page.
TEST_F(CVelmoraViewTest, AWindowWhosePageTheDocumentDroppedNoLongerTouchesIt)
{
    ASSERT_NE(State().m_menuDoc.AddSubmenu(m_root, CString(u"GONE"), CString()), nullptr);
    CVelmoraView* view = Open("GONE.MENU");
    ASSERT_NE(view, nullptr);
    // Checked before the clear, so that the null found later is known to come from it.
    ASSERT_NE(view->GetPage(), nullptr);
    // Closing a project clears the menu document before its page windows close.
    State().m_menuDoc.Clear();
    Client(view)->repaint();
    Mouse(view, QEvent::MouseMove, 20, 20, Qt::NoButton);
    view->OnTooltipTimer();
    EXPECT_EQ(view->GetPage(), nullptr);
    EXPECT_EQ(view->GetObjManager(), nullptr);
    view->GetParentFrame()->DestroyWindow();
    zumo::test::ProcessEvents(20);
}

} // namespace
