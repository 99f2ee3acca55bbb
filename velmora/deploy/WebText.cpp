/*
 * Turns characters that could form markup into character references in one pass over the source,
 * and matches whole items of a comma-separated list.
 */
#include "WebText.h"

namespace {

CString Escaped(const CString& text, bool ampersand)
{
    CString out;
    out.Preallocate(text.GetLength());
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR ch = text.GetAt(i);
        if (ch == '&' && ampersand)
            out += "&amp;";
        else if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '"')
            out += "&quot;";
        else
            out += ch;
    }
    return out;
}

} // namespace

CString HtmlText(const CString& text)
{
    return Escaped(text, true);
}

CString HtmlAttribute(const CString& text)
{
    return Escaped(text, false);
}

bool ExtensionInList(const CString& extension, const char* list)
{
    // Commas on both sides force whole items: "htm" is not found in "html,pdf".
    return (CString(",") + list + ",").Find(CString(",") + extension + ",") >= 0;
}
