/*
 * Checks that CProgressCtrl keeps its position inside the range, and that another thread can move
 * it while this one processes events.
 */
#include "StandardControlsFixture.h"

#include "platform/ui/CProgressCtrl.h"

#include <QCoreApplication>

#include <atomic>
#include <thread>

namespace {

using CProgressCtrlTest = StandardControlsTest;

TEST_F(CProgressCtrlTest, PositionStaysInTheRangeAndStepsWrapRound)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD, CRect(0, 0, 200, 20), &host, 10));
    EXPECT_EQ(bar.SetPos(250), 0);
    EXPECT_EQ(bar.GetPos(), 100);
    // Narrowing the range pulls the position of 100 down to the new upper end, 50.
    bar.SetRange32(10, 50);
    EXPECT_EQ(bar.GetPos(), 50);
    int lower = 0;
    int upper = 0;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 10);
    EXPECT_EQ(upper, 50);
    bar.SetPos(45);
    EXPECT_EQ(bar.SetStep(10), 10);
    // 45 + 10 = 55 is 5 beyond 50, so the bar lands on 10 + 5 = 15.
    EXPECT_EQ(bar.StepIt(), 45);
    EXPECT_EQ(bar.GetPos(), 15); // past the upper end: on from the lower end
    EXPECT_EQ(bar.OffsetPos(-100), 15);
    EXPECT_EQ(bar.GetPos(), 10);
}

TEST_F(CProgressCtrlTest, WorkerThreadMovesTheBarThroughTheUserInterfaceThread)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD, CRect(0, 0, 200, 20), &host, 10));
    std::atomic<int> previous{-1};
    std::thread worker([&] { previous = bar.SetPos(60); });
    // Events must run before the join, so that work the worker hands to this thread can finish.
    while (previous < 0)
        QCoreApplication::processEvents();
    worker.join();
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(bar.GetPos(), 60);
}

} // namespace
