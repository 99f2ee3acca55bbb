// CCobrinDoc: Cobrin's document. Opening a file keeps its path and reads nothing of it (the view shows
// the file); the document never becomes modified.
#pragma once

#include "platform/ui/CDocument.h"

class CCobrinDoc : public CDocument {
    DECLARE_DYNCREATE(CCobrinDoc)
public:
    void Serialize(CArchive& ar) override;
    void SetModifiedFlag(BOOL modified = TRUE) override;
};
