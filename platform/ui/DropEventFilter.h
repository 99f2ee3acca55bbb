// Layer use: the drag and drop events of one window's client widget, handed to its COleDropTarget or,
// without one, to WM_DROPFILES when the window accepts dropped files (see COleDropTarget.h and
// DropFiles.h).
#pragma once

#include "DragDropTypes.h"

#include "platform/core/WinTypes.h"

#include <QObject>

#include <memory>

class CWnd;
class COleDataObject;
class COleDropTarget;
class QDropEvent;
class QWidget;

namespace zumo::detail {

class DropEventFilter : public QObject {
public:
    // The filter of the window's client widget; made on first use when make is true, else null.
    static DropEventFilter* Of(CWnd* window, bool make);
    static DropEventFilter* OfClient(QWidget* client);
    // The client widget: the scroll area's viewport, else the window's widget.
    static QWidget* ClientWidget(CWnd* window);

    CWnd* Window() const { return m_window; }

    COleDropTarget* target = nullptr;
    bool acceptFiles = false;

    // Accepts drops while a target is registered or files are accepted.
    void Update();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DropEventFilter(CWnd* window, QWidget* client);
    ~DropEventFilter() override;

    bool HandleForTarget(QEvent* event);
    bool HandleFiles(QEvent* event);
    POINT ClientPoint(const QDropEvent* event) const;

    CWnd* m_window;
    QWidget* m_client;
    std::unique_ptr<COleDataObject> m_data; // of the drag over the window
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;
};

// The key state of a drag (MK_ flags) and back.
DWORD DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
Qt::MouseButtons DragButtons(DWORD keyState);
Qt::KeyboardModifiers DragModifiers(DWORD keyState);
// Effects and the toolkit's actions.
Qt::DropActions DropActionsOf(DROPEFFECT effects);
DROPEFFECT DropEffectsOf(Qt::DropActions actions);
DROPEFFECT DropEffectOf(Qt::DropAction action);
Qt::DropAction DropActionOf(DROPEFFECT effect);
// The effect a wanted effect becomes under the allowed ones (see COleDropTarget.h).
DROPEFFECT FitDropEffect(DROPEFFECT wanted, DROPEFFECT allowed);

} // namespace zumo::detail
