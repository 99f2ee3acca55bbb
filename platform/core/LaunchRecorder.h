// The launcher recorder: the test seam of ShellExecuteW.
//
// Every call of ShellExecuteW is recorded with what it was given (verb, file, parameters,
// working folder), what the layer made of it (the action, the program and its arguments) and its
// result. In a test, a ScopedLaunchRecorder collects the records in memory while it lives and,
// unless told to carry the starts out, nothing is started (the result is the one a start would
// give). In end-to-end runs the environment chooses it: ZUMO_LAUNCH_LOG names a file that gets one
// line per call (ReadLaunchLog reads it back), and ZUMO_LAUNCH_DRY=1 records without starting.
#pragma once

#include "CString.h"

#include <vector>

namespace zumo::launch {

enum class LaunchAction {
    Program,     // a native program started directly
    Desktop,     // a document, web address or mail address handed to the desktop (xdg-open)
    FileManager, // a folder opened in the file manager
    Refused,     // a Windows-only program, batch file or installer package: not run
    Failed,      // nothing to start (missing file, unknown verb, ...)
};

struct LaunchRecord {
    CString verb;
    CString file;
    CString parameters;
    CString directory;
    LaunchAction action = LaunchAction::Failed;
    CString program;                // the program the layer starts (empty when none)
    std::vector<CString> arguments; // its arguments
    INT_PTR result = 0;             // as ShellExecuteW returned it
};

class ScopedLaunchRecorder {
public:
    explicit ScopedLaunchRecorder(bool carryOut = false);
    ~ScopedLaunchRecorder();
    ScopedLaunchRecorder(const ScopedLaunchRecorder&) = delete;
    ScopedLaunchRecorder& operator=(const ScopedLaunchRecorder&) = delete;

    const std::vector<LaunchRecord>& Records() const { return m_records; }

private:
    friend void Record(const LaunchRecord& record);
    friend bool ShouldCarryOut();
    bool m_carryOut;
    std::vector<LaunchRecord> m_records;
    ScopedLaunchRecorder* m_outer;
};

// For ShellExecuteW: records a call; whether starts are carried out.
void Record(const LaunchRecord& record);
bool ShouldCarryOut();

// The records of a launch log written under ZUMO_LAUNCH_LOG.
std::vector<LaunchRecord> ReadLaunchLog(const CString& path);

} // namespace zumo::launch
