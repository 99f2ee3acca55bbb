// COleDropTarget: makes a window a target of drags, from our own windows and from other programs.
//
// Register(window) lets the drags over the window's client area reach OnDragEnter, OnDragOver,
// OnDragLeave and OnDrop with the data (COleDataObject), the key state (MK_ flags) and the point in
// client coordinates. Their base versions hand the drag to the window's handlers of the same names
// (views override them); a plain window answers DROPEFFECT_NONE and refuses the drop. Over the
// window, a drop happens only where OnDragOver last answered an effect; OnDrop gets that effect and
// its answer decides whether the drop took place. An effect the drag's source does not allow
// becomes the source's first allowed one (copy, then move, then link), so a drop the target wants is
// not lost to its effect. While a target is registered, file drops reach it too (CF_HDROP), not as
// WM_DROPFILES. Revoke, or the target's end, unregisters it; a window holds one target at a time.
#pragma once

#include "DragDropTypes.h"

#include "platform/core/CPoint.h"
#include "platform/core/WinTypes.h"

#include <QPointer>

class CWnd;
class COleDataObject;
class QWidget;

class COleDropTarget {
public:
    COleDropTarget() = default;
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE without a window, or when the window already has a target or this one serves another.
    BOOL Register(CWnd* window);
    void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave(CWnd* window);
    virtual BOOL OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT dropEffect, CPoint point);

private:
    QPointer<QWidget> m_client; // the registered window's client widget
};
