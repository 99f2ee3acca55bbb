/*
 * Adds tabs, the windows dialog and closing everything to the MDI frame. The tab settings go
 * straight to the QMdiArea, so the frame's window must exist before EnableMDITabbedGroups is
 * called; until then the call does nothing.
 */
#include "CMDIFrameWndEx.h"

#include "CDocument.h"
#include "CMDIChildWndEx.h"
#include "CView.h"
#include "WindowsManagerDialog.h"

#include <QMdiArea>

#include <algorithm>

IMPLEMENT_DYNAMIC(CMDIFrameWndEx, CMDIFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWndEx, CMDIChildWnd)

void CMDIFrameWndEx::EnableMDITabbedGroups(BOOL enable, const CMDITabInfo& params)
{
    QMdiArea* area = MdiArea();
    if (!area)
        return;
    area->setViewMode(enable ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    if (!enable)
        return;
    area->setDocumentMode(true);
    // Either flag puts close buttons on the tabs; the area has one setting for them all.
    area->setTabsClosable(params.m_bActiveTabCloseButton || params.m_bTabCloseButton);
    area->setTabsMovable(params.m_bEnableTabSwap);
}

void CMDIFrameWndEx::EnableWindowsDialog(UINT commandId, const CString&, BOOL, BOOL)
{
    // The handler captures this frame and opens the modal dialog when the command arrives.
    AddCommandHandler(commandId, [this] { ShowWindowsDialog(); });
}

void CMDIFrameWndEx::ShowWindowsDialog()
{
    zumo::WindowsManagerDialog dialog(this);
    dialog.DoModal();
}

BOOL CMDIFrameWndEx::CloseAllChildFrames()
{
    // Each document is asked once, however many windows it has; then every window goes.
    std::vector<CDocument*> docs;
    for (CMDIChildWnd* child : GetChildFrames())
        if (CView* view = child->GetActiveView(); view && view->GetDocument())
            if (std::find(docs.begin(), docs.end(), view->GetDocument()) == docs.end())
                docs.push_back(view->GetDocument());
    // All are asked before the first one closes, so a refusal leaves every window open.
    for (CDocument* doc : docs)
        if (!doc->SaveModified())
            return FALSE;
    for (CDocument* doc : docs)
        doc->OnCloseDocument();
    return TRUE;
}
