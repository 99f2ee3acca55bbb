/*
 * Computes shades of a colour by moving each channel the same share of its way to 0 or to 255. The
 * share comes from the average of the three channels, so the average moves by roughly the given
 * amount.
 */
#include "foundation/ColorShades.h"

#include <algorithm>

namespace {

int ChannelAverage(COLORREF color)
{
    return (GetRValue(color) + GetGValue(color) + GetBValue(color)) / 3;
}

} // namespace

COLORREF DarkenColor(COLORREF color, int amount)
{
    amount = std::clamp(amount, 0, 255);
    const int average = ChannelAverage(color);
    // Guards the division below; channel sums of 1 and 2 also average to 0.
    if (average == 0)
        return color;
    // RGB(200, 100, 0) with amount 50 has average 100 and factor 0.5, which gives RGB(100, 50, 0).
    const double factor = amount > average ? 1.0 : static_cast<double>(amount) / average;
    auto darken = [factor](int c) { return c - static_cast<int>(factor * c); };
    return RGB(darken(GetRValue(color)), darken(GetGValue(color)), darken(GetBValue(color)));
}

COLORREF LightenColor(COLORREF color, int amount)
{
    amount = std::clamp(amount, 0, 255);
    const int average = ChannelAverage(color);
    if (average >= 255)
        return color;
    amount = std::min(amount, 255 - average);
    const double factor = static_cast<double>(amount) / (255 - average);
    auto lighten = [factor](int c) { return std::min(255, c + static_cast<int>(factor * (255 - c))); };
    return RGB(lighten(GetRValue(color)), lighten(GetGValue(color)), lighten(GetBValue(color)));
}
