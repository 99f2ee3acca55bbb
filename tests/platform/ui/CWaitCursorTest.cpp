// The wait cursor: nesting, the cursor before it, and ends without a start.
#include "platform/ui/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

Qt::CursorShape OverrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->shape() : Qt::BitmapCursor; // BitmapCursor: no override at all
}

TEST(CWaitCursor, ShowsFromTheFirstStartToTheLastEnd)
{
    ASSERT_EQ(Qt::BitmapCursor, OverrideShape());
    {
        CWaitCursor outer;
        EXPECT_EQ(Qt::WaitCursor, OverrideShape());
        CWaitCursor::BeginWaitCursor();
        CWaitCursor::EndWaitCursor();
        EXPECT_EQ(Qt::WaitCursor, OverrideShape());
        EXPECT_TRUE(CWaitCursor::IsWaiting());
    }
    EXPECT_EQ(Qt::BitmapCursor, OverrideShape());
    EXPECT_FALSE(CWaitCursor::IsWaiting());
}

TEST(CWaitCursor, GivesBackTheCursorBeforeAndLeavesItAloneOnAnUnmatchedEnd)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        CWaitCursor wait;
        // A box that set its own cursor: Restore shows the wait cursor again.
        QGuiApplication::changeOverrideCursor(QCursor(Qt::ArrowCursor));
        wait.Restore();
        EXPECT_EQ(Qt::WaitCursor, OverrideShape());
    }
    EXPECT_EQ(Qt::CrossCursor, OverrideShape());
    CWaitCursor::EndWaitCursor();
    EXPECT_EQ(Qt::CrossCursor, OverrideShape());
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
