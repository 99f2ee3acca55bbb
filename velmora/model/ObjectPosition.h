// The POSITION entry of a page object's record.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// The rectangle of the POSITION entry; the default when the entry is missing, empty or gives an empty
// rectangle, so that no object comes to life without a size.
RECT ReadObjectPosition(const CString& record, const RECT& defaultRect);
