// The Qt plugins of a program that travels with a menu (see docs/ARCHITECTURE.md, Media that travel).
//
// A travelling program loads its Qt libraries from the library folder its run path reaches. The
// plugins must come from the same folder: a plugin of another Qt build (the machine's own, or one
// named by QT_PLUGIN_PATH) may not fit the libraries loaded.
#pragma once

#include <string>

namespace zumo {

// The folder "plugins" inside the folder the loaded Qt Core library came from, when that folder is a
// library folder "zumolib" (of a medium or of the program folder) holding one; empty for the
// machine's own Qt.
std::string TravellingPluginFolder();

// Called before the toolkit starts: makes TravellingPluginFolder() the only plugin folder. Without
// one the toolkit keeps its own folders.
void UseTravellingPlugins();

} // namespace zumo
