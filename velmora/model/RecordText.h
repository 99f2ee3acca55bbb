// Texts that enter page objects and links from an author: they must not carry the record separators.
#pragma once

#include "platform/core/CString.h"

// Removes U+00B6 and U+00A6, which would split the record (or the nested record) that stores the text.
void RemoveRecordSeparators(CString& text);
