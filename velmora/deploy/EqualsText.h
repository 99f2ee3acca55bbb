// EqualsText: a text compared with a literal or with a string resource of the program's string table
// (an id below 65536; a missing resource counts as the empty text). Equal code unit by code unit:
// letter case matters.
#pragma once

#include "platform/core/CString.h"

bool EqualsText(const CString& text, const CString& other);
bool EqualsText(const CString& text, UINT resourceId);
