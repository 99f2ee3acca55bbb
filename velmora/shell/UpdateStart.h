// The update search: Pellwick and Nobrak are copied from the program folder into the private
// temporary folder (%TEMP%\ZUMO\UDM3, the layer's per-user folder), and the copy of Pellwick is
// started with the command line that tells Nobrak what to fetch and whom to restart, so that the
// program folder can be replaced while the update runs.
//
// Rules callers rely on:
// - Only the outcome Started means that the update chain runs: an interactive caller then closes
//   the program (the closing-message flag is cleared already); after any other outcome the program
//   goes on.
// - The update server address must be an https address; any other is refused with a message
//   before anything is copied.
// - A Pellwick copy that is missing or cannot be started is reported.
// - The override file "C:\ZUMO\ZUMO-Vandora\Settings.ini" may switch the trace on and set the
//   version the update is asked for; the non-interactive start shows no box but the override's own.
#pragma once

#include "ProductSettings.h"

#include "platform/core/CString.h"

class CAppState;

constexpr const char* kUpdateOverrideFile = "C:\\ZUMO\\ZUMO-Vandora\\Settings.ini";

enum class UpdateStartOutcome {
    Started,     // Pellwick runs
    UpToDate,    // the published version is not newer
    ProjectOpen, // a project must be closed first
    Declined,    // the author did not answer Yes
    Refused,     // the update server address is not an https address
    NotStarted,  // the Pellwick copy is missing or could not be started
};

// The override file's text: "TRACE=1" anywhere sets the trace, then "TRACE=0" anywhere clears it;
// the six characters behind the first "SWVERSION=" replace the version when their leading number
// lies between 10000 and 999999 (fewer than six characters are ignored).
void ApplyUpdateOverride(const CString& text, int& trace, CString& version);
// True when the published version is known and not above the own version (compared as texts).
bool IsUpToDate(const CString& webVersion, const CString& version);
// The parameters Pellwick is started with (it reads NOBRAK, TRACE, PROGFOLDER and LAUNCH and hands
// the whole line on to Nobrak).
CString BuildUpdateCommandLine(const CAppState& app, const ProductSettings& settings, const CString& nobrakCopy,
                               int trace, const CString& version);
// The update start; interactive for the menu command, not for the start with the install flag.
UpdateStartOutcome StartNobrak(CAppState& app, bool interactive,
                               const ProductSettings& settings = DefaultProductSettings());
