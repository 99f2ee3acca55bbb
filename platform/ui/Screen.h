// Queries of the screen the programs show on.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CSize.h"

namespace zumo {

// Logical dots per inch of the primary screen (the system's LOGPIXELSX and LOGPIXELSY);
// 96 when there is no screen to ask.
CSize ScreenPixelsPerInch();

// The primary screen's desktop area without the task bar (SPI_GETWORKAREA), in pixels;
// 0, 0, 1024, 768 when there is no screen to ask.
CRect ScreenWorkArea();

// True when a person can see the windows: a widget application on a platform other than the headless
// ones (offscreen, minimal). Windows that wait for a person ask this first.
bool HasDisplay();

// The primary screen in pixels (its top-left corner is the origin of window placement); 1024 x 768
// when there is no screen to ask.
CRect ScreenRect();

} // namespace zumo
