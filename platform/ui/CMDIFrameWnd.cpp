/*
 * Keeps the list of child frames and the active one, and ties both to the subwindows of a
 * QMdiArea. Activation comes from the area's signal or from MDIActivate, and both end in
 * ChildActivated, which switches the menu and the title. Children enter and leave the list through
 * ChildCreated and ChildDestroyed, called from their own OnCreate and OnDestroy.
 */
#include "CMDIFrameWnd.h"

#include "CMDIChildWnd.h"
#include "CWinApp.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() = default;

QWidget* CMDIFrameWnd::CreateWidget(QWidget* parent)
{
    QWidget* widget = CFrameWnd::CreateWidget(parent);
    auto* window = qobject_cast<QMainWindow*>(widget);
    m_area = new QMdiArea(window);
    m_area->setViewMode(QMdiArea::SubWindowView);
    window->setCentralWidget(m_area);
    // The signal carries null when no subwindow is active; the last active child then keeps its
    // role, so commands and menu still follow it.
    QObject::connect(m_area, &QMdiArea::subWindowActivated, m_area, [this](QMdiSubWindow* sub) {
        if (!sub)
            return;
        for (CMDIChildWnd* child : m_children)
            if (child->SubWindow() == sub)
                ChildActivated(child);
    });
    return widget;
}

void CMDIFrameWnd::OnDestroy()
{
    m_active = nullptr;
    CFrameWnd::OnDestroy();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    // Maximized is reported for the tabbed view, not for the state of a single subwindow.
    if (maximized)
        *maximized = m_area && m_area->viewMode() == QMdiArea::TabbedView;
    return m_active;
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    auto* frame = dynamic_cast<CMDIChildWnd*>(child);
    if (!frame || std::find(m_children.begin(), m_children.end(), frame) == m_children.end())
        return;
    if (frame->SubWindow())
        m_area->setActiveSubWindow(frame->SubWindow());
    // Called directly too, since the area sends no signal for a subwindow that is already active.
    // If the signal did come, this second call finds m_active set and returns.
    ChildActivated(frame);
}

void CMDIFrameWnd::MDINext()
{
    const std::vector<CMDIChildWnd*> children = GetChildFrames();
    if (children.empty())
        return;
    auto it = std::find(children.begin(), children.end(), m_active);
    // Wraps round: with children A, B, C, B leads to C and C to A. Without an active child the
    // first one is taken.
    MDIActivate(it == children.end() || it + 1 == children.end() ? children.front() : *(it + 1));
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const
{
    std::vector<CMDIChildWnd*> ordered;
    if (!m_area)
        return ordered;
    // Only children whose subwindow is in the area are given, in the order the subwindows were
    // created.
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
        for (CMDIChildWnd* child : m_children)
            if (child->SubWindow() == sub)
                ordered.push_back(child);
    return ordered;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    return m_active ? static_cast<CFrameWnd*>(m_active) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_active && m_active->OnCmdMsg(id, code, pExtra, pHandlerInfo))
        return TRUE;
    // The frame's own view (none in an MDI frame), its handlers, then the application.
    return CFrameWnd::OnCmdMsg(id, code, pExtra, pHandlerInfo);
}

void CMDIFrameWnd::ChildCreated(CMDIChildWnd* child)
{
    m_children.push_back(child);
}

void CMDIFrameWnd::ChildDestroyed(CMDIChildWnd* child)
{
    // Leaves the list first, so the search below cannot pick the child that is going.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    // Also the case when removing the subwindow has already activated another child through the
    // signal.
    if (m_active != child)
        return;
    m_active = nullptr;
    // The next tab becomes active, as the toolkit shows it.
    CMDIChildWnd* next = nullptr;
    // The loop keeps the last one: of A, B, C, closing C activates B and closing A activates C.
    for (CMDIChildWnd* other : GetChildFrames())
        next = other;
    if (next)
        MDIActivate(next);
    else if (GetSafeHwnd())
        ShowMenu(m_nIDResource);
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::ChildActivated(CMDIChildWnd* child)
{
    if (m_active == child)
        return;
    m_active = child;
    const UINT menu = child->GetMenuResource();
    // A child without a menu of its own (0) shows the frame's menu.
    ShowMenu(menu ? menu : m_nIDResource);
    OnUpdateFrameTitle(TRUE);
}
