/*
 * Gives a window object its life on top of a toolkit widget: creation, messages, painting,
 * capture, focus, timers and destruction. An event filter turns toolkit events into messages;
 * WindowProc offers them to the virtual handlers through OnWndMsg and falls back to DefWindowProc.
 * The base handlers mostly call Default, which finds the message being handled on a stack of
 * frames kept per window. CreateEx makes the widget that the placement and painting calls work on,
 * and Release undoes it, whether the window is destroyed or the toolkit deletes the widget. A set
 * of existing windows, guarded by a mutex, lets other threads post and send messages.
 */
#include "CWnd.h"

#include "CClientDC.h"
#include "CDC.h"
#include "Cursor.h"
#include "DropEventFilter.h"
#include "Icon.h"
#include "MessageBoxWindow.h"
#include "ProcessBus.h"
#include "VirtualKeys.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QThread>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>
#include <future>
#include <mutex>
#include <set>
#include <vector>

namespace {

// Key of the property that holds the CWnd's address on its widget and client widget. CreateEx sets
// it and WndOf reads it. Release clears it before deleting the widget, so a widget still waiting
// for deletion no longer leads to the window.
const char* const kWndProperty = "zumoCWnd";

// Windows that exist, for handles and for messages posted from other threads.
std::mutex g_liveMutex;
// CreateEx inserts and Release erases, both under g_liveMutex. Pointers are looked up here by
// address, before anything behind them is read.
std::set<const CWnd*> g_live;

CWnd* g_capture = nullptr;
int g_dispatchDepth = 0; // toolkit events and posted messages being handled

// Two separate types, so that Detach can drop posted messages alone while sent ones stay queued
// until they are answered.
const QEvent::Type kPostedMessage = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kSentMessage = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(UINT msg, WPARAM wp, LPARAM lp, QEvent::Type type = kPostedMessage)
        : QEvent(type), message(msg), wParam(wp), lParam(lp)
    {
    }
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A message sent from another thread; its sender waits for the answer.
class SentMessageEvent : public PostedMessageEvent {
public:
    SentMessageEvent(UINT msg, WPARAM wp, LPARAM lp)
        : PostedMessageEvent(msg, wp, lp, kSentMessage)
    {
    }
    // The toolkit deletes an event it can no longer deliver, for instance when the filter it was
    // posted to is deleted. Answering 0 here lets the waiting sender go on; without a value its
    // future would throw.
    ~SentMessageEvent() override
    {
        if (!answered)
            answer.set_value(0);
    }
    // A promise can be set only once, so the flag tells the destructor that the value is already
    // there.
    void Answer(LRESULT result)
    {
        answer.set_value(result);
        answered = true;
    }
    std::promise<LRESULT> answer;
    bool answered = false;
};

// The window whose widget (or client widget) this is.
CWnd* WndOf(const QObject* widget)
{
    if (!widget)
        return nullptr;
    // A widget without the property gives an invalid QVariant: it belongs to the toolkit alone and
    // yields null.
    const QVariant v = widget->property(kWndProperty);
    return v.isValid() ? reinterpret_cast<CWnd*>(v.value<quintptr>()) : nullptr;
}

// While the depth is above 0, Release puts off deleting the widget and the filter, because their
// code may still be on the call stack. Code that runs handlers from a toolkit event needs one of
// these around the call.
struct DispatchScope {
    DispatchScope() { ++g_dispatchDepth; }
    ~DispatchScope() { --g_dispatchDepth; }
};

} // namespace

// Turns the toolkit's events on a window's widgets into messages, and runs its timers and posted
// messages.
class CWndEventFilter : public QObject {
public:
    explicit CWndEventFilter(CWnd* wnd) : m_wnd(wnd) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // The window is gone: messages posted to it are dropped, messages sent to it answer 0.
    void Detach()
    {
        m_wnd = nullptr;
        // Sent messages are left in the queue on purpose: their threads are waiting and get 0 from
        // event() or from the event's destructor.
        QCoreApplication::removePostedEvents(this, kPostedMessage);
    }

private:
    bool Mouse(QMouseEvent* event);
    bool Key(QKeyEvent* event);
    bool Paint(QPaintEvent* event);
    // Sends a toolkit event's message; true when the handler did not ask for the default handling.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    CWnd* m_wnd;
};

// State of one window. It lives as long as the CWnd, while the widget and the filter come with
// CreateEx and go with Release.
struct CWnd::Impl {
    // One message in progress. Frames nest when a handler sends another message; Default acts on
    // the last one and sets defaultRequested in it.
    struct Frame {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool defaultRequested = false;
    };

    CWnd* owner = nullptr;
    DWORD style = 0;
    CString text;
    QPointer<QWidget> client; // the widget that paints and takes the mouse
    CWndEventFilter* filter = nullptr;
    // True when the widget is exactly a QWidget, with no behaviour of its own to fall back on.
    // DefWindowProc then fills the background, and Dispatch keeps even unhandled events from the
    // toolkit.
    bool plainWidget = true;
    std::map<UINT_PTR, int> timers; // id -> toolkit timer
    // Area made invalid through InvalidateRect and not painted yet. Paint compares the toolkit's
    // region with it to tell requested repaints from areas exposed in other ways.
    QRegion updateRegion;
    bool erasePending = true;
    bool inPaint = false;
    bool paintErased = false; // fErase of the paint: erasing was due and the erase handler did not erase
    QRegion paintRegion;
    // 0 or 1: AcquirePaintSurface refuses a second surface while one is out.
    int activeDCs = 0;
    std::vector<Frame> frames;
    QMetaObject::Connection destroyedConnection;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true); // false once the CWnd is deleted
    HICON icons[2] = {nullptr, nullptr};                        // WM_SETICON: small, big

    // Detaches the widget from the window: no more messages, timers or capture. The widget is deleted
    // when asked (later when an event is being handled); a widget that is going away is left alone.
    void Release(bool deleteWidget);
};

void CWnd::Impl::Release(bool deleteWidget)
{
    QWidget* widget = owner->m_widget;
    if (!widget)
        return;
    {
        // Comes first, under the lock: from here on no other thread can queue a message to the
        // filter that is about to go.
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.erase(owner);
    }
    if (g_capture == owner) {
        g_capture = nullptr;
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    }
    // Disconnected before the widget is deleted, or its destroyed signal would call back into
    // Release.
    QObject::disconnect(destroyedConnection);
    for (const auto& [id, qtId] : timers)
        filter->killTimer(qtId);
    timers.clear();
    if (deleteWidget) {
        widget->setProperty(kWndProperty, QVariant());
        widget->removeEventFilter(filter);
        if (client) {
            client->setProperty(kWndProperty, QVariant());
            client->removeEventFilter(filter);
        }
    }
    // The window counts as having no widget before anything is deleted, so calls that arrive
    // during the deletion take their early returns. It also lets CreateEx be used again on the
    // same object.
    owner->m_widget = nullptr;
    owner->m_hWnd = nullptr;
    client = nullptr;
    updateRegion = QRegion();
    filter->Detach();
    // With deleteWidget false the call comes from the widget's destroyed signal, whose slot is
    // bound to the filter, so the filter has to outlive this call too.
    if (g_dispatchDepth > 0 || !deleteWidget) {
        // An event of this window or of one of its relatives is being handled: delete afterwards.
        filter->deleteLater();
        if (deleteWidget) {
            widget->hide();
            widget->deleteLater();
        }
    } else {
        delete filter;
        if (deleteWidget)
            delete widget;
    }
    filter = nullptr;
}

// Events

bool CWndEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_wnd)
        return false; // the widget outlives its window while the toolkit deletes it
    CWnd::Impl& d = *m_wnd->d;
    // For a scroll area the client is the viewport and the top is the area itself, so only one
    // flag can be true. For other widgets both are true together.
    const bool isClient = watched == d.client.data();
    const bool isTop = watched == m_wnd->m_widget;
    switch (event->type()) {
    case QEvent::Paint:
        return isClient && Paint(static_cast<QPaintEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return isClient && Mouse(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A top-level window hears keys only when it is a plain window: dialogs keep the toolkit's own
        // key handling for what their handlers leave.
        return (isClient || (isTop && d.plainWidget)) && Key(static_cast<QKeyEvent*>(event));
    // A new size makes erasing due at the next paint. The result is false, so the toolkit's own
    // resize handling still runs. A client of 640 by 480 sends 640 in the low word and 480 in the
    // high word.
    case QEvent::Resize:
        if (isClient) {
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            d.erasePending = true;
            Dispatch(WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
        }
        return false;
    case QEvent::Show:
    case QEvent::Hide:
        if (isTop) {
            d.erasePending = true;
            Dispatch(WM_SHOWWINDOW, event->type() == QEvent::Show, 0);
        }
        return false;
    case QEvent::FocusIn:
        if (isTop || isClient)
            Dispatch(WM_SETFOCUS, 0, 0);
        return false;
    case QEvent::FocusOut:
        if (isTop || isClient)
            Dispatch(WM_KILLFOCUS, 0, 0);
        return false;
    case QEvent::Close:
        if (isTop) {
            // Closing is the window's own business: WM_CLOSE destroys it unless the handler refuses.
            event->ignore();
            Dispatch(WM_CLOSE, 0, 0);
            // The event is consumed, so the toolkit does not close the widget by itself when a
            // handler refuses.
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool CWndEventFilter::event(QEvent* event)
{
    if (!m_wnd) {
        if (event->type() == kSentMessage)
            static_cast<SentMessageEvent*>(event)->Answer(0);
        if (event->type() == kPostedMessage || event->type() == kSentMessage)
            return true;
        return QObject::event(event);
    }
    if (event->type() == kPostedMessage) {
        auto* posted = static_cast<PostedMessageEvent*>(event);
        DispatchScope scope;
        m_wnd->WindowProc(posted->message, posted->wParam, posted->lParam);
        return true;
    }
    if (event->type() == kSentMessage) {
        auto* sent = static_cast<SentMessageEvent*>(event);
        DispatchScope scope;
        // This runs on the user-interface thread, so SendMessage takes its direct branch and calls
        // WindowProc instead of queueing the message again.
        sent->Answer(m_wnd->SendMessage(sent->message, sent->wParam, sent->lParam));
        return true;
    }
    if (event->type() == QEvent::Timer) {
        const int qtId = static_cast<QTimerEvent*>(event)->timerId();
        // Turns the toolkit's timer id back into the id given to SetTimer. The loop returns as
        // soon as the handler is done, since a handler that sets or kills timers changes the map
        // being walked.
        for (const auto& [id, timer] : m_wnd->d->timers)
            if (timer == qtId) {
                DispatchScope scope;
                m_wnd->WindowProc(WM_TIMER, id, 0);
                return true;
            }
    }
    return QObject::event(event);
}

// The frame works both ways: Default finds the message in it and sets defaultRequested, which is
// read here after WindowProc. When OnPaint of a scroll area window ends in Default, the result is
// false and the toolkit paints the viewport itself.
bool CWndEventFilter::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    DispatchScope scope;
    CWnd::Impl& d = *m_wnd->d;
    // A copy of the token, because d goes away with the CWnd. After the handler, nothing of the
    // window may be read until *alive has been found true.
    const std::shared_ptr<bool> alive = d.alive;
    d.frames.push_back({message, wParam, lParam});
    m_wnd->WindowProc(message, wParam, lParam);
    if (!*alive)
        return true; // the handler deleted the window
    const bool handled = !d.frames.back().defaultRequested;
    d.frames.pop_back();
    // A plain window keeps its mouse input: the toolkit would hand an unhandled click to the parent.
    return handled || d.plainWidget;
}

bool CWndEventFilter::Mouse(QMouseEvent* event)
{
    UINT flags = 0;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    // Stays 0 for a press, release or double click of a button other than left and right, and the
    // event goes to the toolkit. A held middle button shows only as MK_MBUTTON in the flags.
    UINT message = 0;
    const bool left = event->button() == Qt::LeftButton;
    const bool right = event->button() == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : 0;
        break;
    case QEvent::MouseButtonRelease:
        message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : 0;
        break;
    case QEvent::MouseButtonDblClick:
        message = left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : 0;
        break;
    default:
        message = WM_MOUSEMOVE;
        break;
    }
    if (!message)
        return false;
    zumo::detail::NoteMouseWidget(m_wnd->d->client);
    const QPoint pos = event->position().toPoint();
    // The position is packed as two 16-bit halves. OnWndMsg reads them back as signed numbers, so
    // a drag to 5 pixels left of the client under capture arrives as -5 and not as 65531.
    return Dispatch(message, flags, MAKELPARAM(pos.x(), pos.y()));
}

bool CWndEventFilter::Key(QKeyEvent* event)
{
    const UINT vk = zumo::VirtualKeyFromQt(event->key());
    if (!vk)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const zumo::ScopedKeyModifiers modifiers(event->modifiers());
    // The low word is the repeat count, 1 in both cases. For a release the top two bits say that
    // the key was down before and is now going up, so OnKeyUp gets 0xC000 as its flags.
    const LPARAM lParam = press ? 1 : static_cast<LPARAM>(0xC0000001u);
    MSG msg{m_wnd->m_hWnd, press ? WM_KEYDOWN : WM_KEYUP, vk, lParam};
    const std::shared_ptr<bool> alive = m_wnd->d->alive;
    // This window and then its parents may take the key before any handler sees it. A key taken
    // here produces no WM_CHAR either.
    if (m_wnd->WalkPreTranslateTree(&msg))
        return true;
    if (!*alive)
        return true;
    bool handled = Dispatch(msg.message, vk, lParam);
    // Printable text follows the key as WM_CHAR, first character only. Enter's text is 0x0D, below
    // 0x20, so it gives WM_KEYDOWN alone. Dispatch stands before "&& handled" so that the
    // character is sent even when WM_KEYDOWN was left to the default.
    const QString text = event->text();
    if (press && *alive && !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F)
        handled = Dispatch(WM_CHAR, text.at(0).unicode(), lParam) && handled;
    return handled;
}

// Runs one toolkit paint as WM_ERASEBKGND, when erasing is due, followed by WM_PAINT. Say a 10 by
// 10 area was invalidated with erase FALSE and no erase is pending: a paint of just that area
// skips the erase, while one that also covers newly uncovered pixels does it.
bool CWndEventFilter::Paint(QPaintEvent* event)
{
    CWnd::Impl& d = *m_wnd->d;
    const QRegion region = event->region();
    // Areas the toolkit exposes by itself (shown, uncovered, resized) are erased as the system does.
    const bool erase = d.erasePending || !region.subtracted(d.updateRegion).isEmpty();
    d.updateRegion -= region;
    d.erasePending = false;
    // AcquirePaintSurface answers only while this is set, so it goes up before the erase step and
    // not just before WM_PAINT.
    d.inPaint = true;
    d.paintRegion = region;
    d.paintErased = false;
    const std::shared_ptr<bool> alive = d.alive;
    if (erase) {
        DispatchScope scope;
        CClientDC dc(m_wnd);
        // Pushed by hand instead of through Dispatch, because the handler's own result is needed:
        // 0 means that it did not erase. The frame carries the DC, so Default can fill the
        // background through it.
        d.frames.push_back({WM_ERASEBKGND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&dc)), 0});
        const LRESULT erased = m_wnd->WindowProc(WM_ERASEBKGND, d.frames.back().wParam, 0);
        if (!*alive)
            return true;
        d.frames.pop_back();
        d.paintErased = erased == 0; // the paint handler still has to erase
    }
    const bool handled = Dispatch(WM_PAINT, 0, 0);
    if (*alive)
        d.inPaint = false;
    return handled;
}

// Window

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

CWnd::CWnd() : d(std::make_unique<Impl>())
{
    d->owner = this;
    zumo::InstallMessageBoxWindow();
}

CWnd::~CWnd()
{
    *d->alive = false;
    // No WM_DESTROY is sent here. Child windows that still exist lose their widgets together with
    // this one, and their destroyed signals release them.
    d->Release(true);
}

BOOL CWnd::Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id)
{
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

// The base takes cs as it is. An override may change it, or return FALSE to make CreateEx fail
// before a widget exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

// An override may supply another class of widget, or null to make CreateEx fail. Release deletes
// the widget, so it must be allocated with new.
QWidget* CWnd::CreateWidget(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    // The window paints every pixel itself (erasing included), so old pixels stay where it does not.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    return widget;
}

// Makes the widget, ties it to this object and sends WM_CREATE. A window that already has a widget
// gets FALSE and stays as it is. Placement, styles and id are read from cs after PreCreateWindow,
// so changes made by an override count.
BOOL CWnd::CreateEx(DWORD exStyle, const CString& className, const CString& windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param)
{
    if (m_widget)
        return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.hMenu = id;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = style;
    cs.dwExStyle = exStyle;
    cs.lpszName = windowName.GetString();
    cs.lpszClass = className.GetString();
    if (!PreCreateWindow(cs))
        return FALSE;
    const bool child = (cs.style & WS_CHILD) != 0;
    if (child && (!parent || !parent->m_widget))
        return FALSE;

    // A child goes into the parent's client widget, which makes its coordinates relative to the
    // client area. A top-level window hangs on the parent's outer widget instead; the parent is
    // then its owner, and its widget goes when the owner's is deleted.
    QWidget* parentWidget =
        parent && parent->m_widget ? (child ? parent->d->client.data() : parent->m_widget) : nullptr;
    QWidget* widget = CreateWidget(child ? parentWidget : nullptr);
    if (!widget)
        return FALSE;
    if (!child) {
        Qt::WindowFlags flags = Qt::Window;
        if (cs.dwExStyle & WS_EX_TOOLWINDOW)
            flags = Qt::Tool;
        if ((cs.style & WS_POPUP) && !(cs.style & WS_CAPTION))
            flags |= Qt::FramelessWindowHint;
        if (cs.dwExStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
        widget->setParent(parentWidget, flags);
        widget->setWindowTitle(windowName.toQString());
    }
    widget->setGeometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));

    m_widget = widget;
    // The handle is the object's own address, so FromHandle needs no table besides g_live.
    m_hWnd = this;
    m_id = static_cast<UINT>(cs.hMenu);
    m_exStyle = cs.dwExStyle;
    // Visible and disabled are left out of the stored style because GetStyle reads them from the
    // widget at each call.
    d->style = cs.style & ~(WS_VISIBLE | WS_DISABLED);
    d->text = windowName;
    d->plainWidget = !widget->inherits("QAbstractScrollArea") && widget->metaObject() == &QWidget::staticMetaObject;
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    d->client = area ? area->viewport() : widget;
    d->erasePending = true;
    d->filter = new CWndEventFilter(this);
    widget->setProperty(kWndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    d->client->setProperty(kWndProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    // Without tracking, the toolkit reports moves only while a button is down.
    d->client->setMouseTracking(true);
    widget->installEventFilter(d->filter);
    if (d->client != widget)
        d->client->installEventFilter(d->filter);
    // A widget deleted by its toolkit parent leaves the window without a widget.
    d->destroyedConnection = QObject::connect(widget, &QObject::destroyed, d->filter, [this] { d->Release(false); });
    {
        // The window enters the set before WM_CREATE, so OnCreate can already post messages to it
        // and find it by its handle.
        std::lock_guard<std::mutex> lock(g_liveMutex);
        g_live.insert(this);
    }
    if (!child)
        zumo::bus::JoinProcessBus(); // top-level windows hear the broadcasts

    // Showing comes after WM_CREATE, so what OnCreate sets up is in place before the first paint.
    // A result of -1 cancels the creation.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    if (!m_widget)
        return FALSE;
    if (m_exStyle & WS_EX_ACCEPTFILES)
        DragAcceptFiles(TRUE);
    if (cs.style & WS_DISABLED)
        widget->setEnabled(false);
    // The toolkit shows children along with their parent unless they were hidden explicitly, hence
    // the hide for a child without WS_VISIBLE.
    if (cs.style & WS_VISIBLE)
        widget->show();
    else if (child)
        widget->hide();
    return TRUE;
}

// Order matters: WM_DESTROY goes out while the widget and the children still exist, then the
// children are destroyed with a WM_DESTROY of their own, then the widget goes. FALSE means that
// there was no widget.
BOOL CWnd::DestroyWindow()
{
    if (!m_widget)
        return FALSE;
    SendMessage(WM_DESTROY);
    if (m_widget) {
        // Collected before any is destroyed, because destroying a child changes the list being
        // walked. The widget is tested again above since the handler may have released it.
        std::vector<CWnd*> children;
        for (QObject* object : d->client->children())
            if (CWnd* child = WndOf(object); child && child != this)
                children.push_back(child);
        for (CWnd* child : children)
            child->DestroyWindow();
    }
    d->Release(true);
    PostNcDestroy(); // may delete this
    return TRUE;
}

void CWnd::PostNcDestroy() {}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    // The handle is only compared, not followed, so null or the handle of a destroyed window gives
    // null.
    std::lock_guard<std::mutex> lock(g_liveMutex);
    auto* wnd = static_cast<CWnd*>(hwnd);
    return g_live.count(wnd) ? wnd : nullptr;
}

CWnd* CWnd::GetParent() const
{
    if (!m_widget)
        return nullptr;
    // Skips toolkit widgets that belong to no window. A top-level window made with a parent gets
    // its owner here.
    for (QWidget* w = m_widget->parentWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = WndOf(w))
            return wnd;
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    if (!m_widget || !d->client)
        return nullptr;
    // Direct children only; when ids repeat, the first in the client's child list is found.
    for (QObject* object : d->client->children())
        if (CWnd* child = WndOf(object); child && child != this && child->GetDlgCtrlID() == id)
            return child;
    return nullptr;
}

DWORD CWnd::GetStyle() const
{
    DWORD style = d->style;
    // isHidden is the widget's own state, so a child inside a hidden parent can still report
    // WS_VISIBLE. IsWindowVisible asks isVisible, which needs the parents to be shown too.
    if (m_widget && !m_widget->isHidden())
        style |= WS_VISIBLE;
    if (m_widget && !m_widget->isEnabled())
        style |= WS_DISABLED;
    return style;
}

// Placement

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL /*repaint*/)
{
    if (m_widget)
        m_widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (rect)
        MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

void CWnd::GetClientRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (m_widget && d->client)
        *rect = RECT{0, 0, d->client->width(), d->client->height()};
}

void CWnd::GetWindowRect(RECT* rect) const
{
    if (!rect)
        return;
    *rect = RECT{};
    if (!m_widget)
        return;
    // Measured from the widget's own corner, so a title bar or border drawn by the window system
    // is not included.
    const QPoint topLeft = m_widget->mapToGlobal(QPoint(0, 0));
    *rect = RECT{topLeft.x(), topLeft.y(), topLeft.x() + m_widget->width(), topLeft.y() + m_widget->height()};
}

void CWnd::ClientToScreen(POINT* point) const
{
    if (!point || !m_widget || !d->client)
        return;
    const QPoint global = d->client->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{global.x(), global.y()};
}

void CWnd::ScreenToClient(POINT* point) const
{
    if (!point || !m_widget || !d->client)
        return;
    const QPoint local = d->client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{local.x(), local.y()};
}

void CWnd::ScreenToClient(RECT* rect) const
{
    if (rect) {
        // Reads the rectangle as two points, left with top and right with bottom. This relies on
        // RECT keeping its four fields in that order.
        ScreenToClient(reinterpret_cast<POINT*>(&rect->left));
        ScreenToClient(reinterpret_cast<POINT*>(&rect->right));
    }
}

BOOL CWnd::ShowWindow(int showCommand)
{
    if (!m_widget)
        return FALSE;
    const BOOL wasVisible = !m_widget->isHidden();
    switch (showCommand) {
    case SW_HIDE:
        m_widget->hide();
        break;
    case SW_SHOWMAXIMIZED:
        m_widget->showMaximized();
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        m_widget->showMinimized();
        break;
    case SW_RESTORE:
        m_widget->showNormal();
        break;
    default:
        m_widget->show();
        break;
    }
    return wasVisible;
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    if (!m_widget)
        return FALSE;
    if (!(flags & SWP_NOMOVE))
        m_widget->move(x, y);
    if (!(flags & SWP_NOSIZE))
        m_widget->resize(cx, cy);
    if (flags & SWP_SHOWWINDOW)
        m_widget->show();
    // wndTop is the one insertAfter value acted on here. It restores a minimized top-level window,
    // raises it and activates it; a child is only raised.
    if (insertAfter == wndTop) {
        if (m_widget->isWindow() && m_widget->isMinimized())
            m_widget->showNormal();
        m_widget->raise();
        if (m_widget->isWindow())
            m_widget->activateWindow();
    }
    return TRUE;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_widget && m_widget->isVisible();
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_widget)
        return FALSE;
    // The result is the state before the call, with TRUE meaning disabled.
    const BOOL wasDisabled = !m_widget->isEnabled();
    m_widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_widget && m_widget->isEnabled();
}

void CWnd::SetWindowText(const CString& text)
{
    // Goes out as a message, so a WindowProc override sees it and a call from another thread is
    // carried to the user-interface thread. The sender waits, so the text pointer stays valid.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CWnd::GetWindowText(CString& text) const
{
    auto* self = const_cast<CWnd*>(this);
    // The length is asked first and one place is added for the terminator: a text of 4 characters
    // gets a buffer of 5. The copied count is clamped in case a handler answers WM_GETTEXT with
    // more than the length.
    const int length = static_cast<int>(self->SendMessage(WM_GETTEXTLENGTH));
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied =
        static_cast<int>(self->SendMessage(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    text = CString(buffer.data(), std::clamp(copied, 0, length));
}

int CWnd::GetWindowTextLength() const
{
    return static_cast<int>(const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH));
}

// Painting

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    if (!m_widget || !d->client)
        return;
    const QRect client = d->client->rect();
    // RECT excludes its right and bottom edges while QRect built from two points includes them,
    // hence the -1: 0,0,10,10 becomes the corners 0,0 and 9,9, still 10 wide. An area outside the
    // client ends the call before the erase flag is touched.
    const QRect area =
        rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)).intersected(client)
             : client;
    if (area.isEmpty())
        return;
    d->updateRegion += area;
    if (erase)
        d->erasePending = true;
    d->client->update(area);
}

void CWnd::UpdateWindow()
{
    // Paints at once instead of waiting for the loop, and only what InvalidateRect has collected.
    if (!m_widget || !d->client || d->updateRegion.isEmpty() || !d->client->isVisible())
        return;
    d->client->repaint(d->updateRegion);
}

// Lends the client widget for drawing, and only during a paint and to one user at a time;
// otherwise null. A surface obtained here must go back through ReleasePaintSurface, or later calls
// get null. The +1 turns QRect's inclusive corner back into RECT's exclusive one.
QWidget* CWnd::AcquirePaintSurface(RECT* paintBounds, BOOL* eraseNeeded)
{
    if (paintBounds)
        *paintBounds = RECT{};
    if (eraseNeeded)
        *eraseNeeded = FALSE;
    if (!m_widget || !d->client || !d->inPaint || d->activeDCs > 0)
        return nullptr;
    ++d->activeDCs;
    const QRect box = d->paintRegion.boundingRect();
    if (paintBounds && !box.isEmpty())
        *paintBounds = RECT{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    if (eraseNeeded)
        *eraseNeeded = d->paintErased;
    return d->client;
}

void CWnd::ReleasePaintSurface()
{
    if (d->activeDCs > 0)
        --d->activeDCs;
}

// Capture and focus

CWnd* CWnd::SetCapture()
{
    CWnd* previous = g_capture;
    if (!m_widget)
        return previous;
    // Recorded even when the pointer is not grabbed, so GetCapture also names a window that is not
    // visible.
    g_capture = this;
    // The offscreen platform of headless runs has no pointer to grab.
    if (d->client && d->client->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
        d->client->grabMouse();
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return g_capture;
}

BOOL ReleaseCapture()
{
    if (g_capture)
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
    g_capture = nullptr;
    return TRUE;
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_widget) {
        // Raises a policy of no focus to click focus and leaves a stronger one alone, as the enum
        // values grow with strength.
        m_widget->setFocusPolicy(std::max(m_widget->focusPolicy(), Qt::ClickFocus));
        m_widget->setFocus();
    }
    return previous;
}

CWnd* CWnd::GetFocus()
{
    // The focus may sit on an inner toolkit widget, so the nearest ancestor that belongs to a
    // window is taken.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (CWnd* wnd = WndOf(w))
            return wnd;
    return nullptr;
}

// Timers

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void* /*timerProc*/)
{
    if (!m_widget || !d->filter)
        return 0;
    // Setting an id again replaces its timer. Without this the old toolkit timer would keep
    // running with no entry in the map to stop it. Intervals below 10 are raised, so 1 becomes 10
    // milliseconds.
    KillTimer(id);
    const int qtId = d->filter->startTimer(static_cast<int>(std::max<UINT>(elapse, 10)));
    if (!qtId)
        return 0;
    d->timers[id] = qtId;
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    const auto it = d->timers.find(id);
    if (it == d->timers.end() || !d->filter)
        return FALSE;
    d->filter->killTimer(it->second);
    d->timers.erase(it);
    return TRUE;
}

// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        // A message sent from another thread runs on the user-interface thread; the sender waits. A window
        // destroyed before it runs answers 0.
        std::future<LRESULT> answer;
        {
            // The lock covers both the check and the posting, so Release cannot take the filter
            // away between them. It is dropped before the wait: the user-interface thread needs it
            // in Release, and holding it would block both threads.
            std::lock_guard<std::mutex> lock(g_liveMutex);
            if (!g_live.count(this) || !d->filter)
                return 0;
            auto* event = new SentMessageEvent(message, wParam, lParam);
            answer = event->answer.get_future();
            QCoreApplication::postEvent(d->filter, event);
        }
        return answer.get();
    }
    const std::shared_ptr<bool> alive = d->alive;
    // The frame lets a base handler reach DefWindowProc through Default. It is popped only if the
    // window object survived, since the stack is part of it.
    d->frames.push_back({message, wParam, lParam});
    const LRESULT result = WindowProc(message, wParam, lParam);
    if (*alive)
        d->frames.pop_back();
    return result;
}

std::vector<CWnd*> CWnd::GetTopLevelWindows()
{
    std::vector<CWnd*> windows;
    std::lock_guard<std::mutex> lock(g_liveMutex);
    for (const CWnd* wnd : g_live)
        if (wnd->m_widget && wnd->m_widget->isWindow())
            windows.push_back(const_cast<CWnd*>(wnd));
    return windows;
}

void CWnd::SendToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Works on a copy of the list, so the mutex is free while handlers run; they may create or
    // destroy windows, which takes the same lock.
    for (CWnd* wnd : GetTopLevelWindows())
        if (FromHandle(wnd)) // a handler may have destroyed the others
            wnd->SendMessage(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Held until the event is posted, so the filter cannot be deleted in between. The message runs
    // later, from the filter's event().
    std::lock_guard<std::mutex> lock(g_liveMutex);
    if (!g_live.count(this) || !d->filter)
        return FALSE;
    QCoreApplication::postEvent(d->filter, new PostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

int CWnd::MessageBox(const CString& text, const CString& caption, UINT type)
{
    return ::MessageBox(text, caption, type);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Unpacks the parameters and calls the matching virtual handler. FALSE sends the message on to
// DefWindowProc, which is how WM_SETTEXT, WM_GETTEXT and WM_SETICON get there.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT value = 0;
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE:
        value = OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_CLOSE:
        OnClose();
        break;
    case WM_SIZE:
        OnSize(flags, LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_SHOWWINDOW:
        OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case WM_SETFOCUS:
        OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case WM_PAINT:
        OnPaint();
        break;
    case WM_ERASEBKGND:
        value = OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(flags, point);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(flags, point);
        break;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(flags, point);
        break;
    case WM_RBUTTONDOWN:
        OnRButtonDown(flags, point);
        break;
    case WM_RBUTTONUP:
        OnRButtonUp(flags, point);
        break;
    case WM_MOUSEMOVE:
        OnMouseMove(flags, point);
        break;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        break;
    case WM_COMMAND:
        // A command or notification that nobody handled counts as not handled, and *result is left
        // alone.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        break;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &value))
            return FALSE;
        break;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        break;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        break;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        break;
    default:
        return FALSE;
    }
    if (result)
        *result = value;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_ERASEBKGND:
        // Other widget classes draw their own background, so nothing is filled for them, yet the
        // answer is still 1 for erased.
        if (auto* dc = reinterpret_cast<CDC*>(wParam); dc && d->plainWidget) {
            RECT client;
            GetClientRect(&client);
            dc->FillSolidRect(&client, m_background);
        }
        return 1;
    case WM_SETTEXT:
        d->text = CString(reinterpret_cast<const char16_t*>(lParam));
        if (m_widget && m_widget->isWindow())
            m_widget->setWindowTitle(d->text.toQString());
        return TRUE;
    case WM_SETICON: {
        // Slot 1 holds the big icon and slot 0 any other kind. The title shows the big one when
        // there is one, and the sender gets back the icon that was replaced.
        const std::size_t size = wParam == ICON_BIG ? 1 : 0;
        const HICON previous = d->icons[size];
        d->icons[size] = reinterpret_cast<HICON>(lParam);
        if (m_widget && m_widget->isWindow())
            m_widget->setWindowIcon(zumo::detail::IconOf(d->icons[1] ? d->icons[1] : d->icons[0]));
        return reinterpret_cast<LRESULT>(previous);
    }
    case WM_GETTEXTLENGTH:
        return d->text.GetLength();
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char16_t*>(lParam);
        const int capacity = static_cast<int>(wParam);
        if (!buffer || capacity <= 0)
            return 0;
        // One place is kept for the terminator: a buffer of 3 takes two characters of a longer
        // text, and the result is 2.
        const int count = std::min(capacity - 1, d->text.GetLength());
        std::copy_n(d->text.GetString(), count, buffer);
        buffer[count] = u'\0';
        return count;
    }
    default:
        return 0;
    }
}

// Repeats the message of the innermost frame with its original parameters, so changes a handler
// made to its own arguments have no effect. Setting the flag tells Dispatch that the toolkit may
// handle the event too.
LRESULT CWnd::Default()
{
    if (d->frames.empty())
        return 0;
    Impl::Frame& frame = d->frames.back();
    frame.defaultRequested = true;
    return DefWindowProc(frame.message, frame.wParam, frame.lParam);
}

// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // DefWindowProc gives 0 for WM_CREATE, and CreateEx goes on.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnClose()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}
void CWnd::OnSetFocus(CWnd*)
{
    Default();
}
void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
void CWnd::OnPaint()
{
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word of wParam is the command id, which goes along the command route. FALSE means
    // that no target took it.
    return OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr);
}
void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}
BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}
BOOL CWnd::WalkPreTranslateTree(MSG* msg)
{
    // Starts at this window and moves outwards; the first TRUE ends the walk, so an inner window
    // goes before its parents.
    for (CWnd* wnd = this; wnd; wnd = wnd->GetParent())
        if (wnd->PreTranslateMessage(msg))
            return TRUE;
    return FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

void CWnd::DragAcceptFiles(BOOL accept)
{
    // The style bit is kept in step, so m_exStyle tells whether files are accepted. CreateEx calls
    // this when the bit was given at creation.
    m_exStyle = accept ? (m_exStyle | WS_EX_ACCEPTFILES) : (m_exStyle & ~WS_EX_ACCEPTFILES);
    if (auto* filter = zumo::detail::DropEventFilter::Of(this, accept != FALSE)) {
        filter->acceptFiles = accept != FALSE;
        filter->Update();
    }
}

void CWnd::OnDropFiles(HDROP)
{
    Default();
}

DROPEFFECT CWnd::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    // The base refuses drags, here and in the handlers below; a window that takes drops overrides
    // them.
    return DROPEFFECT_NONE;
}

DROPEFFECT CWnd::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void CWnd::OnDragLeave() {}

BOOL CWnd::OnDrop(COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}
