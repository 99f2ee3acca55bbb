#include "platform/ui/ProcessBus.h"
#include "platform/ui/CWnd.h"

#include "platform/core/RegisteredMessage.h"

#include "support/BusTool.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    ~ListeningWindow() override { DestroyWindow(); }
    std::vector<Heard> heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= zumo::bus::kFirstRegisteredMessage)
            heard.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(ProcessBusTest, BroadcastReachesTheWindowsOfEveryProgramSenderIncluded)
{
    ListeningWindow window;
    ASSERT_TRUE(zumo::bus::IsProcessBusJoined()); // the first main window joined
    auto peer = zumo::test::StartBusTool({"listen", "1"});
    ASSERT_TRUE(peer);

    const UINT ready = RegisterWindowMessageW("TAMBLO_READY");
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
    std::size_t heardUnderInner = 99;
    std::size_t heardUnderOuter = 99;
    int pendingUnderInner = 0;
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
        zumo::test::ProcessEvents(100);
        heardUnderOuter = window.heard.size();
        outer.accept();
    });
    outer.exec();
    EXPECT_EQ(pendingUnderInner, 3);
    EXPECT_EQ(heardUnderInner, 0u);
    EXPECT_EQ(heardUnderOuter, 0u); // one dialog is still open
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return window.heard.size() == 3; }));
    const UINT ready = RegisterWindowMessageW("JOSTAL_READY");
    EXPECT_EQ(window.heard, (std::vector<Heard>{{ready, 0, 1002}, {ready, 1, 1002}, {ready, 2, 1002}}));
    EXPECT_EQ(zumo::bus::PendingMessageCount(), 0);
}

} // namespace
