/*
 * Drives the contents and favourites panes inside a test main window and checks layout, buttons,
 * bookmarks and page stepping. Selecting a page in a tree or pressing a pane's button ends as a
 * command recorded in m_frame->commands, which the tests read to see what reached the main window.
 * Some commands are posted, so they appear only after events have been processed. Layout and
 * painting likewise need a round of events before they are measured.
 */
#include "PaneFixture.h"

#include <QAction>
#include <QDockWidget>
#include <QImage>
#include <QToolBar>
#include <QWidget>

namespace {

using namespace contentstest;

// Finds a button by the command number kept in the action's property. The result is null for an
// unknown number, and the tests use it unchecked, so they must ask for buttons the pane has.
QAction* Button(CFileView& pane, UINT id)
{
    for (QAction* action : pane.GetToolBar().ToolBarWidget()->actions())
        if (action->property("zumoCommand").toUInt() == id)
            return action;
    return nullptr;
}

// The window rectangle comes in screen coordinates and is converted to the parent's client area,
// so the comparisons do not depend on where the window stands.
CRect RectIn(CWnd& wnd, CWnd& parent)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

TEST_F(PaneTest, EachPaneShowsItsTreeBelowItsToolbarWhoseButtonsThePaneHandles)
{
    for (CFileView* pane : {&m_frame->contents, &m_frame->favourites}) {
        CWnd* window = pane->GetTree().GetParent();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->GetDlgItem(CFileView::kTreeId), &pane->GetTree());
    }
    EXPECT_EQ(m_frame->contents.GetToolBar().GetButtons(), (std::vector<UINT>{169, 32799}));
    EXPECT_EQ(m_frame->favourites.GetToolBar().GetButtons(), (std::vector<UINT>{32800, 169}));
    // The enabled state is brought up to date here, before the buttons are asked for it.
    m_frame->UpdateCommandUIs();
    EXPECT_TRUE(Button(m_frame->contents, 169)->isEnabled());
    EXPECT_FALSE(Button(m_frame->contents, 32799)->isEnabled()); // nothing handles it
    EXPECT_TRUE(Button(m_frame->favourites, 32800)->isEnabled());
}

TEST_F(PaneTest, ResizingKeepsTheToolbarAtItsHeightAndTheTreeOnePixelInside)
{
    auto* dock = qobject_cast<QDockWidget*>(m_frame->contents.GetWidget());
    ASSERT_TRUE(dock);
    // A floating pane takes the size it is given, whereas a docked one is sized by the main
    // window's layout.
    dock->setFloating(true);
    for (QSize size : {QSize(260, 380), QSize(180, 240)}) {
        dock->resize(size);
        zumo::test::ProcessEvents(0);
        CWnd& window = *m_frame->contents.GetTree().GetParent();
        CRect client;
        window.GetClientRect(&client);
        const int height = m_frame->contents.GetToolBar().CalcFixedLayout(FALSE, TRUE).cy;
        EXPECT_GT(height, 0);
        // The toolbar takes the full width at the top and the tree keeps one pixel free on each
        // side. With a client area of 200 x 300 and a toolbar 30 high, the tree covers (1, 31) to
        // (199, 299).
        EXPECT_EQ(RectIn(m_frame->contents.GetToolBar(), window), CRect(0, 0, client.Width(), height));
        EXPECT_EQ(RectIn(m_frame->contents.GetTree(), window),
                  CRect(1, height + 1, client.Width() - 1, client.Height() - 1));
    }
}

TEST_F(PaneTest, TheDisplayButtonSendsTheTreesCommandOnlyWithASelection)
{
    LoadContents({u"Help\\*?start.htm", u"Folder\\Page?page.htm"});
    Button(m_frame->contents, 169)->trigger();
    EXPECT_TRUE(m_frame->commands.empty());

    HTREEITEM folder = Contents().GetChildItem(Contents().GetRootItem());
    Contents().SelectItem(folder); // the tree's own command
    Button(m_frame->contents, 169)->trigger();
    // One command comes from selecting the folder and the second from the button. Both carry the
    // same number, so only the count shows that the button worked.
    EXPECT_EQ(m_frame->commands, (std::vector<UINT>{kContentsCommand, kContentsCommand}));
}

TEST_F(PaneTest, BookmarkingAKnownPageAddsNothingButMarksTheFavouritesChanged)
{
    Button(m_frame->favourites, 32800)->trigger(); // posted to the main window
    // Still empty right after the click, which shows that the command is posted and not sent at
    // once.
    EXPECT_TRUE(m_frame->commands.empty());
    zumo::test::ProcessEventsUntil([&] { return !m_frame->commands.empty(); });
    EXPECT_EQ(m_frame->commands, std::vector<UINT>{32800});

    CTextList list;
    Fill(list, {u"Help - Favorites\\*?start.htm", u"Known?known.htm"});
    Favourites().LoadFromList(list);
    EXPECT_EQ(m_frame->favourites.IsChanged(), 0);
    // Pages are compared by their file and not by their title. The count stays at 2, the root and
    // the known page, yet the pane is marked as changed.
    m_frame->favourites.AddBookmark(u"Known under another title", u"known.htm");
    EXPECT_EQ(Favourites().GetCount(), 2u);
    EXPECT_EQ(m_frame->favourites.IsChanged(), 1);
    m_frame->favourites.AddBookmark(u"New", u"new.htm");
    EXPECT_EQ(Favourites().GetCount(), 3u);
}

// The root and the folder "Intro" have no page of their own. Stepping forward passes over the
// folder, while stepping back with nothing selected stops at the root. The four commands at the
// end belong to the root, one.htm, two.htm and one.htm again; clearing the selection and stepping
// past the last page add none.
TEST_F(PaneTest, NextAndPreviousPageStepThroughThePagesFromTheSelection)
{
    LoadContents({u"Help\\*?", u"Intro\\*", u"Intro\\One?one.htm", u"Two?two.htm"});
    m_frame->contents.SelectPreviousPage(); // nothing selected: the root
    EXPECT_EQ(Contents().GetSelectedItem(), Contents().GetRootItem());
    EXPECT_EQ(Contents().m_navigationFlag, 1);

    Contents().SelectItem(nullptr);
    // Set back by hand, since a value left from the step before would hide whether the next one
    // sets it.
    Contents().m_navigationFlag = 0;
    m_frame->contents.SelectNextPage(); // nothing selected: the first page after the root
    EXPECT_EQ(Contents().GetSelectedPage(), u"one.htm");
    EXPECT_EQ(Contents().m_navigationFlag, 1);
    m_frame->contents.SelectNextPage();
    EXPECT_EQ(Contents().GetSelectedPage(), u"two.htm");

    Contents().m_navigationFlag = 0;
    m_frame->contents.SelectNextPage(); // the last page: nothing happens
    EXPECT_EQ(Contents().GetSelectedPage(), u"two.htm");
    EXPECT_EQ(Contents().m_navigationFlag, 0);
    m_frame->contents.SelectPreviousPage();
    EXPECT_EQ(Contents().GetSelectedPage(), u"one.htm");
    // Each selection passed the page on to the main window.
    EXPECT_EQ(m_frame->commands.size(), 4u);
}

TEST_F(PaneTest, ScreenshotShowsTheToolbarTheTreeAndItsFrame)
{
    LoadContents({u"Help\\*?start.htm", u"Getting started\\Install?install.htm",
                  u"Getting started\\First steps?first.htm", u"Contact?contact.htm"});
    // Gives the pane time to lay out and paint before its picture is taken.
    zumo::test::ProcessEvents(50);
    QWidget* window = m_frame->contents.GetTree().GetParent()->GetWidget();
    const QImage shot = window->grab().toImage();
    // The picture is saved only when the variable names a folder, and the checks below do not
    // depend on it.
    if (const QString folder = qEnvironmentVariable("ZUMO_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(folder + "/ostrel-contents-pane.png");
    ASSERT_FALSE(shot.isNull());
    const CRect tree = RectIn(m_frame->contents.GetTree(), *m_frame->contents.GetTree().GetParent());
    const QColor frame(GetRValue(CFileView::kFrameColour), GetGValue(CFileView::kFrameColour),
                       GetBValue(CFileView::kFrameColour));
    EXPECT_EQ(shot.pixelColor(tree.left - 1, tree.top + 10), frame);
    // The right and bottom values of a rectangle lie just outside it, so tree.right is already the
    // frame's column, while on the left the frame is at tree.left - 1.
    EXPECT_EQ(shot.pixelColor(tree.right, tree.bottom - 10), frame);
    EXPECT_EQ(shot.pixelColor(tree.left + 5, tree.bottom), frame);
    EXPECT_GE(tree.Height(), 100);
}

} // namespace
