/*
 * Strips both record separators from a text, changing it in place.
 */
#include "RecordText.h"

#include "foundation/Record.h"

void RemoveRecordSeparators(CString& text)
{
    text.Remove(RECORD_SEPARATOR);
    text.Remove(NESTED_RECORD_SEPARATOR);
}
