// CSearchView: the search pane of the help viewer: a toolbar (resource 182: 32803 shows the selected
// result, 32799 has no command and stays disabled), the search text (323), the Search button (322), the
// case box (327, unticked at start) and the results tree (5).
//
// What the frame does with it: Create it as one of its panes (it builds its controls in OnCreate); the
// Search button sends WM_COMMAND 322 to the main window, whose OnStartSearch (CSearchRun) reads
// GetSearchText and IsCaseSensitive and fills GetResults(). Selecting a result, and command 32803
// with a result selected, send 326 to the main window, whose view shows it. SetResultsTitle keeps the
// title and makes the header the only item of the tree; AddResult adds a hit below it.
// Layout (LayoutSearchPane): below the toolbar of height T the edit, button and box at fixed places,
// the tree filling the rest; the pane is painted RGB(240, 240, 240) with a 1-pixel frame around the
// tree, and the focus it gets goes to the tree.
#pragma once

#include "CFileViewToolBar.h"
#include "PaneHelpers.h"
#include "TopicTreeAccess.h"
#include "ZUMO_TreeCtrl.h"

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDockablePane.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CImageList.h"

#include <memory>

struct SearchPaneLayout {
    CRect toolbar;
    CRect edit;
    CRect button;
    CRect check;
    CRect tree;
};

// The places of the pane's parts in a client area of the size, below a toolbar of the height.
SearchPaneLayout LayoutSearchPane(int clientWidth, int clientHeight, int toolbarHeight);

class CSearchView : public CDockablePane {
public:
    static constexpr UINT IDR_SEARCH_TOOLBAR = 182;
    static constexpr UINT IDC_SEARCH = 322;
    static constexpr UINT IDC_SEARCH_TEXT = 323;
    static constexpr UINT IDC_CASE_SENSITIVE = 327;
    static constexpr UINT IDC_RESULTS = 5;
    static constexpr UINT ID_SHOW_SELECTED = 32803;
    static constexpr UINT ID_SHOW_RESULT = 326;
    static constexpr UINT IDS_SEARCH = 307;
    static constexpr UINT IDS_CASE_SENSITIVE = 308;

    CSearchView();
    ~CSearchView() override;

    ZUMO_TreeCtrl& GetTree() { return m_tree; }
    HelpTree& GetResults() { return m_results; }

    CString GetSearchText() const;
    bool IsCaseSensitive() const;

    void SetResultsTitle(const CString& title, bool german);
    const CString& GetResultsTitle() const { return m_resultsTitle; }
    void AddResult(const CString& line);

    // Command 32803.
    void OnShowSelected();
    void AdjustLayout();
    int GetToolBarHeight() const;

    // Whether the tree images are the high-colour ones (the help viewer always uses them).
    bool m_highColourImages = true;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnSetFocus(CWnd* oldWnd) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class PaneClientWindow<CSearchView>;
    void PaintClient(CWnd& window);
    CWnd* MainWindow();

    std::unique_ptr<PaneClientWindow<CSearchView>> m_window;
    CFileViewToolBar m_toolBar;
    CEdit m_searchText;
    CButton m_search;
    CButton m_caseSensitive;
    ZUMO_TreeCtrl m_tree;
    TopicTreeAccess m_results{m_tree};
    CImageList m_images;
    CString m_resultsTitle;
};

// Registers the pane's toolbar and its texts (strings 307, 308 and the tip of 32803) in both
// languages (idempotent).
void RegisterSearchViewResources();
