/*
 * Drives a viewer frame through its menu bar, its placement and the messages that close it. The
 * frame options are static state of CViewerFrame, so Make writes them before it builds and loads
 * the frame. A subclass counts the exit command instead of carrying it out, which lets one test
 * send several closing messages to the same frame. Most messages are sent directly; the last test
 * goes over the process bus with a second program.
 */
#include "companions/shared/CViewerFrame.h"

#include "platform/core/RegisteredMessage.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/ProcessBus.h"

#include "support/BusTool.h"
#include "support/TestSupport.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

constexpr UINT kResource = 128;

// A viewer frame that counts the exit commands it sends itself instead of ending the test program.
class RecordingFrame : public CViewerFrame {
public:
    int exits = 0;

protected:
    // The low word of wParam holds the command ID. Returning TRUE marks the command as handled, so
    // the base class never sees it and the frame lives on to receive the next message.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ID_APP_EXIT) {
            ++exits;
            return TRUE;
        }
        return CViewerFrame::OnCommand(wParam, lParam);
    }
};

class ViewerFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        zumo::MenuResource::Register(kResource, {zumo::MenuItemDescription::Popup(
                                                    "&Datei", "&File", {{ID_APP_EXIT, "&Beenden", "E&xit", {}, 0}})});
    }
    void TearDown() override
    {
        // Null when the test built no frame or has already destroyed it.
        if (frame)
            frame->DestroyWindow(); // the frame deletes itself
        // The options outlive the frame; without the reset those of the last Make would still be
        // set for the next frame in this program.
        CViewerFrame::SetOptions({});
    }
    RecordingFrame* Make(const viewer::ViewerFrameOptions& options)
    {
        CViewerFrame::SetOptions(options);
        frame = new RecordingFrame;
        // EXPECT and not ASSERT, because gtest's fatal checks need a function that returns void.
        EXPECT_TRUE(frame->LoadFrame(kResource));
        return frame;
    }
    RecordingFrame* frame = nullptr;
};

TEST_F(ViewerFrame, KeepsTheMenuBarAndDefaultPlacementByDefault)
{
    Make({});
    ASSERT_NE(frame->GetMenu(), nullptr);
    auto* window = qobject_cast<QMainWindow*>(frame->GetWidget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QStatusBar*>(), nullptr);
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
}

TEST_F(ViewerFrame, DropsTheMenuBarWhenTheCommandLineSaysSo)
{
    Make({viewer::ViewerKind::Gaskel, false, CRect()});
    EXPECT_EQ(frame->GetMenu(), nullptr);
}

TEST_F(ViewerFrame, PlacesTheWindowOnlyWhenItIsLargerThan50PixelsBothWays)
{
    // The rectangle holds edges, not a size: 430 - 30 = 400 wide and 340 - 40 = 300 high.
    Make({viewer::ViewerKind::Gaskel, true, CRect(30, 40, 430, 340)});
    CRect placed;
    frame->GetWindowRect(&placed);
    EXPECT_EQ(placed.Width(), 400);
    EXPECT_EQ(placed.Height(), 300);
    EXPECT_EQ(placed.TopLeft(), CPoint(30, 40));
    frame->DestroyWindow();
    // The frame has deleted itself; if the next Make were never reached, TearDown would destroy it
    // a second time.
    frame = nullptr;

    // 51 × 50 is too low: the framework's default size stays.
    Make({});
    CRect standard;
    frame->GetWindowRect(&standard);
    frame->DestroyWindow();
    Make({viewer::ViewerKind::Gaskel, true, CRect(30, 40, 81, 90)});
    CRect small;
    frame->GetWindowRect(&small);
    EXPECT_EQ(small.Size(), standard.Size());
}

TEST_F(ViewerFrame, CloseAllEndsTheViewerAndTheOwnCloseOnlyAfterTheIgnoredCopy)
{
    Make({});
    const UINT closeAll = RegisterWindowMessageW("ZUMO_APPLS_CLOSEALL");
    const UINT ownClose = RegisterWindowMessageW("GASKEL_CLOSE");
    EXPECT_EQ(frame->SendMessage(closeAll), 0);
    EXPECT_EQ(frame->exits, 1);

    // The flag covers a single message: the first own close is swallowed with the count still at 1
    // and clears the flag, the second brings the count to 2.
    frame->SetIgnoreOwnClose(true);
    EXPECT_EQ(frame->SendMessage(ownClose), 0);
    EXPECT_EQ(frame->exits, 1); // the copy of its own broadcast
    EXPECT_FALSE(frame->IgnoresOwnClose());
    frame->SendMessage(ownClose);
    EXPECT_EQ(frame->exits, 2);

    // Cobrin's messages mean nothing to Gaskel.
    frame->SendMessage(RegisterWindowMessageW("ZUMO_VDR_APPLS_CLOSEALL"));
    frame->SendMessage(RegisterWindowMessageW("ZUMO_VDR_COBRIN_CLOSE"));
    EXPECT_EQ(frame->exits, 2);
}

TEST_F(ViewerFrame, CobrinListensToItsOwnNames)
{
    Make({viewer::ViewerKind::Cobrin, true, CRect()});
    frame->SendMessage(RegisterWindowMessageW("ZUMO_APPLS_CLOSEALL"));
    frame->SendMessage(RegisterWindowMessageW("GASKEL_CLOSE"));
    EXPECT_EQ(frame->exits, 0);
    frame->SendMessage(RegisterWindowMessageW("ZUMO_VDR_COBRIN_CLOSE"));
    frame->SendMessage(RegisterWindowMessageW("ZUMO_VDR_APPLS_CLOSEALL"));
    EXPECT_EQ(frame->exits, 2);
}

// Over the bus: the sender hears its own broadcast once and stays; a later instance's broadcast, here
// sent by another program, ends it.
TEST_F(ViewerFrame, OwnBroadcastIsIgnoredOnceAndAnotherInstancesEndsIt)
{
    Make({});
    ASSERT_TRUE(zumo::bus::IsProcessBusJoined());
    auto peer = zumo::test::StartBusTool({"listen", "1"});
    ASSERT_TRUE(peer);
    ASSERT_TRUE(frame->BroadcastOwnClose());
    // The copy arrives through the event loop. Waiting for the flag to drop proves that it came
    // and was ignored; checking the exits at once could pass merely because it was still on its
    // way.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return !frame->IgnoresOwnClose(); }));
    EXPECT_EQ(frame->exits, 0);
    ASSERT_TRUE(zumo::test::WaitForEnd(*peer));
    EXPECT_TRUE(peer->readAllStandardOutput().startsWith("GASKEL_CLOSE "));

    // toInt gives 0 for output that is no number, so a failed run of the tool fails here too.
    EXPECT_GE(zumo::test::RunBusTool({"send", "GASKEL_CLOSE", "0", "0"}).trimmed().toInt(), 1);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return frame->exits == 1; }));
}

} // namespace
