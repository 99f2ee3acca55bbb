/*
 * Plays a drop into a window as a sequence of Qt drag events, and finds the window that would take
 * a drop at a screen point. Both work on the client widget that carries the drop settings, so a
 * played drop reaches the same event handling as a real one. The events are sent synchronously,
 * and the answer to each decides which one follows.
 */
#include "DragDropInterceptor.h"

#include "CWnd.h"
#include "DropEventFilter.h"

#include <QApplication>
#include <QDropEvent>
#include <QWidget>

#include <vector>

namespace zumo {

DROPEFFECT DeliverDrop(CWnd* target, const QMimeData* data, CPoint point, DROPEFFECT allowedEffects, DWORD keyState)
{
    using namespace detail;
    QWidget* client = DropEventFilter::ClientWidget(target);
    if (!client || !client->acceptDrops() || !data)
        return DROPEFFECT_NONE;
    const QPoint at(point.x, point.y);
    const Qt::DropActions actions = DropActionsOf(allowedEffects);
    const Qt::MouseButtons buttons = DragButtons(keyState);
    const Qt::KeyboardModifiers modifiers = DragModifiers(keyState);

    QDragEnterEvent enter(at, actions, data, buttons, modifiers);
    // Starts from refusal, so only a handler that accepts the event counts as taking the drag.
    enter.ignore();
    QCoreApplication::sendEvent(client, &enter);
    if (!enter.isAccepted())
        return DROPEFFECT_NONE;
    QDragMoveEvent move(at, actions, data, buttons, modifiers);
    move.ignore();
    QCoreApplication::sendEvent(client, &move);
    if (!move.isAccepted()) {
        // The window has already seen the enter, so a refused move is closed with a leave that
        // lets it give up its drag state.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(client, &leave);
        return DROPEFFECT_NONE;
    }
    // The drop comes with the button released, as the window system sends it.
    QDropEvent drop(QPointF(at), actions, data, Qt::NoButton, modifiers);
    // Carries over the action the move settled on: if copy and move are allowed and the move was
    // answered with copy, the drop proposes copy.
    drop.setDropAction(move.dropAction());
    drop.ignore();
    QCoreApplication::sendEvent(client, &drop);
    return drop.isAccepted() ? DropEffectOf(drop.dropAction()) : DROPEFFECT_NONE;
}

CWnd* DropWindowAt(CPoint screenPoint, CPoint* clientPoint)
{
    using detail::DropEventFilter;
    // Widgets exist only under a QApplication; with a plain QCoreApplication the cast fails and no
    // window is found.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QPoint screen(screenPoint.x, screenPoint.y);
    std::vector<QWidget*> tops;
    if (QWidget* active = QApplication::activeWindow())
        tops.push_back(active);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != QApplication::activeWindow())
            tops.push_back(top);
    for (QWidget* top : tops) {
        if (!top->isVisible() || !top->geometry().contains(screen))
            continue;
        QWidget* widget = top->childAt(top->mapFromGlobal(screen));
        // Climbs from the innermost child towards its top-level window and stops there, so a
        // dialog never passes the drop on to the window that owns it.
        for (widget = widget ? widget : top; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
            DropEventFilter* filter = DropEventFilter::OfClient(widget);
            if (filter && widget->acceptDrops()) {
                const QPoint local = widget->mapFromGlobal(screen);
                *clientPoint = CPoint(local.x(), local.y());
                return filter->Window();
            }
        }
    }
    return nullptr;
}

} // namespace zumo
