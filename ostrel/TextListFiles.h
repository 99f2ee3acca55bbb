// The text files of the help viewer's lists, read and written in the system's text mode: 8-bit text
// of the ANSI code page (docs/ARCHITECTURE.md, "8-bit text") with CR LF line ends.
#pragma once

#include "platform/core/CString.h"

// Every line of the file with all CRs and LFs removed from its start and end, each followed by "\n"
// (an empty file gives an empty text). False when the file cannot be opened.
bool LoadTextFile(const CString& path, CString& text);
// Replaces the file with the text, every "\n" written as CR LF; a character without a byte in the
// code page is written as "?". The old file stays whole when the write fails. False then.
bool SaveTextFile(const CString& path, const CString& text);
