// ShellExecuteW: how every program of the suite starts another program or opens a document.
//
// Verbs (without regard to case): "open" (also an empty verb) and "explore"; any other verb
// gives SE_ERR_NOASSOC. "open" on
// - an http:, https:, ftp:, file: or mailto: address: the desktop opens it (xdg-open, one argument);
// - a native program (an ELF header and the execute bit): started directly, without a shell, with
//   the parameters split by the Windows command-line rules (CommandLine.h), in the working folder
//   given (the caller's current folder when empty); the raw parameter text travels along, so the
//   program's GetCommandLineW gives it unchanged. An ELF file without the execute bit gives
//   SE_ERR_ACCESSDENIED;
// - a folder: the file manager shows it;
// - any other existing file: the desktop opens it with its default handler (xdg-open, one argument);
//   parameters are not used.
// "explore" opens an existing folder in the file manager.
// The outside Windows programs callers name are mapped in one table (by file name, without regard
// to case, with or without a folder or "%OS%" in front, unless a native program of that name
// exists): Notepad, WordPad, Internet Explorer, the media players and the slideshow programs only
// open a document, so their first parameter goes to the desktop (SE_ERR_NOASSOC without one);
// Explorer shows its first parameter (else the home folder) in the file manager; the command
// interpreter ("%COMSPEC%", cmd.exe), msiexec.exe, a batch file (.bat, .cmd), an installer package
// (.msi) and any other Windows program are not run: ERROR_BAD_FORMAT, which callers turn into a
// message.
// Paths take "\" or "/", drive letters and the letter-case rule of the layer.
// Result: a value above 32 on success; SE_ERR_FNF for a missing file, SE_ERR_PNF for a missing
// folder on its way or a missing working folder, SE_ERR_ACCESSDENIED when the start fails.
// Every call goes through the launcher recorder (LaunchRecorder.h). ZUMO_XDG_OPEN names another
// program to use in place of xdg-open.
#pragma once

#include "CString.h"
#include "WinTypes.h"

constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_PNF = 3;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR ERROR_BAD_FORMAT = 11;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// The value of a successful start.
constexpr INT_PTR kShellExecuteSucceeded = 42;

HINSTANCE ShellExecuteW(HWND window, const CString& verb, const CString& file, const CString& parameters,
                        const CString& directory, int showCommand);
inline HINSTANCE ShellExecute(HWND window, const CString& verb, const CString& file, const CString& parameters,
                              const CString& directory, int showCommand)
{
    return ShellExecuteW(window, verb, file, parameters, directory, showCommand);
}
