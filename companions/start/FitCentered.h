// Placing the start screen's picture: centred, scaled down to fit, never enlarged.
#pragma once

#include "platform/core/CRect.h"

class CDC;
class CPicture;

namespace start {

// The rectangle a picture of width × height takes in the area: at its own size and centred when it
// is smaller in both directions; otherwise fitted with its proportion kept (the side that limits it
// takes the area's length, the other is truncated) and centred (halves truncated).
CRect FitCenteredRect(int width, int height, const CRect& area);

// Draws the picture stretched into FitCenteredRect.
void DrawFitCentered(CPicture& picture, const CRect& area, CDC* dc);

} // namespace start
