/*
 * Builds a docking pane whose content is a page control over a QToolBox. The pane creates the
 * control as its child, and pages are then added to it as widgets of windows that already exist.
 * Until the control has its widget, its methods answer with FALSE, 0, -1 or an empty text.
 */
#include "CMFCOutlookBar.h"

#include <QToolBox>

QWidget* CMFCOutlookBarTabCtrl::CreateWidget(QWidget* parent)
{
    return new QToolBox(parent);
}

QToolBox* CMFCOutlookBarTabCtrl::Box() const
{
    return qobject_cast<QToolBox*>(GetWidget());
}

BOOL CMFCOutlookBarTabCtrl::AddControl(CWnd* wnd, const CString& name, int, BOOL, DWORD)
{
    QToolBox* box = Box();
    if (!box || !wnd || !wnd->GetWidget())
        return FALSE;
    // The toolbox becomes the parent of the page's widget; new pages go to the end.
    box->addItem(wnd->GetWidget(), name.toQString());
    wnd->GetWidget()->show();
    return TRUE;
}

int CMFCOutlookBarTabCtrl::GetTabsNum() const
{
    return Box() ? Box()->count() : 0;
}

CString CMFCOutlookBarTabCtrl::GetTabLabel(int index) const
{
    return Box() ? CString(Box()->itemText(index)) : CString();
}

int CMFCOutlookBarTabCtrl::GetActiveTab() const
{
    return Box() ? Box()->currentIndex() : -1;
}

BOOL CMFCOutlookBarTabCtrl::SetActiveTab(int index)
{
    // Checked here so that the caller learns of a bad index.
    if (!Box() || index < 0 || index >= Box()->count())
        return FALSE;
    Box()->setCurrentIndex(index);
    return TRUE;
}

CMFCOutlookBar::CMFCOutlookBar() = default;

CMFCOutlookBar::~CMFCOutlookBar() = default;

BOOL CMFCOutlookBar::Create(const CString& caption, CWnd* parent, const RECT& rect, BOOL hasGripper, UINT id,
                            DWORD style)
{
    if (!CDockablePane::Create(caption, parent, rect, hasGripper, id, style))
        return FALSE;
    // The page control takes the id after the pane's own. If it fails, the pane is destroyed too,
    // so no empty pane is left behind.
    if (!m_tabs.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id + 1)) {
        DestroyWindow();
        return FALSE;
    }
    SetContent(&m_tabs);
    return TRUE;
}
