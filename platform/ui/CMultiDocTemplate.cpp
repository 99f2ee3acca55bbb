/*
 * Opens a document in stages: the document object, a frame around it, then the file's contents,
 * with the frame shown only after loading has succeeded. A failing stage undoes the earlier ones,
 * so the caller gets a finished document or null.
 */
#include "CMultiDocTemplate.h"

#include "CDocument.h"
#include "CFrameWnd.h"

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                                     const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const CString& path, BOOL makeVisible)
{
    return OpenDocumentFile(path, TRUE, makeVisible);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const CString& path, BOOL addToMRU, BOOL makeVisible)
{
    CDocument* doc = CreateNewDocument();
    if (!doc)
        return nullptr;
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE; // a failing frame must not delete the document under us
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    // Restored before loading, because closing the frame after a failed load relies on this
    // setting to delete the document.
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        delete doc;
        return nullptr;
    }
    if (!LoadInto(doc, path, addToMRU, TRUE)) {
        frame->DestroyWindow(); // closes the document with its last view
        return nullptr;
    }
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}
