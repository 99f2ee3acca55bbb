/*
 * Connects the program's windows with those of other programs over the message bus. What the bus
 * hands in is queued onto the user-interface thread, collected in g_pending and sent to the
 * windows by Deliver, which pauses while a modal dialog is open; searches for a window are
 * answered at once instead. In the other direction, the global functions at the end try the
 * program's own windows first and use the bus for the rest. JoinProcessBus must run after the
 * application object exists.
 */
#include "ProcessBus.h"

#include "CWnd.h"

#include "platform/core/MessageBus.h"
#include "platform/core/RegisteredMessage.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace zumo::bus {

namespace {

// A message waiting for delivery on the user-interface thread: a broadcast, or a message sent to one
// of the program's windows with its answer channel.
struct Pending {
    // The flag sent tells which part counts: false uses broadcast, true uses request and reply.
    BusMessage broadcast;
    bool sent = false;
    BusRequest request;
    BusReply reply;
};

std::unique_ptr<MessageBus> g_bus;
std::deque<Pending> g_pending; // user-interface thread only
// Set while Deliver runs its loop, so that a nested call leaves the queue to the outer one.
bool g_delivering = false;

// Handles of other programs' windows: addresses of these entries, kept for the run.
std::mutex g_remoteMutex;
// A deque keeps its elements in place when it grows at the end, so the address of an entry can
// serve as a handle; entries must not be erased.
std::deque<MemberWindow> g_remote;

bool SameText(const CString& a, const CString& b)
{
    return a.toQString().compare(b.toQString(), Qt::CaseInsensitive) == 0;
}

bool Matches(CWnd& window, const WindowQuery& query)
{
    // The class is compared first, so the window's text is fetched only when the class fits and a
    // name was asked for.
    if (!query.anyClass && !SameText(CString::FromUtf8(window.GetRuntimeClass()->m_lpszClassName), query.className))
        return false;
    if (query.anyName)
        return true;
    CString text;
    window.GetWindowText(text);
    return SameText(text, query.windowName);
}

CWnd* FindOwnWindow(const WindowQuery& query)
{
    for (CWnd* window : CWnd::GetTopLevelWindows())
        if (Matches(*window, query))
            return window;
    return nullptr;
}

// The program's top-level window of a request's number; null for any other number.
CWnd* OwnTopLevelWindow(std::uint64_t number)
{
    // The number came from outside and its window may be gone, so it is only compared with the
    // live windows and not dereferenced before one matches.
    for (CWnd* window : CWnd::GetTopLevelWindows())
        if (reinterpret_cast<std::uint64_t>(window) == number)
            return window;
    return nullptr;
}

void DeliverSent(const BusRequest& request, const BusReply& reply)
{
    CWnd* window = OwnTopLevelWindow(request.window);
    if (!window || request.message != WM_COPYDATA)
        return; // unanswered
    // The block points into the request's own copy of the data, so a handler may use it only
    // during the call and must copy what it wants to keep.
    COPYDATASTRUCT block;
    block.dwData = request.dwData;
    block.cbData = static_cast<DWORD>(request.data.size());
    block.lpData = request.data.empty() ? nullptr : request.data.data();
    reply.Answer(static_cast<std::int64_t>(window->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block))));
}

MemberWindow* RemoteWindowOf(HWND handle)
{
    std::lock_guard<std::mutex> lock(g_remoteMutex);
    // The pointer can be used after the lock is released, because entries are neither removed nor
    // changed once added.
    for (MemberWindow& window : g_remote)
        if (static_cast<void*>(&window) == handle)
            return &window;
    return nullptr;
}

void Deliver();

// Watches modal dialogs closing, to deliver what waited for them.
class ModalWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Runs for every event of the application, so the cheap tests come first and nothing
        // happens while no message waits.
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
    // A handler may open a dialog or run an event loop, through which new messages reach this
    // function while one is still being handled.
    if (g_delivering)
        return; // the outer loop goes on with what arrives meanwhile
    g_delivering = true;
    // The condition is tested before each message: if a handler leaves a modal dialog open, the
    // rest stays queued until the watcher sees that dialog hide.
    while (!g_pending.empty() && !QApplication::activeModalWidget()) {
        // Copied and removed before the handler runs, since the handler can let further messages
        // into the queue.
        const Pending next = g_pending.front();
        g_pending.pop_front();
        if (next.sent) {
            DeliverSent(next.request, next.reply);
            continue;
        }
        const BusMessage& message = next.broadcast;
        // Registered numbers can differ between programs, so a named message is translated to this
        // program's number; one without a name keeps the number it was sent with.
        const UINT number = message.name.IsEmpty() ? message.message : RegisterWindowMessageW(message.name);
        CWnd::SendToTopLevelWindows(number, message.wParam, message.lParam);
    }
    g_delivering = false;
}

// Ends the bus membership first, so that nothing new arrives, then drops what was not delivered.
void Leave()
{
    g_bus.reset();
    g_pending.clear();
}

} // namespace

bool JoinProcessBus()
{
    // The bus object is created once; later calls only report whether it joined and do not try
    // again.
    if (g_bus)
        return g_bus->IsJoined();
    // Without the application object there is no event loop to queue messages onto, and a later
    // call may still succeed.
    if (!qApp)
        return false;
    g_bus = std::make_unique<MessageBus>(
        [](const BusMessage& message) {
            // The message is captured by value because the queued function runs after this
            // callback has returned.
            QMetaObject::invokeMethod(
                qApp,
                [message] {
                    g_pending.push_back({message, false, {}, {}});
                    Deliver();
                },
                Qt::QueuedConnection);
        },
        CString(),
        [](const BusRequest& request, const BusReply& reply) {
            QMetaObject::invokeMethod(
                qApp,
                [request, reply] {
                    if (request.kind == BusRequest::Kind::FindWindow) {
                        // Runs no handler: answered at once, also under a modal dialog.
                        reply.Answer(
                            static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(FindOwnWindow(request.query))));
                        return;
                    }
                    // A sent message takes its place in the same queue as the broadcasts, which
                    // keeps the order of arrival between the two kinds.
                    g_pending.push_back({{}, true, request, reply});
                    Deliver();
                },
                Qt::QueuedConnection);
        });
    // The application object owns the watcher and deletes it at its own end.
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
    // The broadcast value is not the address of a window, so it must be dealt with before the
    // handle is looked up.
    if (window == HWND_BROADCAST)
        return zumo::bus::BroadcastMessage(zumo::bus::RegisteredMessageName(message), message, wParam, lParam) >= 0
                   ? TRUE
                   : FALSE;
    CWnd* wnd = CWnd::FromHandle(window);
    return wnd ? wnd->PostMessage(message, wParam, lParam) : FALSE;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* own = CWnd::FromHandle(window))
        return own->SendMessage(message, wParam, lParam);
    const zumo::bus::MemberWindow* remote = zumo::bus::RemoteWindowOf(window);
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    // An unknown handle, another message or a null block ends here with 0, before the block is
    // read.
    if (!remote || message != WM_COPYDATA || !block)
        return 0;
    std::int64_t answer = 0;
    zumo::bus::SendToMemberWindow(*remote, message, 0, 0, block->dwData, block->lpData, block->cbData, answer,
                                  zumo::bus::kSentMessageTimeoutMs);
    return static_cast<LRESULT>(answer);
}

HWND FindWindowW(const char16_t* className, const char16_t* windowName)
{
    zumo::bus::WindowQuery query;
    // A null argument matches anything, which the query keeps apart from an empty string.
    query.anyClass = !className;
    query.className = CString(className);
    query.anyName = !windowName;
    query.windowName = CString(windowName);
    if (CWnd* own = zumo::bus::FindOwnWindow(query))
        return own->GetSafeHwnd();
    const CString self = zumo::bus::g_bus ? zumo::bus::g_bus->SocketPath() : CString();
    zumo::bus::MemberWindow found;
    if (!zumo::bus::FindMemberWindow(query, found, self))
        return nullptr;
    std::lock_guard<std::mutex> lock(zumo::bus::g_remoteMutex);
    // A window found before gets its old handle back, so handles can be compared and repeated
    // searches do not let the list grow.
    for (zumo::bus::MemberWindow& known : zumo::bus::g_remote)
        if (known.member == found.member && known.window == found.window)
            return &known;
    zumo::bus::g_remote.push_back(found);
    return &zumo::bus::g_remote.back();
}
