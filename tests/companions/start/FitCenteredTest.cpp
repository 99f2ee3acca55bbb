#include "companions/start/FitCentered.h"

#include <gtest/gtest.h>

TEST(FitCenteredRect, CentresSmallPicturesAndFitsLargeOnesWithoutEnlarging)
{
    const CRect area(0, 0, 480, 320);
    struct Case {
        int width, height;
        CRect expected;
    } cases[] = {
        {480, 320, CRect(0, 0, 480, 320)},    // equal ratio: fills the area exactly
        {497, 340, CRect(6, 0, 473, 320)},    // 467 × 320, 6 pixels from the left
        {100, 50, CRect(190, 135, 290, 185)}, // smaller in both: own size, centred
        {960, 320, CRect(0, 80, 480, 240)},   // wider: full width
        {479, 400, CRect(48, 0, 431, 320)},   // taller: full height, width truncated (383.2)
    };
    for (const Case& c : cases)
        EXPECT_EQ(start::FitCenteredRect(c.width, c.height, area), c.expected) << c.width << "x" << c.height;
    EXPECT_EQ(start::FitCenteredRect(100, 50, CRect(10, 20, 490, 340)), CRect(200, 155, 300, 205));
}
