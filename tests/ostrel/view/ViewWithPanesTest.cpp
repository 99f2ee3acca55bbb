// The help view in a frame with the real contents, favourites and search panes: the contents tree
// follows the shown page, and the pane's next-page selection shows its page without moving the
// selection to an earlier item of the same page.
#include "ostrel/CFileView.h"
#include "ostrel/COstrelView.h"
#include "ostrel/CSearchView.h"
#include "ostrel/TopicTreeAccess.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace zumo::test {
namespace {

// The view under test reaches its panes through the HelpViewPanes interface, which this frame
// implements on top of real pane windows. The two saving and exporting calls do nothing, so a test
// that needs them has to fill them in.
class PanesFrame : public CFrameWnd, public HelpViewPanes {
public:
    explicit PanesFrame(HelpSettings& settings) : m_settings(settings) {}

    BOOL CreatePanes()
    {
        contents.SetToolBarIds(IDR_PANE_CONTENTS, IDB_PANE_CONTENTS_24);
        // Contents and favourites send different commands of the view, so a selection in one tree
        // is not taken for a selection in the other.
        contents.GetTree().SetSelectionCommand(COstrelView::ID_SHOW_CONTENTS);
        favourites.SetToolBarIds(IDR_PANE_FAVORITES, IDB_PANE_FAVORITES_24);
        favourites.GetTree().SetSelectionCommand(COstrelView::ID_SHOW_FAVOURITE);
        const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_LEFT;
        // The chain stops at the first pane that cannot be created and yields FALSE, which Open()
        // turns into a null view.
        return contents.Create("Content", this, CRect(0, 0, 215, 200), TRUE, 133, style) &&
               search.Create("Search", this, CRect(0, 0, 215, 200), TRUE, 317, style) &&
               favourites.Create("Favorites", this, CRect(0, 0, 215, 200), TRUE, 318, style);
    }

    HelpSettings& GetHelpSettings() override { return m_settings; }
    HelpTree* GetContentsTree() override { return &m_contents; }
    HelpTree* GetFavouritesTree() override { return &m_favourites; }
    HelpTree* GetResultsTree() override { return &search.GetResults(); }
    void SelectNextPage() override { contents.SelectNextPage(); }
    void SelectPreviousPage() override { contents.SelectPreviousPage(); }
    void SetResultsTitle(const CString& title) override { search.SetResultsTitle(title, m_settings.IsGermanUi()); }
    // One fixed line stands in for a stored list, so the favourites do not depend on a file.
    void LoadFavourites(CTextList& list) override { list.AddLine("Favorites\\*?index.htm"); }
    // No page is requested here; the first check of the test then expects the item of
    // settings.startPage.
    CString GetRequestedPage() override { return CString(); }
    void ExportFileList() override {}
    void SaveConfigurationDump() override {}

    CFileView contents;
    CSearchView search;
    CFileView favourites;

private:
    // Held by reference: the settings must outlive the frame. The fixture owns them and destroys
    // the frame window in TearDown().
    HelpSettings& m_settings;
    // This initialiser and the next call GetTree() on the panes, so contents and favourites must
    // stay declared above them; members are constructed in declaration order.
    TopicTreeAccess m_contents{contents.GetTree()};
    TopicTreeAccess m_favourites{favourites.GetTree()};
};

class ViewWithPanesTest : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        for (const char* page : {"index.htm", "a.htm", "b.htm"})
            Touch(QString("work/") + page, "<html><body>page</body></html>");
        settings.workingFolder = P("work");
        settings.startPage = P("work/index.htm");
        settings.titleOption = "Help";
        // "A" and "A again" name the same page with "B" between them. The test needs both the
        // duplicate and this order: stepping on from "A" gives "B", then "A again".
        for (const char* line : {"Help\\*?index.htm", "A?a.htm", "B?b.htm", "A again?a.htm"})
            settings.contentsList.AddLine(line);
    }
    void TearDown() override
    {
        // The frame is null when Open() was not called. Its window goes before the base class
        // tears down the folder that holds the shown pages.
        if (frame)
            frame->DestroyWindow();
        // The application object outlives the window, so its pointer to the window is cleared.
        app.m_pMainWnd = nullptr;
        TempFolderFixture::TearDown();
    }
    // Gives null when the frame or a pane cannot be created, or when the active view is of another
    // class; callers assert on the result before using it.
    COstrelView* Open()
    {
        auto* document = new CDocument;
        frame = new PanesFrame(settings);
        CCreateContext context;
        // LoadFrame() creates the view from this runtime class, so no view is constructed by hand.
        context.m_pNewViewClass = RUNTIME_CLASS(COstrelView);
        context.m_pCurrentDoc = document;
        if (!frame->LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context) || !frame->CreatePanes())
            return nullptr;
        app.m_pMainWnd = frame;
        // The initial update comes after CreatePanes(), so the view finds existing trees when it
        // first fills them.
        frame->InitialUpdateFrame(document, TRUE);
        return dynamic_cast<COstrelView*>(frame->GetActiveView());
    }
    void Send(COstrelView* view, UINT command)
    {
        view->SendMessage(WM_COMMAND, command, 0);
        // SendMessage() returns once the command is handled; the events it left pending run here,
        // before the caller checks the result.
        ProcessEvents(5);
    }
    CString SelectedText()
    {
        ZUMO_TreeCtrl& tree = frame->contents.GetTree();
        return tree.GetItemText(tree.GetSelectedItem());
    }

    CWinApp app{u"OstrelViewPanesTest"};
    HelpSettings settings;
    PanesFrame* frame = nullptr;
    launch::ScopedLaunchRecorder launches;
};

TEST_F(ViewWithPanesTest, TheContentsTreeFollowsTheShownPage)
{
    COstrelView* view = Open();
    ASSERT_NE(view, nullptr);
    ProcessEvents(5);
    EXPECT_EQ(SelectedText(), CString("Help"));
    // The English title needs settings whose IsGermanUi() is false, since SetResultsTitle() passes
    // that flag on to the search pane.
    EXPECT_EQ(frame->search.GetTree().GetItemText(frame->search.GetTree().GetRootItem()),
              CString("Help - Search results"));

    // A page reached another way selects the first contents item with that page.
    view->Navigate2(P("work/a.htm"));
    ProcessEvents(5);
    EXPECT_EQ(SelectedText(), CString("A"));

    // The next-page command selects "A again"; its page shows, and the selection stays there.
    Send(view, COstrelView::ID_NEXT_PAGE); // B
    EXPECT_EQ(SelectedText(), CString("B"));
    Send(view, COstrelView::ID_NEXT_PAGE);
    EXPECT_EQ(SelectedText(), CString("A again"));
    EXPECT_EQ(view->GetLocationURL(), CString(Q("work/a.htm")));
    EXPECT_EQ(frame->contents.GetTree().m_navigationFlag, 0);

    // Back goes to the page before, not to a second copy of the same page.
    Send(view, COstrelView::ID_BACK);
    // The pages shown were index.htm, a.htm, b.htm and a.htm, so one step back is b.htm. Had the
    // last a.htm been recorded twice, this would still be a.htm.
    EXPECT_EQ(view->GetLocationURL(), CString(Q("work/b.htm")));
}

} // namespace
} // namespace zumo::test
