// The main window's place from the help configuration's [WINDOW] values (HelpSettings.h).
#pragma once

#include "HelpSettings.h"

#include "platform/core/CSize.h"

// Fits window x, y, width and height into a work area of the size given (640 x 480 when it is empty)
// and stores them back. A width (height) above the area's is the area's; one of 100 or less is a
// percentage of it, at least 25 (the raised value is kept). An x (y) below 0 or above 10000 puts the
// window at the right (bottom) edge; no window reaches past that edge, nor starts left of (above) 0.
// x and y are screen coordinates as they are: the area's own position is not added.
void FitWindowToWorkArea(HelpSettings& settings, CSize workArea);
