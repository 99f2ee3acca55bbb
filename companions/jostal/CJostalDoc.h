// CJostalDoc: the copy tool's document. It holds no data; a new document is titled "Jostal".
#pragma once

#include "platform/ui/CDocument.h"

class CJostalDoc : public CDocument {
    DECLARE_DYNCREATE(CJostalDoc)
public:
    BOOL OnNewDocument() override;
};
