/*
 * Keeps a command id, a connected mark and an owner handle as dynamic properties of plain toolkit
 * actions. The id set at creation is read back on connecting, and a trigger sends it to the frame.
 * The owner leaves that route unchanged.
 */
#include "FrameActions.h"

#include "CCmdUI.h"
#include "CWnd.h"

#include <QAction>
#include <QPointer>

namespace zumo {
namespace {

const char* const kCommandProperty = "zumoCommand";
const char* const kConnectedProperty = "zumoCommandConnected";
const char* const kOwnerProperty = "zumoCommandOwner";

} // namespace

QAction* MakeCommandAction(QObject* parent, UINT id, const CString& text)
{
    auto* action = new QAction(text.toQString(), parent);
    action->setProperty(kCommandProperty, id);
    return action;
}

UINT CommandOfAction(const QAction* action)
{
    const QVariant v = action ? action->property(kCommandProperty) : QVariant();
    return v.isValid() ? v.toUInt() : 0;
}

void ConnectCommandAction(QAction* action, CWnd* frame)
{
    const UINT id = CommandOfAction(action);
    // Id 0 counts as no command. The mark keeps a second call from adding another connection,
    // which would send the command twice.
    if (!id || action->property(kConnectedProperty).toBool())
        return;
    action->setProperty(kConnectedProperty, true);
    // The handle is looked up at each trigger, so the lambda holds no pointer to a window that may
    // be gone.
    const HWND hwnd = frame->m_hWnd;
    QObject::connect(action, &QAction::triggered, action, [hwnd, id] {
        if (CWnd* target = CWnd::FromHandle(hwnd))
            target->SendMessage(WM_COMMAND, id, 0);
    });
}

void SetCommandOwner(QAction* action, CWnd* owner)
{
    action->setProperty(kOwnerProperty,
                        QVariant::fromValue(reinterpret_cast<quintptr>(owner ? owner->m_hWnd : nullptr)));
}

CWnd* OwnerOfCommandAction(const QAction* action)
{
    const QVariant v = action ? action->property(kOwnerProperty) : QVariant();
    return v.isValid() ? CWnd::FromHandle(reinterpret_cast<HWND>(v.value<quintptr>())) : nullptr;
}

void ApplyCommandUI(QAction* action, const CCmdUI& ui)
{
    if (ui.Enabled())
        action->setEnabled(*ui.Enabled());
    if (ui.Checked()) {
        // The toolkit ignores a checked state on an action that is not checkable, so this comes
        // first.
        action->setCheckable(true);
        action->setChecked(*ui.Checked() != 0);
    }
    if (ui.Text())
        action->setText(ui.Text()->toQString());
}

} // namespace zumo
