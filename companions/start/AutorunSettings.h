// What Start takes from the Autorun.inf beside it, and what it chooses to start.
//
// Keys are read from the text that ReadUnicodeTextFile gives (UTF-16 or 8-bit), with every CR and LF
// turned into a pilcrow (U+00B6). A key counts only where it begins a line: "label=ZUMO-EXE=x" does
// not hold the key ZUMO-EXE. Keys are matched in their exact letter case.
//
// The menu program ("ZUMO-EXE") and the start document ("ZUMO-DOC") must name a file inside Start's
// folder; a value that points elsewhere (a ".." part, or a path outside the folder after expansion)
// counts as not found, and the fallbacks decide.
#pragma once

#include "platform/core/CString.h"

namespace start {

constexpr WCHAR kPilcrow = 0x00B6;

// The value after "key=" on the first line that begins with it, up to the next pilcrow or the end of
// the text; nothing is trimmed, an empty value stays empty. The default when no line has the key.
CString LoadAutorunKey(const CString& fileText, const CString& key, const CString& defaultValue);
// The leading decimal number of the key's value (blanks before it skipped, a sign allowed; no digits
// give 0; a number beyond the int range saturates); the default when the key is missing or its value
// empty.
int LoadAutorunInt(const CString& fileText, const CString& key, int defaultValue);

// The keys of Autorun.inf as Start uses them. Without a usable file (missing, or a text of 25
// characters or fewer) every text stays empty and both delays 0.
struct AutorunSettings {
    CString exe;
    CString parameters;
    CString label;
    CString info1;
    CString info2;
    CString image;
    CString document;
    int firstDelay = 0;  // seconds, 1 to 10 once read
    int secondDelay = 0; // seconds, 1 to 10 once read
};

// Reads programFolder + "\Autorun.inf".
AutorunSettings ReadAutorunSettings(const CString& programFolder);
// The same from the file's text (lines ended by CR LF).
AutorunSettings AutorunSettingsFromText(const CString& fileText);

// The folder of Start's program file: the path up to its last separator, or the whole path when that
// separator is the first character (or missing).
CString ProgramFolderOf(const CString& programPath);

// "%CURRENTDIR%" (exact case, first occurrence) replaced by the program folder; a value without it
// is taken relative to the program folder (also when it is a full path).
CString ExpandStartPath(const CString& value, const CString& programFolder);

// True when the path names something inside the program folder: no ".." part, and the folder's text
// at its front up to a separator.
bool IsInsideProgramFolder(const CString& path, const CString& programFolder);

struct StartTarget {
    enum class Kind { None, MenuProgram, StartDocument };
    Kind kind = Kind::None;
    CString path;
};

// The menu program from "ZUMO-EXE" (a value ending in .exe, tested before expansion, that names an
// existing file in the folder); else the first existing of: \Menu\Menu.exe, \Menu.exe (program),
// the "ZUMO-DOC" value (an htm/html file in the folder), \index.htm, \index.html, \Menu\index.htm,
// \Menu\index.html (document). The medium's names are found without regard to letter case.
StartTarget ChooseStartTarget(const AutorunSettings& settings, const CString& programFolder);

// The working folder of a started file: the text before its last separator when that is not the
// first character; empty otherwise.
CString WorkingFolderOf(const CString& path);

} // namespace start
