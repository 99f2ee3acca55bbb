// The search pane: its layout, its controls, its results tree and the commands it sends to the main
// window.
#include "ostrel/CSearchView.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zumo::test {
namespace {

// Checks the search pane twice over: as plain arithmetic on sizes, and as a live pane inside a
// frame window that records the commands reaching it. The fixture makes that frame the
// application's main window, then the tests set controls or send messages and read back the tree
// and the recorded ids. The last test joins both halves by comparing the live controls with the
// computed layout for the measured toolbar height.
TEST(SearchPaneLayout, PlacesTheControlsBelowTheToolbarAndTheTreeInTheRest)
{
    // With the toolbar 25 high, the edit starts 5 below it at 30, the button 5 below the edit's
    // bottom at 57, and the tree at 84, which is 25 + 59. The tree ends 1 short of the width and 2
    // short of the height. The check box runs to 341 although the pane is 300 wide, so its
    // rectangle is not clipped.
    const SearchPaneLayout layout = LayoutSearchPane(300, 400, 25);
    EXPECT_EQ(layout.toolbar, CRect(0, 0, 300, 25));
    EXPECT_EQ(layout.edit, CRect(1, 30, 201, 52));
    EXPECT_EQ(layout.button, CRect(1, 57, 81, 79));
    EXPECT_EQ(layout.check, CRect(91, 62, 341, 82));
    EXPECT_EQ(layout.tree, CRect(1, 84, 299, 398));
}

class CommandFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    // Keeps only the low word, the command id, so a notification code such as BN_CLICKED never
    // shows up in the list. TRUE marks the command as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class CSearchViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Assigned before the first assertion, because TearDown runs even when SetUp fails and
        // uses this pointer.
        frame = new CommandFrame;
        ASSERT_TRUE(frame->LoadFrame(0));
        app.m_pMainWnd = frame;
        ASSERT_TRUE(pane.Create("Search", frame, CRect(0, 0, 215, 200), TRUE, 317, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        frame->MoveWindow(0, 0, 700, 500);
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }
    // The controls are siblings of the tree, so they are looked up by id in the tree's parent.
    CWnd* Control(UINT id) { return pane.GetTree().GetParent()->GetDlgItem(static_cast<int>(id)); }
    std::vector<CString> Items()
    {
        std::vector<CString> texts;
        ZUMO_TreeCtrl& tree = pane.GetTree();
        // The body runs at most once, since the step sets root to null: the list is the first
        // root, then its direct children.
        for (HTREEITEM root = tree.GetRootItem(); root; root = nullptr) {
            texts.push_back(tree.GetItemText(root));
            for (HTREEITEM child = tree.GetChildItem(root); child; child = tree.GetNextSiblingItem(child))
                texts.push_back(tree.GetItemText(child));
        }
        return texts;
    }

    CWinApp app{u"OstrelSearchPaneTest"};
    CommandFrame* frame = nullptr;
    CSearchView pane;
};

TEST_F(CSearchViewTest, TheSearchButtonAsksTheMainWindowAndTheFieldsGiveTextAndCase)
{
    EXPECT_FALSE(pane.IsCaseSensitive());
    Control(CSearchView::IDC_SEARCH_TEXT)->SetWindowText("archive");
    EXPECT_EQ(pane.GetSearchText(), CString("archive"));
    dynamic_cast<CButton*>(Control(CSearchView::IDC_CASE_SENSITIVE))->SetCheck(BST_CHECKED);
    EXPECT_TRUE(pane.IsCaseSensitive());

    // Sent to the button's parent, as a real click would notify it. SendMessage returns after the
    // handling, so the result can be checked at once.
    Control(CSearchView::IDC_SEARCH)
        ->GetParent()
        ->SendMessage(WM_COMMAND, MAKEWPARAM(CSearchView::IDC_SEARCH, BN_CLICKED), 0);
    // The list was not cleared before, so the single entry also shows that setting the text and
    // the check box sent nothing to the frame.
    EXPECT_EQ(frame->commands, (std::vector<UINT>{CSearchView::IDC_SEARCH}));
}

TEST_F(CSearchViewTest, ResultsSitBelowTheHeaderAndShowingOneNeedsASelection)
{
    pane.SetResultsTitle("Hilfe", true);
    EXPECT_EQ(pane.GetResultsTitle(), CString("Hilfe"));
    pane.AddResult("Guide?Public\\guide.htm");
    pane.AddResult("Guide again?Public\\guide.htm"); // the tree holds the page already
    pane.AddResult("?first.htm");                    // "?" at the start: no item
    pane.AddResult("no mark");
    pane.AddResult("What? Index?index.htm"); // split at the last "?"
    EXPECT_EQ(Items(), (std::vector<CString>{"Hilfe - Suchergebnisse", "Guide", "What? Index"}));

    frame->commands.clear();
    pane.SendMessage(WM_COMMAND, CSearchView::ID_SHOW_SELECTED, 0);
    EXPECT_TRUE(frame->commands.empty());
    // Selecting a result sends the show command; so does the toolbar button while it stays selected.
    ZUMO_TreeCtrl& tree = pane.GetTree();
    tree.SelectItem(tree.GetChildItem(tree.GetRootItem()));
    EXPECT_EQ(pane.GetResults().GetSelectedItemPage(), CString("Public\\guide.htm"));
    pane.SendMessage(WM_COMMAND, CSearchView::ID_SHOW_SELECTED, 0);
    // One entry comes from SelectItem and one from the toolbar command. ID_SHOW_SELECTED itself
    // does not reach the frame; it arrives as ID_SHOW_RESULT.
    EXPECT_EQ(frame->commands, (std::vector<UINT>{CSearchView::ID_SHOW_RESULT, CSearchView::ID_SHOW_RESULT}));

    // A new title clears the hits.
    pane.SetResultsTitle("Help", false);
    EXPECT_EQ(Items(), (std::vector<CString>{"Help - Search results"}));
}

TEST_F(CSearchViewTest, TheToolbarTopsThePaneAndTheTreeFillsTheRest)
{
    // The layout below depends on the toolbar height, so events must run until it is known.
    ProcessEventsUntil([&] { return pane.GetToolBarHeight() > 0; });
    const int t = pane.GetToolBarHeight();
    ASSERT_GT(t, 0);
    CWnd* window = pane.GetTree().GetParent();
    CRect client;
    window->GetClientRect(&client);
    // Leaves the tree a real area: for a toolbar of 25 the client is at least 110 high, and the
    // tree spans 84 to 108.
    ASSERT_GT(client.Height(), t + 84);
    const SearchPaneLayout layout = LayoutSearchPane(client.Width(), client.Height(), t);
    for (const auto& [id, expected] :
         {std::pair{CSearchView::IDC_RESULTS, layout.tree}, std::pair{CSearchView::IDC_SEARCH_TEXT, layout.edit},
          std::pair{CSearchView::IDC_CASE_SENSITIVE, layout.check}}) {
        CRect placed;
        Control(id)->GetWindowRect(&placed);
        // The layout is in client coordinates, while GetWindowRect gives screen coordinates.
        window->ScreenToClient(&placed);
        EXPECT_EQ(placed, expected) << id;
    }
}

} // namespace
} // namespace zumo::test
