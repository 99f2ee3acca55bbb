/*
 * Builds the search pane, lays it out and passes its commands on. The constructor registers
 * toolbar and texts, OnCreate makes a client window with the controls as its children, and
 * AdjustLayout places them there after creation and on each resize. The pane does no searching
 * itself: a click on Search goes to the main window, which reads the text and the case box back
 * through the getters. Results come in through SetResultsTitle and AddResult, which write to the
 * tree through m_results.
 */
#include "CSearchView.h"

#include "PaneHelpers.h"
#include "PaneResources.h"
#include "SearchResults.h"

#include "platform/ui/StringTable.h"
#include "platform/ui/ToolBarResource.h"

// With a client area of 300 by 400 and a toolbar height of 26, the edit is at (1, 31)-(201, 53),
// the button at (1, 58)-(81, 80), the box at (91, 63)-(341, 83) and the tree at (1, 85)-(299,
// 398). The tree thus keeps 1 pixel free at the left and right and 2 at the bottom, which leaves
// room for the painted frame. Edit, button and box keep their sizes whatever the client width is.
SearchPaneLayout LayoutSearchPane(int clientWidth, int clientHeight, int toolbarHeight)
{
    const int t = toolbarHeight;
    SearchPaneLayout layout;
    layout.toolbar = CRect(0, 0, clientWidth, t);
    layout.edit = CRect(1, t + 5, 201, t + 27);
    layout.button = CRect(1, t + 32, 81, t + 54);
    layout.check = CRect(91, t + 37, 341, t + 57);
    layout.tree = CRect(1, t + 59, 1 + (clientWidth - 2), t + 59 + (clientHeight - (t + 59) - 2));
    return layout;
}

void RegisterSearchViewResources()
{
    // The initialiser of a local static runs once, so further panes register nothing again.
    static const bool registered = [] {
        RegisterPaneResources();
        // The pictures of the contents pane's toolbar: "display selected page", then the empty button.
        zumo::ToolBarResource bar;
        bar.id = CSearchView::IDR_SEARCH_TOOLBAR;
        bar.buttonSize = CSize(16, 16);
        bar.commands = {CSearchView::ID_SHOW_SELECTED, ID_PANE_NO_COMMAND};
        bar.pictures = OstrelPicture(IDR_PANE_CONTENTS);
        zumo::ToolBarResource::Register(bar);
        zumo::StringTable::Add(LANG_ENGLISH, {{CSearchView::IDS_SEARCH, "Search"},
                                              {CSearchView::IDS_CASE_SENSITIVE, "Case-Sensitive"},
                                              {CSearchView::ID_SHOW_SELECTED, "display selected page\ndisplay"}});
        zumo::StringTable::Add(LANG_GERMAN, {{CSearchView::IDS_SEARCH, "Suchen"},
                                             {CSearchView::IDS_CASE_SENSITIVE, "Groß-/Kleinschreibung beachten"},
                                             {CSearchView::ID_SHOW_SELECTED, "selektierte Seite anzeigen\nanzeigen"}});
        return true;
    }();
    (void)registered;
}

CSearchView::CSearchView()
{
    // Must come before OnCreate, which loads the button texts and the toolbar by these numbers.
    RegisterSearchViewResources();
    m_tree.Reset();
    m_tree.SetSelectionCommand(ID_SHOW_RESULT);
    AddCommandHandler(ID_SHOW_SELECTED, [this] { OnShowSelected(); });
}

CSearchView::~CSearchView() = default;

int CSearchView::OnCreate(LPCREATESTRUCT cs)
{
    if (CDockablePane::OnCreate(cs) == -1)
        return -1;
    m_window = std::make_unique<PaneClientWindow<CSearchView>>(*this);
    // The controls start with empty rectangles; AdjustLayout gives them their places once they all
    // exist.
    const CRect none(0, 0, 0, 0);
    if (!m_window->Create(CString(), CString(), WS_CHILD | WS_VISIBLE, none, this, 0))
        return -1;
    SetContent(m_window.get());
    if (!m_toolBar.CreateInPane(m_window.get(), this, IDR_SEARCH_TOOLBAR))
        return -1;
    if (!m_searchText.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, none, m_window.get(),
                             IDC_SEARCH_TEXT) ||
        !m_search.Create(LoadString(IDS_SEARCH), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none,
                         m_window.get(), IDC_SEARCH) ||
        !m_caseSensitive.Create(LoadString(IDS_CASE_SENSITIVE), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                none, m_window.get(), IDC_CASE_SENSITIVE))
        return -1;
    m_caseSensitive.SetCheck(BST_UNCHECKED);
    const DWORD treeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    if (!m_tree.Create(treeStyle, none, m_window.get(), IDC_RESULTS))
        return -1;
    MakePaneTreeImages(m_images, m_highColourImages);
    m_tree.SetImageList(&m_images);
    // Size messages that arrived before the tree existed were ignored by AdjustLayout, so the
    // first real layout is made here.
    AdjustLayout();
    return 0;
}

CString CSearchView::GetSearchText() const
{
    // Stays empty while the edit control has no window, which OnStartSearch treats as nothing to
    // search for.
    CString text;
    if (m_searchText.GetSafeHwnd())
        m_searchText.GetWindowText(text);
    return text;
}

bool CSearchView::IsCaseSensitive() const
{
    return m_caseSensitive.GetSafeHwnd() && m_caseSensitive.GetCheck() == BST_CHECKED;
}

void CSearchView::SetResultsTitle(const CString& title, bool german)
{
    // The title is kept apart from the tree so that GetResultsTitle can return it later. The call
    // below needs its "::", because the member of the same name hides the free function.
    m_resultsTitle = title;
    ::SetResultsTitle(m_results, title, german);
}

void CSearchView::AddResult(const CString& line)
{
    ::AddResult(m_results, line);
}

void CSearchView::OnShowSelected()
{
    // Without a selection there is no page to show, so the main window is not asked.
    if (!m_tree.GetSelectedItem())
        return;
    if (CWnd* main = MainWindow())
        main->SendMessage(WM_COMMAND, ID_SHOW_RESULT, 0);
}

int CSearchView::GetToolBarHeight() const
{
    // Gives 0 before the toolbar has a window; the layout then starts at the top edge.
    return m_toolBar.GetSafeHwnd() ? m_toolBar.CalcFixedLayout(FALSE, TRUE).cy : 0;
}

void CSearchView::OnSize(UINT type, int cx, int cy)
{
    CDockablePane::OnSize(type, cx, cy);
    AdjustLayout();
}

void CSearchView::AdjustLayout()
{
    // OnSize can run while OnCreate is still at work. The tree is the last control created, so
    // once it has a window the others have theirs too.
    if (!m_window || !m_window->GetSafeHwnd() || !m_tree.GetSafeHwnd())
        return;
    CRect client;
    m_window->GetClientRect(&client);
    const SearchPaneLayout layout = LayoutSearchPane(client.Width(), client.Height(), GetToolBarHeight());
    m_toolBar.MoveWindow(&layout.toolbar);
    m_searchText.MoveWindow(&layout.edit);
    m_search.MoveWindow(&layout.button);
    m_caseSensitive.MoveWindow(&layout.check);
    m_tree.MoveWindow(&layout.tree);
}

void CSearchView::PaintClient(CWnd& window)
{
    PaintPaneWindow(window, m_tree);
}

void CSearchView::OnSetFocus(CWnd* oldWnd)
{
    CDockablePane::OnSetFocus(oldWnd);
    if (m_tree.GetSafeHwnd())
        m_tree.SetFocus();
}

BOOL CSearchView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // This one is handled in the pane: command routing leads to the handler the constructor
    // registered.
    if (id == ID_SHOW_SELECTED)
        return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    // The Search button and the results tree's selection command go on to the main window.
    if (id == IDC_SEARCH || id == ID_SHOW_RESULT) {
        // The high word of wParam holds the notification code. Notifications of the button other
        // than a click end here and start no search.
        if (id == IDC_SEARCH && HIWORD(wParam) != BN_CLICKED)
            return TRUE;
        // If the pane were its own main window, sending the command on would come straight back
        // here without end; the base class takes it instead.
        if (CWnd* main = MainWindow(); main && main != this) {
            // The bare id leaves the high word 0, so the main window sees a plain command and not
            // a control's notification.
            main->SendMessage(WM_COMMAND, id, 0);
            return TRUE;
        }
    }
    return CDockablePane::OnCommand(wParam, lParam);
}

CWnd* CSearchView::MainWindow()
{
    return PaneMainWindow(this);
}
