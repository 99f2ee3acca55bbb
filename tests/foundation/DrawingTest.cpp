#include "foundation/ColorShades.h"

#include <gtest/gtest.h>

TEST(ColorShades, DarkenByTheShareOfTheAverage)
{
    struct Case {
        COLORREF color;
        int amount;
        COLORREF expected;
    };
    const Case cases[] = {
        {RGB(200, 100, 0), 50, RGB(100, 50, 0)},
        {RGB(200, 100, 0), 150, RGB(0, 0, 0)},         // amount above the average: black
        {RGB(200, 100, 0), 100, RGB(0, 0, 0)},         // amount equal to the average
        {RGB(90, 60, 30), 20, RGB(60, 40, 20)},        // avg 60, f 1/3, truncated
        {RGB(10, 20, 30), 0, RGB(10, 20, 30)},         // amount 0
        {RGB(0, 0, 0), 0, RGB(0, 0, 0)},               // black by 0 (no 0 / 0)
        {RGB(0, 0, 0), 80, RGB(0, 0, 0)},              // black stays black
        {RGB(1, 1, 0), 0, RGB(1, 1, 0)},               // average 0 although not black
        {RGB(255, 255, 255), 300, RGB(0, 0, 0)},       // amount limited to 255
        {RGB(120, 120, 120), -40, RGB(120, 120, 120)}, // a negative amount counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(DarkenColor(c.color, c.amount), c.expected) << std::hex << c.color << " by " << std::dec << c.amount;
}

TEST(ColorShades, LightenByTheShareOfTheRoomToWhite)
{
    struct Case {
        COLORREF color;
        int amount;
        COLORREF expected;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), 51, RGB(51, 51, 51)},
        {RGB(250, 250, 250), 100, RGB(255, 255, 255)}, // amount limited to 5
        {RGB(255, 255, 255), 0, RGB(255, 255, 255)},   // white by 0 (no 0 / 0)
        {RGB(255, 255, 255), 77, RGB(255, 255, 255)},  // white stays white
        {RGB(255, 255, 254), 10, RGB(255, 255, 255)},  // average 254: the amount is limited to 1
        {RGB(100, 0, 50), 0, RGB(100, 0, 50)},
        {RGB(100, 0, 50), 100, RGB(175, 124, 150)}, // avg 50, f 100/205, truncated
        {RGB(0, 0, 0), 400, RGB(255, 255, 255)},    // amount limited to 255
        {RGB(0, 0, 0), -5, RGB(0, 0, 0)},           // a negative amount counts as 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(LightenColor(c.color, c.amount), c.expected) << std::hex << c.color << " by " << std::dec << c.amount;
}
