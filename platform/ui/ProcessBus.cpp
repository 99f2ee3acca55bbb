#include "ProcessBus.h"

#include "CWnd.h"

#include "platform/core/MessageBus.h"
#include "platform/core/RegisteredMessage.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <deque>
#include <memory>

namespace zumo::bus {

namespace {

std::unique_ptr<MessageBus> g_bus;
std::deque<BusMessage> g_pending; // user-interface thread only
bool g_delivering = false;

void Deliver();

// Watches modal dialogs closing, to deliver what waited for them.
class ModalWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !g_pending.empty() && object->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(object);
            if (widget->isWindow() && widget->isModal())
                QMetaObject::invokeMethod(
                    qApp, [] { Deliver(); }, Qt::QueuedConnection);
        }
        return false;
    }
};

void Deliver()
{
    if (g_delivering)
        return; // the outer loop goes on with what arrives meanwhile
    g_delivering = true;
    while (!g_pending.empty() && !QApplication::activeModalWidget()) {
        const BusMessage message = g_pending.front();
        g_pending.pop_front();
        const UINT number = message.name.IsEmpty() ? message.message : RegisterWindowMessageW(message.name);
        CWnd::SendToTopLevelWindows(number, message.wParam, message.lParam);
    }
    g_delivering = false;
}

void Leave()
{
    g_bus.reset();
    g_pending.clear();
}

} // namespace

bool JoinProcessBus()
{
    if (g_bus)
        return g_bus->IsJoined();
    if (!qApp)
        return false;
    g_bus = std::make_unique<MessageBus>([](const BusMessage& message) {
        QMetaObject::invokeMethod(
            qApp,
            [message] {
                g_pending.push_back(message);
                Deliver();
            },
            Qt::QueuedConnection);
    });
    qApp->installEventFilter(new ModalWatcher(qApp));
    qAddPostRoutine(Leave);
    return g_bus->IsJoined();
}

bool IsProcessBusJoined()
{
    return g_bus && g_bus->IsJoined();
}

int PendingMessageCount()
{
    return static_cast<int>(g_pending.size());
}

} // namespace zumo::bus

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window == HWND_BROADCAST)
        return zumo::bus::BroadcastMessage(zumo::bus::RegisteredMessageName(message), message, wParam, lParam) >= 0
                   ? TRUE
                   : FALSE;
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->PostMessage(message, wParam, lParam) : FALSE;
}
