// A picture of a window as it is shown, for the end-to-end tests that run a program as a process:
// the program writes it when a seam of its own asks for it, the test reads its pixels and the title.
#pragma once

#include "platform/core/CString.h"

class CWnd;

namespace zumo {

// Writes the window's client area as shown into a PNG file whose text "Title" holds the window's
// title, complete when it appears under its name. False when the window has no widget or the file
// cannot be written.
bool SaveWindowSnapshot(const CWnd& wnd, const CString& path);

} // namespace zumo
