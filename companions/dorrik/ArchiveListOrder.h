// The order of the archive list's rows: each row carries a sort key "<name>|<size>|<folder>|" (name
// and folder lower-cased, an empty folder as a single blank), and a sort parameter names the column
// (0 name, 1 size, 2 path), plus 10 for ascending order.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace dorrik {

CString MakeSortKey(const CString& name, DWORD size, const CString& folder);
// The order of two keys by the parameter's column: sizes as numbers (two equal sizes give 1),
// texts code unit by code unit (two equal texts give 0); negative when `first` comes first.
int CompareSortKeys(const CString& first, const CString& second, int sortParameter);

} // namespace dorrik
