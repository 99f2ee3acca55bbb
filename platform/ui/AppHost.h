// Process entry for the suite's programs: creates the application object of the toolkit.
#pragma once

#include "platform/core/CString.h"

namespace zumo {

// Runs a program whose user interface is not built yet: with a title, an empty main window
// until it is closed; without, the program starts and ends at once.
int RunPlaceholderProgram(int argc, char** argv, const CString& windowTitle = CString());

} // namespace zumo
