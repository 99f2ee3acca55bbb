// CPellwickDoc: the update launcher's document; it holds and saves nothing.
#pragma once

#include "platform/ui/CDocument.h"

class CPellwickDoc : public CDocument {
    DECLARE_DYNCREATE(CPellwickDoc)
};
