// One numbered text of a message table, and the markers the tables use inside their texts.
#pragma once

#include "platform/core/CString.h"

// A table is a static array of entries that ends with the entry {0, ""}. Texts are UTF-8.
struct MessageTableEntry {
    int nNumber;
    const char* pszText;
};

// Turns the table markers into what is shown: every "_CR_" into a line break, then every "§s"
// into a "%s" placeholder framed by double quotes.
void ExpandMessageMarkers(CString& text);

// Puts the argument in place of the first "%s" placeholder of an expanded text. Further
// placeholders get an empty text, so no more arguments are used than were passed. The text
// is never read as a format: any other "%" sequence, and everything in the argument, stays as it is.
CString InsertMessageArgument(const CString& text, const CString& argument);
