// The search pane: its layout, its controls and the commands it sends to the main window.
#include "FakeHelpTree.h"

#include "ostrel/CSearchView.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace zumo::test {
namespace {

TEST(SearchPaneLayout, PlacesTheControlsBelowTheToolbarAndTheTreeInTheRest)
{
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
        frame = new CommandFrame;
        ASSERT_TRUE(frame->LoadFrame(0));
        app.m_pMainWnd = frame;
        ASSERT_TRUE(pane.Create("Search", frame, CRect(0, 0, 215, 200), TRUE, 317, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
        ASSERT_TRUE(treeWindow.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                      pane.GetContentWindow(), CSearchView::IDC_RESULTS));
        pane.AttachResultsTree(&treeWindow, &tree);
    }
    void TearDown() override
    {
        frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
    }

    CWinApp app{u"OstrelSearchPaneTest"};
    CommandFrame* frame = nullptr;
    CSearchView pane;
    CWnd treeWindow;
    FakeHelpTree tree;
};

TEST_F(CSearchViewTest, TheSearchButtonAsksTheMainWindowAndTheFieldsGiveTextAndCase)
{
    EXPECT_FALSE(pane.IsCaseSensitive());
    pane.GetContentWindow()->GetDlgItem(CSearchView::IDC_SEARCH_TEXT)->SetWindowText("archive");
    EXPECT_EQ(pane.GetSearchText(), CString("archive"));
    dynamic_cast<CButton*>(pane.GetContentWindow()->GetDlgItem(CSearchView::IDC_CASE_SENSITIVE))->SetCheck(BST_CHECKED);
    EXPECT_TRUE(pane.IsCaseSensitive());

    pane.GetContentWindow()->SendMessage(WM_COMMAND, MAKEWPARAM(CSearchView::IDC_SEARCH, BN_CLICKED), 0);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{CSearchView::IDC_SEARCH}));
}

TEST_F(CSearchViewTest, ResultsSitBelowTheHeaderAndTheShowButtonNeedsASelection)
{
    pane.SetResultsTitle("Hilfe", true);
    EXPECT_EQ(pane.GetResultsTitle(), CString("Hilfe"));
    pane.AddResult("Guide?Public\\guide.htm");
    pane.AddResult("Guide again?Public\\guide.htm"); // the tree holds the page already
    pane.AddResult("?first.htm");                    // "?" at the start: no item
    pane.AddResult("no mark");
    ASSERT_EQ(tree.items.size(), 2u);
    EXPECT_EQ(tree.items[0].text, CString("Hilfe - Suchergebnisse\\*"));
    EXPECT_EQ(tree.items[1].text, CString("Guide"));

    pane.OnShowSelected();
    EXPECT_TRUE(frame->commands.empty());
    tree.selected = 1;
    pane.SendMessage(WM_COMMAND, CSearchView::ID_SHOW_SELECTED, 0);
    EXPECT_EQ(frame->commands, (std::vector<UINT>{CSearchView::ID_SHOW_RESULT}));

    // A new title clears the hits.
    pane.SetResultsTitle("Help", false);
    ASSERT_EQ(tree.items.size(), 1u);
    EXPECT_EQ(tree.items[0].text, CString("Help - Search results\\*"));
}

TEST_F(CSearchViewTest, TheTreeFillsThePaneBelowTheControls)
{
    frame->MoveWindow(0, 0, 700, 500);
    frame->ShowWindow(SW_SHOW);
    ProcessEventsUntil([&] {
        CRect area;
        pane.GetContentWindow()->GetClientRect(&area);
        return area.Height() > 84;
    });
    CRect client;
    pane.GetContentWindow()->GetClientRect(&client);
    ASSERT_GT(client.Height(), 84);
    CRect placed;
    treeWindow.GetClientRect(&placed);
    const SearchPaneLayout layout = LayoutSearchPane(client.Width(), client.Height(), 0);
    EXPECT_EQ(placed.Width(), layout.tree.Width());
    EXPECT_EQ(placed.Height(), layout.tree.Height());
}

} // namespace
} // namespace zumo::test
