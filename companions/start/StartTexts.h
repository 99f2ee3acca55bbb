// The texts of the start screen and its error message. Start's resources are English; the German
// texts are built in and chosen on a German system.
#pragma once

#include "platform/core/CString.h"

namespace start {

// The template text of the first line, kept when Autorun.inf gives no label.
constexpr const char* kDefaultLabel = "USB Menu";

struct StartLines {
    CString line1; // empty: the template text stays
    CString line2;
    CString line3;
};

// The default lines with a non-empty label, info 1 or info 2 in place of line 1, 2 or 3.
StartLines MakeStartLines(bool german, const CString& label, const CString& info1, const CString& info2);

// The message shown when there is no menu program to start.
CString MenuProgramMissingText(bool german);

} // namespace start
