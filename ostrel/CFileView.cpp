/*
 * Builds a pane from an inner client window holding a toolbar above a tree, and passes the user's
 * choices on to the main window. OnCreate makes the client window first because the tree and the
 * toolbar are its children, then loads the images and places everything. Commands reach OnCommand,
 * which runs the pane's own handlers for the two toolbar commands and forwards the tree's
 * selection command.
 */
#include "CFileView.h"

#include "PaneHelpers.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWinApp.h"

CFileView::CFileView()
{
    RegisterPaneResources();
    m_tree.Reset();
    AddCommandHandler(ID_PANE_SHOW_SELECTED, [this] { OnShowSelected(); });
    AddCommandHandler(ID_PANE_BOOKMARK, [this] { OnBookmark(); });
}

CFileView::~CFileView() = default;

void CFileView::SetToolBarIds(UINT toolBarResourceId, UINT highColourBitmapId)
{
    m_toolBarResourceId = toolBarResourceId;
    m_highColourBitmapId = highColourBitmapId;
}

int CFileView::OnCreate(LPCREATESTRUCT cs)
{
    // Without a toolbar id creation succeeds but makes no child windows, so the other methods have
    // to test for them. SetToolBarIds must therefore come before creation.
    if (m_toolBarResourceId == 0)
        return 0;
    if (CDockablePane::OnCreate(cs) == -1)
        return -1;
    m_window = std::make_unique<PaneClientWindow<CFileView>>(*this);
    if (!m_window->Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0))
        return -1;
    SetContent(m_window.get());
    const DWORD treeStyle = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    if (!m_tree.Create(treeStyle, CRect(0, 0, 0, 0), m_window.get(), kTreeId))
        return -1;
    if (!m_toolBar.CreateInPane(m_window.get(), this, m_toolBarResourceId))
        return -1;
    OnChangeVisualStyle();
    AdjustLayout();
    return 0;
}

void CFileView::OnChangeVisualStyle()
{
    // The toolbar exists only after OnCreate has got that far, while the images can be made
    // without it.
    if (m_toolBar.GetSafeHwnd())
        m_toolBar.LoadToolBar(m_toolBarResourceId, 0, 0, TRUE);
    MakePaneTreeImages(m_images, m_highColourImages);
    m_tree.SetImageList(&m_images);
}

void CFileView::OnSize(UINT type, int cx, int cy)
{
    CDockablePane::OnSize(type, cx, cy);
    AdjustLayout();
}

void CFileView::AdjustLayout()
{
    // A size message can arrive before all the children exist, and an empty pane never gets them.
    if (!m_window || !m_window->GetSafeHwnd() || !m_tree.GetSafeHwnd() || !m_toolBar.GetSafeHwnd())
        return;
    CRect client;
    m_window->GetClientRect(&client);
    const int toolBarHeight = m_toolBar.CalcFixedLayout(FALSE, TRUE).cy;
    m_toolBar.MoveWindow(client.left, client.top, client.Width(), toolBarHeight);
    // In a client area of 200 by 300 with a toolbar 24 high, the tree starts at (1, 25) and is 198
    // by 274, which leaves one pixel free at the left, right and bottom.
    m_tree.MoveWindow(client.left + 1, client.top + toolBarHeight + 1, client.Width() - 2,
                      client.Height() - toolBarHeight - 2);
}

void CFileView::PaintClient(CWnd& window)
{
    PaintPaneWindow(window, m_tree);
}

void CFileView::OnSetFocus(CWnd* oldWnd)
{
    CDockablePane::OnSetFocus(oldWnd);
    if (m_tree.GetSafeHwnd())
        m_tree.SetFocus();
}

BOOL CFileView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word can hold a notification code, so only the low word is compared.
    const UINT id = LOWORD(wParam);
    if (id == ID_PANE_SHOW_SELECTED || id == ID_PANE_BOOKMARK)
        return OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    // The tree's selection command goes on to the main window.
    if (CWnd* main = MainWindow(); main && main != this && id != 0 && id == m_tree.GetSelectionCommand()) {
        main->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CDockablePane::OnCommand(wParam, lParam);
}

CWnd* CFileView::MainWindow()
{
    return PaneMainWindow(this);
}

void CFileView::OnShowSelected()
{
    if (!m_tree.GetSelectedItem())
        return;
    if (CWnd* main = MainWindow())
        main->SendMessage(WM_COMMAND, m_tree.GetSelectionCommand(), 0);
}

void CFileView::OnBookmark()
{
    // Posted rather than sent, so the call returns at once and the main window handles the command
    // later.
    if (CWnd* main = MainWindow())
        main->PostMessage(WM_COMMAND, ID_PANE_BOOKMARK, 0);
}

void CFileView::AddBookmark(const CString& title, const CString& page)
{
    m_tree.AddFavorite(title, page);
    m_changed = 1;
}

void CFileView::SelectNextPage()
{
    SelectPage(true);
}

void CFileView::SelectPreviousPage()
{
    SelectPage(false);
}

void CFileView::SelectPage(bool next)
{
    HTREEITEM current = m_tree.GetSelectedItem();
    if (!current)
        current = m_tree.GetRootItem();
    const CHtmlTreeItems& records = m_tree.GetRecords();
    // The search starts beside the current record, so going forward without a selection passes
    // over the root's own page. In an empty tree both searches give null.
    HTREEITEM target = next ? records.GetNextPageItem(current) : records.GetPreviousPageItem(current);
    if (!target)
        return;
    m_tree.SelectItem(target);
    m_tree.SetFocus();
    m_tree.m_navigationFlag = 1;
}
