// What the copy tool tells at the end of a run: the error block of its list, the closing box's text and
// the "JOSTAL_READY" answer.
//
// Rules callers rely on:
// - The answer's wParam carries the number of copied files in bits 0 to 14 and the error flag in
//   bit 15 (0x8000). A count above 32,767 is carried as 32,767, so it can never set the error flag.
// - The closing text is message 16 with the count, then message 14 with the number of errors or
//   message 15; when the program to run was not started because of errors, message 17 names it.
#pragma once

#include "companions/jostal/CFileRecord.h"
#include "companions/shared/CMessageManager.h"

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

namespace jostal {

constexpr WPARAM kReadyErrorBit = 0x8000;
constexpr int kReadyMaxCount = 0x7FFF;

WPARAM MakeReadyWParam(int copiedFiles, bool errors);
// Message 10, 11, one message 12 per record (numbered from 0) and 13.
std::vector<CString> ErrorBlockLines(const companion::CMessageManager& messages,
                                     const std::vector<CFileRecord>& errors);
// `skippedProgram`: the program to run that was not started because of errors, or empty.
CString ClosingText(const companion::CMessageManager& messages, int copiedFiles, int errorCount,
                    const CString& skippedProgram = CString());
// The text of a number with one "%d" (or "%s") put in; the text is never used as a format.
CString FormatMessageNumber(const companion::CMessageManager& messages, int number, int value);

} // namespace jostal
