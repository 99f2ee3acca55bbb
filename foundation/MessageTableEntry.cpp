/*
 * Prepares table texts for display: ExpandMessageMarkers has to run first, because it makes the
 * "%s" that InsertMessageArgument looks for.
 */
#include "foundation/MessageTableEntry.h"

void ExpandMessageMarkers(CString& text)
{
    text.Replace(CString("_CR_"), CString("\n"));
    text.Replace(CString("§s"), CString("\"%s\""));
}

CString InsertMessageArgument(const CString& text, const CString& argument)
{
    static const CString placeholder("%s");
    CString result;
    bool argumentUsed = false;
    int start = 0;
    // The search stays in the source text, so a "%s" inside the argument is not replaced.
    for (int at = text.Find(placeholder); at >= 0; at = text.Find(placeholder, start)) {
        result += text.Mid(start, at - start);
        if (!argumentUsed) {
            result += argument;
            argumentUsed = true;
        }
        start = at + placeholder.GetLength();
    }
    result += text.Mid(start);
    return result;
}
