// CSingleDocTemplate: one document in one frame, the main window. The first open makes both (the
// frame becomes the application's main window); later opens ask SaveModified, then reuse them.
#pragma once

#include "CDocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);

    using CDocTemplate::OpenDocumentFile;
    CDocument* OpenDocumentFile(const CString& path, BOOL makeVisible = TRUE) override;
    CDocument* OpenDocumentFile(const CString& path, BOOL addToMRU, BOOL makeVisible) override;
};
