// The "file is in use" test: whether a running program holds a file (Windows refuses to open a
// running program file for writing; callers ask this before they replace one).
//
// A running program marks its own program file by HoldProgramFileLock (a shared lock, held until
// the program ends, not inherited by the programs it starts). IsFileInUse is true while any
// process holds a lock on the file, or when the system refuses to open it for writing because it
// is being run; false for a missing file and for a file nobody holds. The test never changes the
// file.
#pragma once

#include "CString.h"

namespace zumo {

bool IsFileInUse(const CString& path);

// Locks the running program's own file (or `path`) until the process ends; false when it cannot.
bool HoldProgramFileLock();
bool HoldFileLock(const CString& path);

} // namespace zumo
