/*
 * Translates Qt drag and drop events on a window's client widget into calls on its COleDropTarget,
 * or into a WM_DROPFILES message when the window has no target but accepts files. Of finds or
 * makes the filter of a window, and eventFilter then routes the events, a target taking precedence
 * over file handling. Between enter and leave or drop the filter keeps the data object and the
 * last effect, and that effect decides whether a drop reaches the target. The conversion functions
 * translate key states, actions and effects between Qt and the Windows constants.
 */
#include "DropEventFilter.h"

#include "COleDataObject.h"
#include "COleDropTarget.h"
#include "CWnd.h"
#include "DropFiles.h"
#include "GlobalMemory.h"
#include "WinMessages.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace zumo::detail {

namespace {

bool HasLocalFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

std::vector<CString> LocalFiles(const QMimeData* data)
{
    std::vector<CString> files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files.emplace_back(url.toLocalFile());
    return files;
}

// Answers a drag position with the effect: none ignores it, others accept it with their action.
void Answer(QDropEvent* event, DROPEFFECT effect)
{
    // The effect is fitted to what the source offers, so a copy answer to a drag that allows only
    // moving is accepted as a move.
    const DROPEFFECT fitted = FitDropEffect(effect, DropEffectsOf(event->possibleActions()));
    if (fitted == DROPEFFECT_NONE) {
        event->ignore();
        return;
    }
    event->setDropAction(DropActionOf(fitted));
    event->accept();
}

} // namespace

// Only three buttons, Shift and Ctrl are carried over; the left button with Ctrl and Alt held
// gives MK_LBUTTON | MK_CONTROL.
DWORD DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

Qt::MouseButtons DragButtons(DWORD keyState)
{
    Qt::MouseButtons buttons;
    if (keyState & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (keyState & MK_RBUTTON)
        buttons |= Qt::RightButton;
    if (keyState & MK_MBUTTON)
        buttons |= Qt::MiddleButton;
    return buttons;
}

Qt::KeyboardModifiers DragModifiers(DWORD keyState)
{
    Qt::KeyboardModifiers modifiers;
    if (keyState & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keyState & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

Qt::DropActions DropActionsOf(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

DROPEFFECT DropEffectsOf(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    for (const DROPEFFECT effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        if (actions & DropActionOf(effect))
            effects |= effect;
    return effects;
}

DROPEFFECT DropEffectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

// A mask of several effects yields one action, move before copy before link: DROPEFFECT_COPY |
// DROPEFFECT_MOVE gives MoveAction.
Qt::DropAction DropActionOf(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// Reduces a wanted mask to a single effect that the source allows, after removing bits other than
// copy, move and link. An overlap is resolved in the order move, copy, link. Without an overlap
// the first allowed effect in the order copy, move, link is taken instead of refusing. Wanted 3
// (copy, move) and allowed 5 (copy, link) overlap in 1, so copy; wanted 4 (link) and allowed 3 do
// not overlap, and copy results too.
DROPEFFECT FitDropEffect(DROPEFFECT wanted, DROPEFFECT allowed)
{
    const DROPEFFECT kinds = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    wanted &= kinds;
    allowed &= kinds;
    if (wanted == DROPEFFECT_NONE || allowed == DROPEFFECT_NONE)
        return DROPEFFECT_NONE;
    if (const DROPEFFECT both = wanted & allowed)
        for (const DROPEFFECT effect : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK})
            if (both & effect)
                return effect;
    for (const DROPEFFECT effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_LINK})
        if (allowed & effect)
            return effect;
    return DROPEFFECT_NONE;
}

// A scroll area gets its drag events at the viewport, so the filter and the accept flag belong
// there; other widgets are their own client area.
QWidget* DropEventFilter::ClientWidget(CWnd* window)
{
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        return area->viewport();
    return widget;
}

DropEventFilter* DropEventFilter::OfClient(QWidget* client)
{
    if (!client)
        return nullptr;
    // The filter is a QObject child of its client, so the child list serves as the lookup and no
    // separate table has to be kept in step.
    for (QObject* child : client->children())
        if (auto* filter = dynamic_cast<DropEventFilter*>(child))
            return filter;
    return nullptr;
}

DropEventFilter* DropEventFilter::Of(CWnd* window, bool make)
{
    QWidget* client = ClientWidget(window);
    if (!client)
        return nullptr;
    if (DropEventFilter* filter = OfClient(client))
        return filter;
    // The client becomes the filter's parent and deletes it along with itself; callers must not
    // delete it.
    return make ? new DropEventFilter(window, client) : nullptr;
}

DropEventFilter::DropEventFilter(CWnd* window, QWidget* client) : QObject(client), m_window(window), m_client(client)
{
    client->installEventFilter(this);
}

DropEventFilter::~DropEventFilter() = default;

void DropEventFilter::Update()
{
    // Qt delivers drags only to widgets that accept drops, so this has to run after target or
    // acceptFiles changes.
    m_client->setAcceptDrops(target || acceptFiles);
}

POINT DropEventFilter::ClientPoint(const QDropEvent* event) const
{
    // The client widget's coordinates are the window's client coordinates.
    const QPoint point = event->position().toPoint();
    return POINT{point.x(), point.y()};
}

// Returning true keeps the event from the widget, false lets it through. The handle check stands
// before the first use of m_window, whose window may be gone.
bool DropEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A window destroyed with a drag over it leaves its widget to the event loop for a while.
    if (watched != m_client || !CWnd::FromHandle(m_window) || !m_window->GetWidget())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        if (target)
            return HandleForTarget(event);
        if (acceptFiles)
            return HandleFiles(event);
        return false;
    default:
        return false;
    }
}

bool DropEventFilter::HandleForTarget(QEvent* event)
{
    COleDropTarget* const dropTarget = target;
    if (event->type() == QEvent::DragLeave) {
        // m_data marks a drag the target knows about; without it there is nothing for the target
        // to leave.
        if (m_data)
            dropTarget->OnDragLeave(m_window);
        m_data.reset();
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const POINT point = ClientPoint(drop);
    const DWORD keys = DragKeyState(drop->buttons(), drop->modifiers());
    switch (event->type()) {
    case QEvent::DragEnter: {
        // The object lives until the leave or drop, so the target sees the same data object in the
        // moves that follow.
        m_data = std::make_unique<COleDataObject>(drop->mimeData(), point);
        m_lastEffect = dropTarget->OnDragEnter(m_window, m_data.get(), keys, CPoint(point));
        Answer(drop, m_lastEffect);
        // The drag must stay with the window for its moves, whatever the first answer.
        drop->accept();
        return true;
    }
    case QEvent::DragMove:
        // A move can come without an enter handled here, for instance when the target was set
        // while the drag was already over the window.
        if (!m_data)
            m_data = std::make_unique<COleDataObject>(drop->mimeData(), point);
        m_lastEffect = dropTarget->OnDragOver(m_window, m_data.get(), keys, CPoint(point));
        Answer(drop, m_lastEffect);
        return true;
    case QEvent::Drop: {
        // The drop gets its own data object on the stack, which stays valid during OnDrop even if
        // the filter and its members are destroyed there.
        COleDataObject data(drop->mimeData(), point);
        m_data.reset();
        // The last enter or move answer decides: if it was none, OnDrop is not called. Otherwise
        // OnDrop receives the fitted effect, so a last answer of copy on a move-only drag arrives
        // as move.
        Answer(drop, m_lastEffect);
        const DROPEFFECT effect = drop->isAccepted() ? DropEffectOf(drop->dropAction()) : DROPEFFECT_NONE;
        m_lastEffect = DROPEFFECT_NONE;
        // The drop may close the window: nothing of this filter is used after it.
        if (effect == DROPEFFECT_NONE || !dropTarget->OnDrop(m_window, &data, effect, CPoint(point))) {
            // Action and accepted flag are both cleared, so that a declined move is not reported
            // to the source as done.
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

bool DropEventFilter::HandleFiles(QEvent* event)
{
    // File handling keeps nothing between events, so a leave needs no work but is still consumed.
    if (event->type() == QEvent::DragLeave)
        return true;
    auto* drop = static_cast<QDropEvent*>(event);
    // One local file among the URLs is enough to take the drag; LocalFiles later leaves out the
    // URLs that are not local.
    if (!HasLocalFiles(drop->mimeData())) {
        drop->ignore();
        return true;
    }
    Answer(drop, DROPEFFECT_COPY);
    if (event->type() == QEvent::Drop && drop->isAccepted()) {
        HGLOBAL files = MakeFileDrop(LocalFiles(drop->mimeData()), ClientPoint(drop));
        // Sent rather than posted, so the handler has returned before the handle is released
        // below.
        m_window->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(files), 0);
        GlobalFree(files); // released after the message in any case (DragFinish may have done it)
    }
    return true;
}

} // namespace zumo::detail
