// Queries of the screen the programs show on.
#pragma once

#include "platform/core/CSize.h"

namespace zumo {

// Logical dots per inch of the primary screen (the system's LOGPIXELSX and LOGPIXELSY);
// 96 when there is no screen to ask.
CSize ScreenPixelsPerInch();

} // namespace zumo
