// Project texts put into the web export's HTML: plain text between tags and attribute values, so
// that a title, a document or an address from the project cannot add markup to a page.
#pragma once

#include "platform/core/CString.h"

// "&", "<", ">" and double quotes as character references.
CString HtmlText(const CString& text);
// Double quotes, "<" and ">" as character references; "&" stays, so addresses keep their queries.
CString HtmlAttribute(const CString& text);
// Whether the extension is one of the items of a comma-separated list ("htm,html,pdf").
bool ExtensionInList(const CString& extension, const char* list);
