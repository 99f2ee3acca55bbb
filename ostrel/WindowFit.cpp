/*
 * Turns configured window values into a rectangle that lies inside the work area. Sizes are
 * settled before positions, because the farthest allowed x or y depends on the final width or
 * height.
 */
#include "WindowFit.h"

#include <algorithm>

namespace {

constexpr int kSmallestPercentage = 25;
constexpr int kLargestPercentage = 100;
constexpr int kLargestPosition = 10000;

int FitSize(int& value, int area)
{
    if (value > area)
        return area;
    if (value <= kLargestPercentage) {
        value = std::max(value, kSmallestPercentage);
        // A value of 80 in an area of 1920 gives 1536. The product is formed in long long so that
        // a large area cannot overflow.
        return static_cast<int>(static_cast<long long>(area) * value / 100);
    }
    return value;
}

int FitPosition(int position, int size, int area)
{
    // With area 1920 and size 1536 the farthest start is 384, so a position of 500 becomes 384.
    const int farthest = std::max(area - size, 0);
    if (position < 0 || position > kLargestPosition)
        return farthest;
    return std::min(position, farthest);
}

} // namespace

void FitWindowToWorkArea(HelpSettings& settings, CSize workArea)
{
    if (workArea.cx <= 0 || workArea.cy <= 0)
        workArea = CSize(640, 480);
    const int width = FitSize(settings.windowWidth, workArea.cx);
    const int height = FitSize(settings.windowHeight, workArea.cy);
    settings.windowX = FitPosition(settings.windowX, width, workArea.cx);
    settings.windowY = FitPosition(settings.windowY, height, workArea.cy);
    settings.windowWidth = width;
    settings.windowHeight = height;
}
