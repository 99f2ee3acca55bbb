// The program's own command line, read and written by the Windows command-line rules.
//
// SplitCommandLine cuts a parameter text into arguments as the Windows C runtime does:
// - blanks and tabs outside double quotation marks separate arguments;
// - a double quotation mark switches quoting on or off and is not part of the argument; inside
//   quotes, two quotation marks in a row give one literal mark and quoting stays on;
// - 2n backslashes before a quotation mark give n backslashes and the mark quotes; 2n+1 give n
//   backslashes and a literal mark; backslashes before anything else stay as they are;
// - "" on its own is an empty argument.
// JoinCommandLine is its inverse: SplitCommandLine(JoinCommandLine(args)) == args.
//
// GetCommandLineW gives the raw text of the running program: its path in quotation marks, a blank
// and the parameter text. A program started by ShellExecuteW receives its parameter text unchanged
// in ZUMO_RAW_PARAMETERS; the text is taken only when it splits into the program's actual
// arguments (so a value inherited by a later child is ignored), else the arguments are joined.
#pragma once

#include "CString.h"

#include <vector>

namespace zumo::cmdline {

// The environment variable that hands a started program its raw parameter text.
inline constexpr const char* kRawParametersVariable = "ZUMO_RAW_PARAMETERS";

std::vector<CString> SplitCommandLine(const CString& text);
// One argument quoted so that SplitCommandLine gives it back (no quotes when none are needed).
CString QuoteArgument(const CString& argument);
CString JoinCommandLine(const std::vector<CString>& arguments);

// The running program's arguments after its name (from the process's own argument vector).
std::vector<CString> ProgramArguments();
// The raw parameter text of the running program (the command line after the program name).
CString ProgramParameters();

} // namespace zumo::cmdline

// The raw command line of the running program; the text lives until the program ends.
LPCWSTR GetCommandLineW();
