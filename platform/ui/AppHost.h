// Process entry for the suite's programs: creates the application object of the toolkit.
#pragma once

#include "platform/core/CString.h"

#include <functional>

namespace zumo {

// Runs a program whose user interface is not built yet: with a title, an empty main window
// until it is closed; without, the program starts and ends at once.
int RunPlaceholderProgram(int argc, char** argv, const CString& windowTitle = CString());

// Runs a program with windows: creates the application object, calls `start`, and runs the event loop
// until PostQuitMessage when `start` returns true; otherwise ends at once with exit code 1. `end` runs
// last, while the application object still exists: the program's windows and media go there.
int RunWindowProgram(int argc, char** argv, const std::function<bool()>& start,
                     const std::function<void()>& end = {});

} // namespace zumo

// Ends the event loop of RunWindowProgram once the messages already queued are handled; the program
// then exits with the code.
void PostQuitMessage(int exitCode);
