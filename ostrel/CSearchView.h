// CSearchView: the search pane of the help viewer: the search text (323), the Search button (322), the
// case box (327, unticked at start) and the results tree (5) below them.
//
// What the frame does with it: Create it as one of its panes, then create the results tree (a
// ZUMO_TreeCtrl, id 5) as a child of GetContentWindow() and hand it over with AttachResultsTree. The
// Search button sends WM_COMMAND 322 to the main window, whose OnStartSearch (CSearchRun) reads
// GetSearchText and IsCaseSensitive; command 32803 sends 326 to the main window when a result is
// selected. The pane keeps the results title (SetResultsTitle) and adds the hits (AddResult).
// Layout (LayoutSearchPane): below the pane's toolbar of height T the edit, button and box at fixed
// places, the tree filling the rest; the pane is painted RGB(240, 240, 240) with a 1-pixel frame
// around the tree, and the focus it gets goes to the tree.
#pragma once

#include "HelpTree.h"

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDockablePane.h"
#include "platform/ui/CEdit.h"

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
    static constexpr UINT IDC_SEARCH = 322;
    static constexpr UINT IDC_SEARCH_TEXT = 323;
    static constexpr UINT IDC_CASE_SENSITIVE = 327;
    static constexpr UINT IDC_RESULTS = 5;
    static constexpr UINT ID_SHOW_SELECTED = 32803;
    static constexpr UINT ID_SHOW_RESULT = 326;
    static constexpr UINT IDS_SEARCH = 307;
    static constexpr UINT IDS_CASE_SENSITIVE = 308;
    static constexpr COLORREF kBackground = RGB(240, 240, 240);
    static constexpr COLORREF kTreeFrame = RGB(160, 160, 160); // the button-shadow colour

    CSearchView();
    ~CSearchView() override;

    using CDockablePane::Create;
    BOOL Create(const CString& caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style) override;
    CWnd* GetContentWindow() const;
    void AttachResultsTree(CWnd* treeWindow, HelpTree* tree);

    CString GetSearchText() const;
    bool IsCaseSensitive() const;

    // Keeps the title and makes the header the only item of the results tree.
    void SetResultsTitle(const CString& title, bool german);
    const CString& GetResultsTitle() const { return m_resultsTitle; }
    void AddResult(const CString& line);

    // Command 32803.
    void OnShowSelected();
    void AdjustLayout();
    // The height of the pane's toolbar (0 while the pane has none).
    int GetToolBarHeight() const { return 0; }

private:
    class Content;
    friend class Content;
    void PaintContent(CWnd* content);

    std::unique_ptr<Content> m_content;
    CEdit m_searchText;
    CButton m_search;
    CButton m_caseSensitive;
    CWnd* m_resultsWindow = nullptr;
    HelpTree* m_results = nullptr;
    CString m_resultsTitle;
};

// Registers the pane's texts (strings 307 and 308) in both languages (idempotent).
void RegisterSearchViewTexts();
