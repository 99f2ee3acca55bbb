/*
 * Ties a drop target to a window through the event filter of the window's client widget: the
 * filter points to the target, and the target remembers the widget. The drag handlers pass each
 * call on to the window they are given.
 */
#include "COleDropTarget.h"

#include "CWnd.h"
#include "DropEventFilter.h"

#include <QWidget>

using zumo::detail::DropEventFilter;

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* window)
{
    // The remembered widget doubles as the mark of being registered. It turns null when the widget
    // is destroyed, so the target can then serve another window.
    if (m_client)
        return FALSE;
    DropEventFilter* filter = DropEventFilter::Of(window, true);
    if (!filter || filter->target)
        return FALSE;
    filter->target = this;
    filter->Update();
    m_client = DropEventFilter::ClientWidget(window);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    // The comparison keeps this target from unhooking another one.
    if (DropEventFilter* filter = DropEventFilter::OfClient(m_client); filter && filter->target == this) {
        filter->target = nullptr;
        filter->Update();
    }
    m_client = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    return window ? window->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point)
{
    return window ? window->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* window)
{
    if (window)
        window->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point)
{
    return window ? window->OnDrop(data, dropEffect, point) : FALSE;
}
