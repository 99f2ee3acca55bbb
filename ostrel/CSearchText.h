// CSearchText: the search of one help page.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CSearchText : public CObject {
public:
    // The number of text pieces of the page's body that contain the search text (CHtmlFileAnalyzer:
    // tags, attributes and the head never match); 0 when the page cannot be read or has no body.
    int SearchFile(const CString& searchText, const CString& path, bool ignoreCase);
};
