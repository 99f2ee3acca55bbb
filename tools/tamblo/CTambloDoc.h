// CTambloDoc: the template browser's document. It holds nothing; a new document is titled
// "ZUMO-Vandora Project", and saving writes nothing.
#pragma once

#include "platform/ui/CDocument.h"

class CTambloDoc : public CDocument {
    DECLARE_DYNCREATE(CTambloDoc)
public:
    BOOL OnNewDocument() override;
};
