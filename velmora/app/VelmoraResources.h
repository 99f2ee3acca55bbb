// The authoring program's compiled-in resources: menus with their German and English texts, the
// toolbars with their pictures, the string tables and the about box. Registering is idempotent and
// runs before the first window is made.
#pragma once

#include "platform/core/WinTypes.h"

#include <vector>

void RegisterVelmoraResources();

// The commands of the toolbar, gaps as 0, in the order of its pictures.
const std::vector<UINT>& VelmoraToolBarCommands();
