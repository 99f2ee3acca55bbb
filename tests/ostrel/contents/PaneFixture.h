// A frame with the contents and the favourites pane as the help viewer's main frame sets them up; the
// frame records the commands it receives.
#pragma once

#include "TreeFixture.h"

#include "ostrel/CFileView.h"

#include "platform/ui/CFrameWnd.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace contentstest {

// The two trees send different commands, so the frame's record tells which pane's selection
// changed.
constexpr UINT kContentsCommand = 313;
constexpr UINT kFavouritesCommand = 321;

class PaneFrame : public CFrameWnd {
public:
    std::vector<UINT> commands;
    CFileView contents;
    CFileView favourites;

    // Sets up both panes as children of this frame, so the frame window must exist before the
    // call. The second pane is not created if the first fails.
    bool CreatePanes()
    {
        contents.SetToolBarIds(169, 170);
        contents.GetTree().SetSelectionCommand(kContentsCommand);
        favourites.SetToolBarIds(181, 324);
        favourites.GetTree().SetSelectionCommand(kFavouritesCommand);
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_LEFT;
        return contents.Create(u"Content", this, CRect(0, 0, 215, 200), TRUE, 133, style) &&
               favourites.Create(u"Favorites", this, CRect(0, 0, 215, 200), TRUE, 318, style);
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word of wParam is the command id. Returning TRUE reports the command as handled,
        // so it goes no further.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class PaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new PaneFrame; // frames delete themselves when destroyed
        ASSERT_TRUE(m_frame->LoadFrame(7400, WS_OVERLAPPEDWINDOW));
        ASSERT_TRUE(m_frame->CreatePanes());
        m_frame->MoveWindow(0, 0, 640, 480);
        m_frame->ShowWindow(SW_SHOW);
        zumo::test::ProcessEvents(0);
    }
    // Destroying the window also deletes the frame with its panes, so m_frame and the trees must
    // not be used afterwards.
    void TearDown() override { m_frame->DestroyWindow(); }

    // The list is local: the tree is filled from it during the call, and loading again replaces
    // what it showed.
    void LoadContents(std::initializer_list<const char16_t*> lines)
    {
        CTextList list;
        Fill(list, lines);
        Contents().LoadFromList(list);
    }
    ZUMO_TreeCtrl& Contents() { return m_frame->contents.GetTree(); }
    ZUMO_TreeCtrl& Favourites() { return m_frame->favourites.GetTree(); }

    PaneFrame* m_frame = nullptr;
};

} // namespace contentstest
