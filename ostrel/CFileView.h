// CFileView: a docking pane of the help viewer that shows a topic tree (contents or favourites) below
// a small toolbar.
//
// What the main frame does with it:
// - before Create: SetToolBarIds (contents: 169 and 170, favourites: 181 and 324) and the tree's
//   selection command (GetTree().SetSelectionCommand: contents 313, favourites 321);
// - Create (CDockablePane) makes the tree (control id 4), its images and the toolbar; with a toolbar
//   resource id of 0 the pane stays empty;
// - fill the tree with GetTree().LoadFromList when the view is first shown;
// - for the bookmark command (32800) of the frame: AddBookmark on the favourites pane;
// - read IsChanged when the program closes (favourites save).
// What the pane sends: the tree's selection command (WM_COMMAND, wParam the command, lParam 0) to the
// main window, when an item becomes selected and for the toolbar's command 169 while an item is
// selected; the toolbar's command 32800 is posted to the main window.
#pragma once

#include "CFileViewToolBar.h"
#include "PaneHelpers.h"
#include "PaneResources.h"
#include "ZUMO_TreeCtrl.h"

#include "platform/ui/CDockablePane.h"
#include "platform/ui/CImageList.h"

#include <memory>

class CFileView : public CDockablePane {
public:
    static constexpr UINT kTreeId = 4;
    // The colour of the frame around the tree (the system's button shadow).
    static constexpr COLORREF kFrameColour = kPaneFrameColour;

    CFileView();
    ~CFileView() override;

    void SetToolBarIds(UINT toolBarResourceId, UINT highColourBitmapId);
    UINT GetToolBarResourceId() const { return m_toolBarResourceId; }
    // The toolbar's pictures are those of its description, the same in both colour depths.
    UINT GetHighColourBitmapId() const { return m_highColourBitmapId; }
    ZUMO_TreeCtrl& GetTree() { return m_tree; }
    CFileViewToolBar& GetToolBar() { return m_toolBar; }

    // Adds the page to the tree (ZUMO_TreeCtrl::AddFavorite) and marks the pane changed, whether or
    // not an item was added.
    void AddBookmark(const CString& title, const CString& page);
    // 1 once a bookmark was added; never returns to 0 during a run.
    int IsChanged() const { return m_changed; }

    // From the selected item (the root without a selection) to the next or previous record with a
    // page: that item is selected, takes the focus and sets the tree's navigation flag. Nothing
    // happens without such a record.
    void SelectNextPage();
    void SelectPreviousPage();

    // The toolbar at the top at its own height, the tree below it 1 pixel in from the other edges.
    void AdjustLayout();
    // Reloads the toolbar's buttons and rebuilds the tree's images.
    void OnChangeVisualStyle();

    // Whether the images are the high-colour ones (the help viewer always uses them).
    bool m_highColourImages = true;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnSetFocus(CWnd* oldWnd) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class PaneClientWindow<CFileView>;
    void OnShowSelected();
    void OnBookmark();
    void SelectPage(bool next);
    void PaintClient(CWnd& window);
    CWnd* MainWindow();

    UINT m_toolBarResourceId = 0;
    UINT m_highColourBitmapId = 0;
    ZUMO_TreeCtrl m_tree;
    CImageList m_images;
    CFileViewToolBar m_toolBar;
    int m_changed = 0;
    // The window inside the pane that holds the toolbar and the tree.
    std::unique_ptr<PaneClientWindow<CFileView>> m_window;
};
