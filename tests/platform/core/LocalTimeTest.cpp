/*
 * Checks that GetLocalTime takes its date from ZUMO_DATE when that holds a real date, and from the
 * system clock otherwise.
 */
#include "platform/core/LocalTime.h"

#include "support/ScopedEnv.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

TEST(LocalTimeTest, DateSeamFixesTheDateAndIgnoresWhatIsNoDate)
{
    SYSTEMTIME time{};
    {
        zumo::test::ScopedEnv date("ZUMO_DATE", "2024-03-05");
        GetLocalTime(&time);
    }
    EXPECT_EQ(time.wYear, 2024);
    EXPECT_EQ(time.wMonth, 3);
    EXPECT_EQ(time.wDay, 5);
    EXPECT_EQ(time.wDayOfWeek, 2); // a Tuesday

    for (const char* value : {"2024-02-30", "tomorrow", ""}) {
        SCOPED_TRACE(value);
        zumo::test::ScopedEnv date("ZUMO_DATE", value);
        // The date is read on both sides of the call, so a run that crosses midnight still passes.
        const QDate before = QDate::currentDate();
        GetLocalTime(&time);
        const QDate seen(time.wYear, time.wMonth, time.wDay);
        EXPECT_TRUE(seen == before || seen == QDate::currentDate());
    }
}

} // namespace
