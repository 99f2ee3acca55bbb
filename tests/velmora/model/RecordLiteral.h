// Settings records written in tests with "|" standing for the record separator.
#pragma once

#include "foundation/Record.h"

inline CString Rec(const char16_t* text)
{
    CString record(text);
    ReplaceChar(record, u'|', RECORD_SEPARATOR);
    return record;
}
