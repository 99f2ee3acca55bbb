// Start's document: it holds nothing; a new one is titled "Vandora".
#pragma once

#include "platform/ui/CDocument.h"

class CStartDoc : public CDocument {
    DECLARE_DYNCREATE(CStartDoc)
public:
    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
};
