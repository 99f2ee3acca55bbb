/*
 * Compares texts exactly; an id outside the string table's range is not loaded and compares as
 * empty.
 */
#include "EqualsText.h"

#include "platform/ui/StringTable.h"

bool EqualsText(const CString& text, const CString& other)
{
    return text == other;
}

bool EqualsText(const CString& text, UINT resourceId)
{
    CString other;
    if (resourceId < 65536)
        LoadString(resourceId, other);
    return text == other;
}
