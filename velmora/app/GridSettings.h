// The snapping grid's settings of the authoring program: the profile values SETTINGS/USEGRID
// (default 0), SETTINGS/SHOWGRID (default 0) and SETTINGS/GRIDSIZE (default 10). A grid size of 0 in
// the shared state means they are not read yet; the first page window reads them.
#pragma once

class CAppState;

// Reads the three values from the application profile into the state.
void ReadGridSettings(CAppState& state);
