#include "CSearchView.h"

#include "SearchResults.h"

#include "platform/ui/CBrush.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/StringTable.h"

// The pane's client area: it holds the controls, paints the background and passes the Search
// button's command to the main window.
class CSearchView::Content : public CWnd {
public:
    explicit Content(CSearchView& pane) : m_pane(pane) {}

protected:
    void OnSize(UINT type, int cx, int cy) override
    {
        CWnd::OnSize(type, cx, cy);
        m_pane.AdjustLayout();
    }
    void OnPaint() override { m_pane.PaintContent(this); }
    void OnSetFocus(CWnd* oldWnd) override
    {
        CWnd::OnSetFocus(oldWnd);
        if (m_pane.m_resultsWindow)
            m_pane.m_resultsWindow->SetFocus();
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == IDC_SEARCH && HIWORD(wParam) == BN_CLICKED) {
            if (CWnd* main = AfxGetMainWnd())
                main->SendMessage(WM_COMMAND, IDC_SEARCH, 0);
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }

private:
    CSearchView& m_pane;
};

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

void RegisterSearchViewTexts()
{
    static const bool registered = [] {
        zumo::StringTable::Add(
            LANG_ENGLISH, {{CSearchView::IDS_SEARCH, "Search"}, {CSearchView::IDS_CASE_SENSITIVE, "Case-Sensitive"}});
        zumo::StringTable::Add(LANG_GERMAN, {{CSearchView::IDS_SEARCH, "Suchen"},
                                             {CSearchView::IDS_CASE_SENSITIVE, "Groß-/Kleinschreibung beachten"}});
        return true;
    }();
    (void)registered;
}

CSearchView::CSearchView()
{
    RegisterSearchViewTexts();
    AddCommandHandler(ID_SHOW_SELECTED, [this] { OnShowSelected(); });
}

CSearchView::~CSearchView() = default;

BOOL CSearchView::Create(const CString& caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id, DWORD style)
{
    if (!CDockablePane::Create(caption, parent, rect, hasGripper, id, style))
        return FALSE;
    m_content = std::make_unique<Content>(*this);
    const CRect none(0, 0, 0, 0);
    if (!m_content->Create(CString(), CString(), WS_CHILD | WS_VISIBLE, none, this, 0))
        return FALSE;
    SetContent(m_content.get());
    if (!m_searchText.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, none, m_content.get(),
                             IDC_SEARCH_TEXT) ||
        !m_search.Create(LoadString(IDS_SEARCH), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, none,
                         m_content.get(), IDC_SEARCH) ||
        !m_caseSensitive.Create(LoadString(IDS_CASE_SENSITIVE), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                none, m_content.get(), IDC_CASE_SENSITIVE))
        return FALSE;
    m_caseSensitive.SetCheck(BST_UNCHECKED);
    AdjustLayout();
    return TRUE;
}

CWnd* CSearchView::GetContentWindow() const
{
    return m_content.get();
}

void CSearchView::AttachResultsTree(CWnd* treeWindow, HelpTree* tree)
{
    m_resultsWindow = treeWindow;
    m_results = tree;
    AdjustLayout();
}

CString CSearchView::GetSearchText() const
{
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
    m_resultsTitle = title;
    if (m_results)
        ::SetResultsTitle(*m_results, title, german);
}

void CSearchView::AddResult(const CString& line)
{
    if (m_results)
        ::AddResult(*m_results, line);
}

void CSearchView::OnShowSelected()
{
    if (!m_results || m_results->GetSelectedItemPage().IsEmpty())
        return;
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, ID_SHOW_RESULT, 0);
}

void CSearchView::AdjustLayout()
{
    if (!m_content || !m_content->GetSafeHwnd())
        return;
    CRect client;
    m_content->GetClientRect(&client);
    const SearchPaneLayout layout = LayoutSearchPane(client.Width(), client.Height(), GetToolBarHeight());
    if (m_searchText.GetSafeHwnd())
        m_searchText.MoveWindow(&layout.edit);
    if (m_search.GetSafeHwnd())
        m_search.MoveWindow(&layout.button);
    if (m_caseSensitive.GetSafeHwnd())
        m_caseSensitive.MoveWindow(&layout.check);
    if (m_resultsWindow && m_resultsWindow->GetSafeHwnd())
        m_resultsWindow->MoveWindow(&layout.tree);
}

void CSearchView::PaintContent(CWnd* content)
{
    CPaintDC dc(content);
    CRect client;
    content->GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
    if (m_resultsWindow && m_resultsWindow->GetSafeHwnd()) {
        CRect tree = LayoutSearchPane(client.Width(), client.Height(), GetToolBarHeight()).tree;
        tree.InflateRect(1, 1);
        CBrush shadow(kTreeFrame);
        dc.FrameRect(&tree, &shadow);
    }
}
