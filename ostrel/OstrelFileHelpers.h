// File and text helpers of the help viewer that take a form of their own; the shared ones are in
// foundation/FileHelpers.h and foundation/PathHelpers.h (CopyFileToFolder among them).
#pragma once

#include "platform/core/CString.h"

// folder + name when the folder ends with "\" (or "/"), else folder + "\" + name.
CString BuildPath(const CString& folder, const CString& name);

// False with both outputs emptied when the variable is not set. When its folder allows writing,
// folder gets the value and displayFolder its display form (when that exists and allows writing,
// else the value); otherwise both stay as they were. True whenever the variable is set.
bool GetEnvironmentFolder(const CString& variable, CString& folder, CString& displayFolder);

// Quotes around the path removed; appends every line of the text file (ANSI), each followed by
// "\r\n". True when the text is not empty afterwards; false when the file cannot be opened.
bool ReadTextLines(const CString& path, CString& text);

// Every character except '"' XORed with the notice key, then "<BR>" -> "\n".
void UnscrambleMessageText(CString& text);

// "<1-%010d>" (the length) + the text with every character except '\'' XORed with the notice key
// + "</1>".
void ScrambleDumpText(CString& text);

// The fixed value both notice routines XOR with.
constexpr WCHAR kNoticeScrambleValue = 0x1F;
