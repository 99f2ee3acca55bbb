// CYalmerDoc: the web message tool's document; it holds nothing, and a new one has an empty title.
#pragma once

#include "platform/ui/CDocument.h"

class CYalmerDoc : public CDocument {
    DECLARE_DYNCREATE(CYalmerDoc)
public:
    BOOL OnNewDocument() override;
};
