// Windows: creation, message dispatch, painting, mouse, timers, capture and destruction.
#include "platform/ui/CWnd.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/Cursor.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

// `RecordingWnd` answers this message with twice its wParam, so a test can tell that the handler's
// own result came back to the sender.
constexpr UINT WM_PRIVATE_NOTIFY = 0x1324;

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A window that records what reaches it and paints its client area in one colour.
class RecordingWnd : public CWnd {
public:
    // In order of arrival, including the messages sent during creation; tests clear it before they
    // count.
    std::vector<Message> messages;
    std::vector<UINT_PTR> timers;
    // The first value packs the message number in the low 16 bits and the key and button flags
    // above them.
    std::vector<std::pair<UINT, CPoint>> mouse;
    std::vector<UINT> notifyCodes;
    std::vector<CRect> paintAreas;
    // Runs parallel to `paintAreas`: entry n of both belongs to the same paint.
    std::vector<BOOL> paintErase;
    int erased = 0;
    COLORREF color = RGB(200, 0, 0);
    std::function<void()> onDestroy;
    // Only for windows made with `new`, as the object then deletes itself at the end of its
    // destruction.
    bool deleteOnDestroy = false;
    // Not owned. Several windows may share one log to show the order among them, so it must
    // outlive them.
    std::vector<RecordingWnd*>* destroyLog = nullptr;

    int Count(UINT message) const
    {
        int n = 0;
        for (const Message& m : messages)
            n += m.message == message;
        return n;
    }

    // Passing 0 for `extra` leaves out WS_VISIBLE and gives a hidden child.
    BOOL CreateChild(CWnd* parent, UINT id, const CRect& rect, DWORD extra = WS_VISIBLE)
    {
        return Create(CString(), CString(), WS_CHILD | extra, rect, parent, id);
    }

    BOOL CreateTop(const CRect& rect) { return CreateEx(0, CString(), "Top", WS_POPUP | WS_VISIBLE, rect, nullptr, 0); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recording comes before the handling, since handling a close can delete this object and
        // `messages` with it.
        messages.push_back({message, wParam, lParam});
        if (message == WM_PRIVATE_NOTIFY)
            return static_cast<LRESULT>(wParam) * 2;
        // The base class takes the message apart and calls the `On...` overrides below.
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnPaint() override
    {
        // The paint DC must exist first: its constructor fills `m_ps`, from which the area and the
        // erase flag are read.
        CPaintDC dc(this);
        paintAreas.push_back(CRect(dc.m_ps.rcPaint));
        paintErase.push_back(dc.m_ps.fErase);
        CRect client;
        GetClientRect(&client);
        // Fills the whole client area even when only a part is due; `paintAreas` keeps the part
        // that was asked for.
        dc.FillSolidRect(&client, color);
    }
    BOOL OnEraseBkgnd(CDC* dc) override
    {
        ++erased;
        return CWnd::OnEraseBkgnd(dc);
    }
    void OnTimer(UINT_PTR id) override { timers.push_back(id); }
    // The shift binds tighter than the `|`, so only the flags move up by 16 bits.
    void OnLButtonDown(UINT flags, CPoint point) override { mouse.emplace_back(WM_LBUTTONDOWN | flags << 16, point); }
    void OnLButtonUp(UINT flags, CPoint point) override { mouse.emplace_back(WM_LBUTTONUP | flags << 16, point); }
    void OnLButtonDblClk(UINT flags, CPoint point) override
    {
        mouse.emplace_back(WM_LBUTTONDBLCLK | flags << 16, point);
    }
    void OnMouseMove(UINT flags, CPoint point) override { mouse.emplace_back(WM_MOUSEMOVE | flags << 16, point); }
    BOOL OnCommand(WPARAM wParam, LPARAM) override { return LOWORD(wParam) != 999; }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override
    {
        // For WM_NOTIFY the lParam carries the address of the header. Returning TRUE makes the 7
        // the answer of the message.
        notifyCodes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        *result = 7;
        return TRUE;
    }
    void OnDestroy() override
    {
        // Logged before the base handler runs, so that a parent's entry precedes whatever that
        // handler sets off.
        if (destroyLog)
            destroyLog->push_back(this);
        if (onDestroy)
            onDestroy();
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override
    {
        // The last step of destruction. No member may be touched after the delete.
        if (deleteOnDestroy)
            delete this;
    }
};

using zumo::test::ProcessEvents;
using zumo::test::ProcessEventsUntil;

// Delivers a mouse event straight to the window's widget, without the event queue or the real
// pointer. `button` is the one that changed and `buttons` those held afterwards, so a release
// passes the left button and then none.
void SendMouse(CWnd& wnd, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* widget = wnd.GetWidget();
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

TEST(CWndTest, ChildWindowsAreFoundByTheirIdAndKnowTheirParent)
{
    RecordingWnd top, child, hidden;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 200, 100)));
    ASSERT_TRUE(child.CreateChild(&top, 4901, CRect(10, 20, 40, 60)));
    ASSERT_TRUE(hidden.CreateChild(&top, 4902, CRect(0, 0, 5, 5), 0));
    EXPECT_EQ(top.Count(WM_CREATE), 1);

    EXPECT_EQ(top.GetDlgItem(4901), &child);
    EXPECT_EQ(top.GetDlgItem(4902), &hidden);
    EXPECT_EQ(top.GetDlgItem(1), nullptr);
    EXPECT_EQ(child.GetParent(), &top);
    EXPECT_EQ(top.GetParent(), nullptr);
    EXPECT_EQ(child.GetDlgCtrlID(), 4901);
    // The handle leads back to the very same object, not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandle(child.GetSafeHwnd()), &child);

    CRect client;
    child.GetClientRect(&client);
    // The rectangle (10, 20)-(40, 60) is 30 wide and 40 high; client coordinates start at 0.
    EXPECT_EQ(client, CRect(0, 0, 30, 40));
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_FALSE(hidden.IsWindowVisible());
    // `ShowWindow` answers whether the window was visible before the call: FALSE here, then TRUE
    // for the hide that follows.
    EXPECT_FALSE(hidden.ShowWindow(SW_SHOW));
    EXPECT_TRUE(hidden.ShowWindow(SW_HIDE));
    EXPECT_FALSE(hidden.IsWindowVisible());

    // These are position and size, whereas creation takes a rectangle with right and bottom edges.
    child.MoveWindow(5, 5, 50, 10);
    child.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 50, 10));
    CPoint origin(0, 0);
    child.ClientToScreen(&origin);
    CPoint topOrigin(0, 0);
    top.ClientToScreen(&topOrigin);
    // Compared with the parent's own origin, so the result does not depend on where the top window
    // stands on the screen.
    EXPECT_EQ(origin, topOrigin + CPoint(5, 5));

    RecordingWnd orphan;
    EXPECT_FALSE(orphan.CreateChild(nullptr, 1, CRect(0, 0, 1, 1)));
}

TEST(CWndTest, WindowTextRoundTripsAndTitlesTopLevelWindows)
{
    RecordingWnd top;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 50, 50)));
    CString text;
    top.GetWindowText(text);
    EXPECT_EQ(text, "Top");
    top.SetWindowText(u"Menü  -  Seite");
    top.GetWindowText(text);
    EXPECT_EQ(text, u"Menü  -  Seite");
    // 4 letters, 2 spaces, the dash, 2 spaces and 5 letters. The umlaut counts as one, so the
    // length is in UTF-16 units and not in bytes.
    EXPECT_EQ(top.GetWindowTextLength(), 14);
    EXPECT_EQ(top.GetWidget()->windowTitle(), QString::fromUtf16(u"Menü  -  Seite"));
}

TEST(CWndTest, SendMessageRunsTheHandlerAtOnce)
{
    RecordingWnd wnd; // messages reach a window object even before it has a widget
    EXPECT_EQ(wnd.SendMessage(WM_PRIVATE_NOTIFY, 21, 0), 42);

    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    // Creation has already sent messages; without this the size check below would count them too.
    wnd.messages.clear();
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 5001, 0), 0);
    ASSERT_EQ(wnd.messages.size(), 1u);
    EXPECT_EQ(wnd.messages[0].wParam, 5001u);

    NMHDR header;
    header.idFrom = 5000;
    header.code = 101;
    EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, 5000, reinterpret_cast<LPARAM>(&header)), 7);
    EXPECT_EQ(wnd.notifyCodes, std::vector<UINT>{101});
}

TEST(CWndTest, PostMessageIsDeliveredInOrderByTheEventLoop)
{
    RecordingWnd wnd;
    EXPECT_FALSE(wnd.PostMessage(WM_USER + 1)); // no window yet
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    // Lets the messages caused by showing the window run out before the record is cleared.
    QApplication::processEvents();
    wnd.messages.clear();

    EXPECT_TRUE(wnd.PostMessage(WM_COMMAND, 352, 0));
    EXPECT_TRUE(wnd.PostMessage(WM_USER + 5, 1, 2));
    // Posting only queues; the handler has not run, because the loop has not.
    EXPECT_EQ(wnd.Count(WM_COMMAND), 0);
    std::thread worker([&] { wnd.PostMessage(WM_COMMAND, 700, 0); });
    // Joining before the loop runs fixes the order: the worker's message is certainly queued
    // behind the other two.
    worker.join();
    // The second WM_COMMAND is the last message posted, so by then the WM_USER one between them
    // has arrived as well.
    ASSERT_TRUE(ProcessEventsUntil([&] { return wnd.Count(WM_COMMAND) == 2; }));

    std::vector<Message> posted;
    for (const Message& m : wnd.messages)
        if (m.message == WM_COMMAND || m.message == WM_USER + 5)
            posted.push_back(m);
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted[0].wParam, 352u);
    EXPECT_EQ(posted[1].message, WM_USER + 5);
    EXPECT_EQ(posted[1].lParam, 2);
    EXPECT_EQ(posted[2].wParam, 700u);
}

TEST(CWndTest, MessagesPostedToADestroyedWindowAreDropped)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    EXPECT_TRUE(wnd.PostMessage(WM_USER + 9));
    // The message is still queued here, since no events have been processed since it was posted.
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(wnd.PostMessage(WM_USER + 9));
    QApplication::processEvents();
    EXPECT_EQ(wnd.Count(WM_USER + 9), 0);
    EXPECT_EQ(wnd.GetSafeHwnd(), nullptr);
    // The object itself still exists, but its address no longer counts as a window.
    EXPECT_EQ(CWnd::FromHandle(&wnd), nullptr);
}

TEST(CWndTest, SendMessageFromAWorkerThreadRunsOnTheUserInterfaceThread)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    LRESULT result = 0;
    std::atomic<bool> done = false; // set by the worker, read by this thread
    std::thread worker([&] {
        // The worker blocks in this call until the other thread has run the handler.
        result = wnd.SendMessage(WM_PRIVATE_NOTIFY, 4, 0);
        done = true;
    });
    // This thread must process events while it waits. Joining at once would leave both threads
    // waiting for each other.
    ASSERT_TRUE(ProcessEventsUntil([&] { return done.load(); }));
    worker.join();
    // Reading `result` after the join needs no lock, as the worker has ended.
    EXPECT_EQ(result, 8);
}

TEST(CWndTest, MessageSentFromAWorkerToAWindowDestroyedMeanwhileAnswersZero)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    // Starts at a value other than the expected 0, so an answer that never came would show.
    LRESULT result = -1;
    std::thread worker([&] { result = wnd.SendMessage(WM_PRIVATE_NOTIFY, 4, 0); });
    // Whether the message was queued before the window went or found it gone, the sender is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // This thread processes no events in the meantime, so the handler cannot have run. If
    // destruction did not release the sender, the join below would never return.
    wnd.DestroyWindow();
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(wnd.Count(WM_PRIVATE_NOTIFY), 0);
}

TEST(CWndTest, TimersFireUntilKilledAndRestartWithTheSameId)
{
    RecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop(CRect(0, 0, 10, 10)));
    EXPECT_EQ(wnd.SetTimer(1, 10), 1u);
    EXPECT_EQ(wnd.SetTimer(1, 10), 1u); // replaces the first
    EXPECT_EQ(wnd.SetTimer(7, 10), 7u);
    // Two ticks from both timers prove that they repeat. Every id other than 1 is counted as a
    // seven, which suffices with just two timers.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        int ones = 0, sevens = 0;
        for (UINT_PTR id : wnd.timers)
            (id == 1 ? ones : sevens) += 1;
        return ones >= 2 && sevens >= 2;
    }));
    EXPECT_TRUE(wnd.KillTimer(1));
    EXPECT_TRUE(wnd.KillTimer(7));
    EXPECT_FALSE(wnd.KillTimer(7));
    // Ticks already under way are let out and cleared first, so that anything recorded later comes
    // from a timer that outlived its kill.
    QApplication::processEvents();
    wnd.timers.clear();
    ProcessEvents(200); // a stray timer would show itself within the wait
    EXPECT_TRUE(wnd.timers.empty());
}

TEST(CWndTest, PaintHandlerPaintsTheWindow)
{
    RecordingWnd top;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 40, 30)));
    top.color = RGB(0, 128, 255);
    const QImage image = top.GetWidget()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 128, 255));
    // Right and bottom edges lie outside a rectangle, so (39, 29) is the last pixel of 40 by 30.
    EXPECT_EQ(image.pixel(39, 29), qRgb(0, 128, 255));
}

TEST(CWndTest, InvalidateRectErasesOnlyWhenAskedAndUpdateWindowPaintsAtOnce)
{
    RecordingWnd top;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 80, 60)));
    // Showing the window causes a first paint of its own. It has to be over before the records are
    // reset, or it would mix with the paints counted below.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !top.paintAreas.empty(); }));
    QApplication::processEvents();
    top.paintAreas.clear();
    top.paintErase.clear();
    top.erased = 0;

    const CRect area(10, 10, 30, 20);
    top.InvalidateRect(&area, FALSE);
    top.UpdateWindow();
    ASSERT_EQ(top.paintAreas.size(), 1u);
    EXPECT_EQ(top.paintAreas[0], area);
    EXPECT_EQ(top.erased, 0);
    EXPECT_FALSE(top.paintErase[0]);

    // The same area as before, now with erasing: the erase handler runs once, and the paint
    // handler finds nothing left to erase.
    top.InvalidateRect(&area, TRUE);
    top.UpdateWindow();
    ASSERT_EQ(top.paintAreas.size(), 2u);
    EXPECT_EQ(top.erased, 1);
    EXPECT_FALSE(top.paintErase[1]); // the default erase handler erased

    top.UpdateWindow(); // nothing pending: no paint
    EXPECT_EQ(top.paintAreas.size(), 2u);

    top.Invalidate(FALSE);
    // Marking the area as due does not paint. Without `UpdateWindow` the third paint waits for the
    // event loop.
    EXPECT_EQ(top.paintAreas.size(), 2u);
    ASSERT_TRUE(ProcessEventsUntil([&] { return top.paintAreas.size() == 3; }));
    EXPECT_EQ(top.paintAreas[2], CRect(0, 0, 80, 60));
}

TEST(CWndTest, MouseInputArrivesAsMessagesInClientCoordinates)
{
    RecordingWnd top, child;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(child.CreateChild(&top, 10, CRect(20, 20, 60, 60)));

    SendMouse(child, QEvent::MouseMove, QPoint(3, 4), Qt::NoButton, Qt::NoButton);
    SendMouse(child, QEvent::MouseButtonPress, QPoint(5, 6), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    SendMouse(child, QEvent::MouseMove, QPoint(7, 8), Qt::NoButton, Qt::LeftButton);
    SendMouse(child, QEvent::MouseButtonRelease, QPoint(9, 10), Qt::LeftButton, Qt::NoButton);
    SendMouse(child, QEvent::MouseButtonDblClick, QPoint(9, 10), Qt::LeftButton, Qt::LeftButton);

    // The flags come from the buttons still held, so the first move and the release carry none.
    // The points are those of the child, although it stands at (20, 20) in its parent.
    const std::vector<std::pair<UINT, CPoint>> expected = {
        {WM_MOUSEMOVE, CPoint(3, 4)},
        {WM_LBUTTONDOWN | (MK_LBUTTON | MK_SHIFT) << 16, CPoint(5, 6)},
        {WM_MOUSEMOVE | MK_LBUTTON << 16, CPoint(7, 8)},
        {WM_LBUTTONUP, CPoint(9, 10)},
        {WM_LBUTTONDBLCLK | MK_LBUTTON << 16, CPoint(9, 10)},
    };
    EXPECT_EQ(child.mouse, expected);
    EXPECT_TRUE(top.mouse.empty()); // a child's input does not travel on to its parent

    // A right click the child does not handle stays with it too.
    SendMouse(child, QEvent::MouseButtonPress, QPoint(1, 1), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(child.Count(WM_RBUTTONDOWN), 1);
    EXPECT_EQ(top.Count(WM_RBUTTONDOWN), 0);
}

TEST(CWndTest, CaptureBelongsToOneWindowUntilReleasedOrDestroyed)
{
    RecordingWnd top, a, b;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(a.CreateChild(&top, 1, CRect(0, 0, 10, 10)));
    ASSERT_TRUE(b.CreateChild(&top, 2, CRect(20, 0, 30, 10)));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // `SetCapture` answers the previous owner: nobody here, `a` when `b` takes over below.
    EXPECT_EQ(a.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &a);

    // With the capture held by `a`, the cursor is set on that window's widget.
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    EXPECT_EQ(a.GetWidget()->cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZENS));
    // An id that names no known cursor gives null and no substitute.
    EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<LPCWSTR>(1)), nullptr);

    EXPECT_EQ(b.SetCapture(), &a);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    a.SetCapture();
    // Destroying the owner gives the capture up without a call to `ReleaseCapture`.
    a.DestroyWindow();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST(CWndTest, DestroyWindowTellsTheWindowThenItsChildren)
{
    // Declared before the windows and therefore destroyed after them, as their destruction may
    // still write to it.
    std::vector<RecordingWnd*> log;
    RecordingWnd top, child, grandchild;
    top.destroyLog = child.destroyLog = grandchild.destroyLog = &log;
    ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
    ASSERT_TRUE(child.CreateChild(&top, 1, CRect(0, 0, 50, 50)));
    ASSERT_TRUE(grandchild.CreateChild(&child, 2, CRect(0, 0, 10, 10)));
    child.SetTimer(3, 10);

    EXPECT_TRUE(top.DestroyWindow());
    // Parents come before their children, level by level: the grandchild is last.
    EXPECT_EQ(log, (std::vector<RecordingWnd*>{&top, &child, &grandchild}));
    for (RecordingWnd* wnd : log) {
        EXPECT_EQ(wnd->GetWidget(), nullptr);
        EXPECT_EQ(wnd->GetSafeHwnd(), nullptr);
    }
    EXPECT_FALSE(top.DestroyWindow());
    // The timer went with the window, so there is none left to kill.
    EXPECT_FALSE(child.KillTimer(3));
    ProcessEvents(200);
    EXPECT_TRUE(child.timers.empty());
}

TEST(CWndTest, WindowMayDeleteItselfWhileHandlingItsOwnMessage)
{
    // On the heap, because the window deletes itself. `wnd` dangles once the close has run, which
    // is why the outcome is kept in a local variable.
    auto* wnd = new RecordingWnd;
    wnd->deleteOnDestroy = true;
    ASSERT_TRUE(wnd->CreateTop(CRect(0, 0, 10, 10)));
    bool destroyed = false;
    wnd->onDestroy = [&] { destroyed = true; };
    // WM_CLOSE from the toolkit: the default handling destroys the window, which deletes itself.
    wnd->GetWidget()->close();
    EXPECT_TRUE(destroyed);
    QApplication::processEvents();
    // `processEvents` alone may leave deferred deletions waiting; this carries them out within the
    // test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A message posted by a window that then deletes itself inside its own handler (its event filter
// outlives it until the loop runs again) is dropped, not delivered to the deleted window.
TEST(CWndTest, MessagePostedBeforeTheWindowDeletedItselfIsDropped)
{
    auto* wnd = new RecordingWnd;
    wnd->deleteOnDestroy = true;
    ASSERT_TRUE(wnd->CreateTop(CRect(0, 0, 10, 10)));
    bool destroyed = false;
    wnd->onDestroy = [&] { destroyed = true; };
    // Queued while the window lives; the close below runs at once and overtakes it.
    EXPECT_TRUE(wnd->PostMessage(WM_USER + 7));
    wnd->GetWidget()->close(); // the handler destroys and deletes the window
    ASSERT_TRUE(destroyed);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(CWndTest, ChildWidgetDeletedByTheToolkitLeavesTheWindowEmpty)
{
    // Outside the inner block, so this object outlives both its parent window and its own widget.
    RecordingWnd child;
    {
        RecordingWnd top;
        ASSERT_TRUE(top.CreateTop(CRect(0, 0, 100, 100)));
        ASSERT_TRUE(child.CreateChild(&top, 1, CRect(0, 0, 50, 50)));
        // Qt deletes child widgets together with their parent, so both window objects lose their
        // widget without a `DestroyWindow` call.
        delete top.GetWidget();
        EXPECT_EQ(top.GetWidget(), nullptr);
    }
    EXPECT_EQ(child.GetWidget(), nullptr);
    EXPECT_FALSE(child.PostMessage(WM_USER));
    // With no widget left, these two calls must do nothing and return.
    child.Invalidate();
    child.UpdateWindow();
}

} // namespace
