// Darker and lighter shades of a colour, by an amount of 0 to 255.
#pragma once

#include "platform/core/WinTypes.h"

// Moves every channel towards 0 by the share amount / average of the channels; an amount above the
// average gives black. Black, and an amount of 0, leave the colour as it is.
COLORREF DarkenColor(COLORREF color, int amount);
// Moves every channel towards 255 by the share amount / (255 - average), the amount limited to
// 255 - average. White, and an amount of 0, leave the colour as it is.
COLORREF LightenColor(COLORREF color, int amount);
