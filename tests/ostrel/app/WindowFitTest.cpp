// The main window's place: the configuration's [WINDOW] values fitted into the work area.
#include "ostrel/WindowFit.h"

#include <gtest/gtest.h>

namespace {

// One row holds the configured values, the work area and the expected result. The text in what is
// added to each failure message to tell the rows apart.
struct FitCase {
    const char* what;
    int x, y, width, height;
    CSize area;
    int fittedX, fittedY, fittedWidth, fittedHeight;
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, PlacesTheWindowInsideTheWorkArea)
{
    const FitCase& c = GetParam();
    HelpSettings settings;
    settings.windowX = c.x;
    settings.windowY = c.y;
    settings.windowWidth = c.width;
    settings.windowHeight = c.height;
    FitWindowToWorkArea(settings, c.area);
    EXPECT_EQ(settings.windowX, c.fittedX) << c.what;
    EXPECT_EQ(settings.windowY, c.fittedY) << c.what;
    EXPECT_EQ(settings.windowWidth, c.fittedWidth) << c.what;
    EXPECT_EQ(settings.windowHeight, c.fittedHeight) << c.what;
}

// Sizes up to 100 are percentages, with 10 meaning a quarter: 801 / 4 gives 200, and 50 % of 1001
// gives 500, both rounded down. A negative position means the far edge, so x = -1 becomes 1000 -
// 800 = 200. A window reaching past an edge is moved back, as 900 + 300 > 1000 gives x = 700. An
// empty area is replaced by 640 x 480, so a height of 50 becomes 240 and y = -5 becomes 480 - 240
// = 240.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(
        // The start-up's values without a configuration: 80 % at the right edge.
        FitCase{"no configuration", -1, 0, 80, 80, CSize(1000, 700), 200, 0, 800, 560},
        FitCase{"configuration without window keys", 0, 0, 640, 480, CSize(1000, 700), 0, 0, 640, 480},
        FitCase{"half, and a quarter for 10", 10, 10, 50, 10, CSize(1001, 801), 10, 10, 500, 200},
        FitCase{"larger than the area", 30, 40, 5000, 4000, CSize(1000, 700), 0, 0, 1000, 700},
        FitCase{"beyond the right and bottom edges", 900, 650, 300, 200, CSize(1000, 700), 700, 500, 300, 200},
        FitCase{"positions above 10000 go to the far edges", 10001, 20000, 300, 200, CSize(1000, 700), 700, 500, 300,
                200},
        FitCase{"101 is pixels, 100 the whole area", 0, 0, 101, 100, CSize(800, 600), 0, 0, 101, 600},
        FitCase{"no work area to ask", 0, -5, 100, 50, CSize(0, 0), 0, 240, 640, 240}));

} // namespace
