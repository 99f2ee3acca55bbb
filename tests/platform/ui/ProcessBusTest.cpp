#include "platform/ui/ProcessBus.h"
#include "platform/ui/CWnd.h"

#include "platform/core/RegisteredMessage.h"

#include "support/BusRecorder.h"
#include "support/BusTool.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The defaulted comparison lets whole vectors be compared, which checks number and order of the
// messages along with their values.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Heard&, const Heard&) = default;
};

// A main window that notes the registered messages it gets.
class ListeningWindow : public CWnd {
public:
    ListeningWindow() { Create(CString(), "Listener", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0); }
    // Destroying the window here, while the derived part still exists, keeps late messages from
    // reaching a list that is already gone.
    ~ListeningWindow() override { DestroyWindow(); }
    std::vector<Heard> heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Ordinary window messages lie below this bound and are not noted, so the counts depend on
        // registered messages only.
        if (message >= zumo::bus::kFirstRegisteredMessage)
            heard.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ProcessBusTest, BroadcastReachesTheWindowsOfEveryProgramSenderIncluded)
{
    ListeningWindow window;
    ASSERT_TRUE(zumo::bus::IsProcessBusJoined()); // the first main window joined
    // The listener has to be running before the broadcast, or it would miss it.
    auto peer = zumo::test::StartBusTool({"listen", "1"});
    ASSERT_TRUE(peer);

    // Both processes register the same name and must get the same number, which the listener
    // prints back.
    const UINT ready = RegisterWindowMessageW("TAMBLO_READY");
    // The negative value shows that the sign survives the trip to the other process.
    EXPECT_TRUE(::PostMessage(HWND_BROADCAST, ready, 7, -8));
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return !window.heard.empty(); }));
    EXPECT_EQ(window.heard, (std::vector<Heard>{{ready, 7, -8}}));
    ASSERT_TRUE(zumo::test::WaitForEnd(*peer));
    EXPECT_EQ(peer->readAllStandardOutput(), "TAMBLO_READY " + QByteArray::number(ready) + " 7 -8\n");
}

TEST(ProcessBusTest, MessagesWaitUntilTheLastModalDialogHasClosedAndKeepTheirOrder)
{
    ListeningWindow window;
    QDialog outer;
    QDialog inner(&outer);
    // 99 is a count the test never expects, so the checks for zero fail if the nested code did not
    // run.
    std::size_t heardUnderInner = 99;
    std::size_t heardUnderOuter = 99;
    int pendingUnderInner = 0;
    // Each timer fires inside the loop of the dialog opened after it: the first runs in outer.exec
    // and opens the inner dialog, the second runs in inner.exec. Both dialogs are therefore open
    // when the messages arrive.
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [&] {
            // Another program broadcasts three messages while both dialogs are open.
            EXPECT_EQ(zumo::test::RunBusTool({"send", "JOSTAL_READY", "0", "1002", "3"}), QByteArray("1\n"));
            EXPECT_TRUE(zumo::test::ProcessEventsUntil([] { return zumo::bus::PendingMessageCount() == 3; }));
            pendingUnderInner = zumo::bus::PendingMessageCount();
            heardUnderInner = window.heard.size();
            inner.accept();
        });
        inner.exec();
        // Gives the held messages time to slip through too early, now that only the outer dialog
        // is open.
        zumo::test::ProcessEvents(100);
        heardUnderOuter = window.heard.size();
        outer.accept();
    });
    outer.exec();
    EXPECT_EQ(pendingUnderInner, 3);
    EXPECT_EQ(heardUnderInner, 0u);
    EXPECT_EQ(heardUnderOuter, 0u); // one dialog is still open
    // Closing the outer dialog releases the messages, but they still need the event loop to reach
    // the window.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return window.heard.size() == 3; }));
    const UINT ready = RegisterWindowMessageW("JOSTAL_READY");
    // The tool's wParam counts 0, 1, 2, which makes the order visible.
    EXPECT_EQ(window.heard, (std::vector<Heard>{{ready, 0, 1002}, {ready, 1, 1002}, {ready, 2, 1002}}));
    EXPECT_EQ(zumo::bus::PendingMessageCount(), 0);
}

// A main window that keeps the WM_COPYDATA blocks it gets and answers with 1000 plus the size.
class CopyDataWindow : public CWnd {
public:
    CopyDataWindow() { Create(CString(), "Copy Target", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0); }
    ~CopyDataWindow() override { DestroyWindow(); }
    std::vector<std::pair<UINT_PTR, QByteArray>> blocks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_COPYDATA)
            return CWnd::WindowProc(message, wParam, lParam);
        const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The bytes are copied because the sender's block is only valid while the message is being
        // handled.
        blocks.emplace_back(block->dwData,
                            QByteArray(static_cast<const char*>(block->lpData), static_cast<int>(block->cbData)));
        // The size in the answer lets the sender see that the block came through whole: 2 bytes
        // give 1002.
        return 1000 + block->cbData;
    }
};

TEST(ProcessBusTest, AnotherProgramFindsAWindowByItsTitleAndSendsItACopyOfTheBlock)
{
    CopyDataWindow window;
    ASSERT_TRUE(zumo::bus::IsProcessBusJoined());
    // The program's own window is found first, without the bus.
    EXPECT_EQ(FindWindowW(nullptr, u"copy target"), window.GetSafeHwnd());
    COPYDATASTRUCT own{3, 2, "ab"};
    EXPECT_EQ(::SendMessage(window.GetSafeHwnd(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&own)), 1002);

    QProcess tool;
    tool.start(zumo::test::BusToolPath(), {"copydata", "-", "COPY TARGET", "0x2031", "utf16", "abc"});
    // The tool waits for an answer that this process must give, so events are processed here;
    // simply blocking until the tool ends would leave both waiting.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return tool.state() == QProcess::NotRunning; }, 15000));
    // "abc" in UTF-16 takes 6 bytes, hence 1006.
    EXPECT_EQ(tool.readAllStandardOutput(), QByteArray("1006\n"));
    ASSERT_EQ(window.blocks.size(), 2u);
    EXPECT_EQ(window.blocks[1].first, 0x2031u);
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(window.blocks[1].second, QByteArray("a\0b\0c\0", 6));
}

TEST(ProcessBusTest, AWindowOfAnotherProgramIsReachedThroughItsHandle)
{
    CopyDataWindow own;            // joins the program's bus
    zumo::test::BusAnswerer other; // stands in for another program with a window "Help"
    const HWND handle = FindWindowW(u"CMainFrame", u"help");
    ASSERT_NE(handle, nullptr);
    // The handle stands for a window elsewhere, so no CWnd object belongs to it here.
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"Help"), handle); // one handle per window
    EXPECT_EQ(FindWindowW(u"CMainFrame", u"Other"), nullptr);

    COPYDATASTRUCT block{0x2011, 3, "abc"};
    EXPECT_EQ(::SendMessage(handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block)), 3);
    const zumo::bus::BusRequest sent = other.Requests().back();
    EXPECT_EQ(sent.window, 42u);
    EXPECT_EQ(sent.dwData, 0x2011u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sent.data.data()), static_cast<int>(sent.data.size())), "abc");

    // Only WM_COPYDATA travels, and only a block the bus can carry.
    const std::size_t asked = other.Requests().size();
    EXPECT_EQ(::SendMessage(handle, WM_USER + 1, 5, 6), 0);
    // One byte over the limit, the smallest block that must be refused.
    std::vector<char> tooLong(zumo::bus::kLongestSentData + 1, 'x');
    COPYDATASTRUCT large{1, static_cast<DWORD>(tooLong.size()), tooLong.data()};
    EXPECT_EQ(::SendMessage(handle, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&large)), 0);
    // Lets a request sent by mistake arrive before the counts are compared.
    zumo::test::ProcessEvents(50);
    EXPECT_EQ(other.Requests().size(), asked);
    EXPECT_TRUE(own.blocks.empty());
}

} // namespace
