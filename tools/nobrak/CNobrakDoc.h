// CNobrakDoc: the framework's document; a new document takes the software's name (APP) as its title.
#pragma once

#include "platform/ui/CDocument.h"

class CNobrakDoc : public CDocument {
    DECLARE_DYNCREATE(CNobrakDoc)
public:
    BOOL OnNewDocument() override;
};
