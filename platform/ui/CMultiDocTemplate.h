// CMultiDocTemplate: one document and one child frame (of the main MDI frame) per open document.
#pragma once

#include "CDocTemplate.h"

class CMultiDocTemplate : public CDocTemplate {
public:
    CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                      const CRuntimeClass* viewClass);

    using CDocTemplate::OpenDocumentFile;
    CDocument* OpenDocumentFile(const CString& path, BOOL makeVisible = TRUE) override;
    CDocument* OpenDocumentFile(const CString& path, BOOL addToMRU, BOOL makeVisible) override;
};
