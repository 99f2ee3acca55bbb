// The switches the update launcher reads from its raw command line, which it hands on whole to the
// update manager.
//
// Rules callers rely on:
// - Each switch is searched case-sensitively anywhere in the text; the first occurrence wins, also
//   inside another switch's value.
// - "/TRACE=" is on when the character right after "=" is the digit 1.
// - "/NOBRAK=", "/PROGFOLDER=" and "/LAUNCH=" skip the opening quotation mark behind "="; the value
//   runs to the next quotation mark, or to the end of the text without one (so `""` is empty).
// - Without "/NOBRAK=" the update manager is the program folder's "Nobrak.exe"; with a LAUNCH value
//   the program to restart is PROGFOLDER "\" LAUNCH, else it stays empty.
#pragma once

#include "platform/core/CString.h"

namespace pellwick {

struct PellwickSwitches {
    bool trace = false;
    CString nobrakPath;
    CString progFolder;
    CString launchPath; // the program to restart
};

PellwickSwitches ReadPellwickSwitches(const CString& commandLine, const CString& programFolder);

// The parameters of the restart: "/UPDATEREADY=" with the version text, "|", the file count and "|".
CString UpdateReadyParameter(const CString& version, int fileCount);
// The version text of a "ZUMO_UPDATE_READY": the low 16 bits as a six-digit number.
CString UpdateVersionText(WPARAM wParam);

} // namespace pellwick
