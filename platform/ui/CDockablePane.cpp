/*
 * Wraps a toolkit dock widget as a window that docks at one side of a main frame. Create makes the
 * dock, then places and sizes it in the frame's main window; SetContent, AttachToTabWnd and
 * ShowPane work on that dock and do nothing when it does not exist.
 */
#include "CDockablePane.h"

#include "CFrameWnd.h"

#include <QDockWidget>
#include <QMainWindow>

#include <algorithm>

CDockablePane::CDockablePane() = default;

CDockablePane::~CDockablePane() = default;

QWidget* CDockablePane::CreateWidget(QWidget* parent)
{
    auto* dock = new QDockWidget(parent);
    // Without DockWidgetClosable the pane has no close button; the program hides it through
    // ShowPane.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    return dock;
}

BOOL CDockablePane::Create(const CString& caption, CWnd* parent, const RECT& rect, BOOL, UINT id, DWORD style)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (!frame || !frame->MainWindow())
        return FALSE;
    // The window gets the style without the bits of 0xF000; the side and WS_VISIBLE are read below
    // from the style as given.
    if (!CWnd::Create(CString(), caption, (style | WS_CHILD) & ~0xF000u, rect, parent, id))
        return FALSE;
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    dock->setWindowTitle(caption.toQString());
    dock->setObjectName(caption.toQString());
    Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
    if (style & CBRS_ALIGN_RIGHT)
        area = Qt::RightDockWidgetArea;
    else if (style & CBRS_ALIGN_TOP)
        area = Qt::TopDockWidgetArea;
    else if (style & CBRS_ALIGN_BOTTOM)
        area = Qt::BottomDockWidgetArea;
    frame->MainWindow()->addDockWidget(area, dock);
    // The rectangle's width (left, right) or height (top, bottom) is the pane's starting size.
    const bool across = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    // For a left pane with the rectangle 0, 0, 200, 600 the width 200 is used; zero or less leaves
    // the size to the toolkit.
    const int size = across ? rect.right - rect.left : rect.bottom - rect.top;
    if (size > 0)
        frame->MainWindow()->resizeDocks({dock}, {std::min(size, 4000)}, across ? Qt::Horizontal : Qt::Vertical);
    dock->setVisible((style & WS_VISIBLE) != 0);
    return TRUE;
}

void CDockablePane::SetContent(CWnd* content)
{
    if (auto* dock = qobject_cast<QDockWidget*>(GetWidget()); dock && content && content->GetWidget())
        dock->setWidget(content->GetWidget());
}

BOOL CDockablePane::AttachToTabWnd(CDockablePane* target)
{
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    auto* targetDock = target ? qobject_cast<QDockWidget*>(target->GetWidget()) : nullptr;
    auto* window = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    // Tabs need both docks under one main window, and a pane cannot be tabbed with itself.
    if (!targetDock || !window || targetDock->parentWidget() != window || targetDock == dock)
        return FALSE;
    window->tabifyDockWidget(targetDock, dock);
    return TRUE;
}

void CDockablePane::ShowPane(BOOL show, BOOL, BOOL activate)
{
    auto* dock = qobject_cast<QDockWidget*>(GetWidget());
    if (!dock)
        return;
    dock->setVisible(show != FALSE);
    if (show && activate)
        dock->raise();
}

CString CDockablePane::GetPaneName() const
{
    CString name;
    GetWindowText(name);
    return name;
}
