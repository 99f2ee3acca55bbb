/*
 * Reads a page object's rectangle and puts the caller's default in place of one without area.
 */
#include "ObjectPosition.h"

#include "foundation/Record.h"

RECT ReadObjectPosition(const CString& record, const RECT& defaultRect)
{
    const RECT rect = GetRecordRect(record, "POSITION", defaultRect);
    // Reversed edges count as empty too: left 50 with right 20 gives the default.
    const bool empty = rect.right <= rect.left || rect.bottom <= rect.top;
    return empty ? defaultRect : rect;
}
