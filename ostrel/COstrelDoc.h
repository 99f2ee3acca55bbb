// COstrelDoc: the help viewer's document. It holds nothing of its own; a new document takes the
// help's title option as its title.
#pragma once

#include "platform/ui/CDocument.h"

class COstrelDoc : public CDocument {
    DECLARE_DYNCREATE(COstrelDoc)
public:
    BOOL OnNewDocument() override;
};
