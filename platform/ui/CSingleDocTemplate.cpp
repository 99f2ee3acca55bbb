/*
 * Opens a path into the template's one document. The first open builds document and frame; each
 * later one must first get past SaveModified, then loads into the same objects. Both ways meet at
 * LoadInto, and only a successful load goes on to InitialUpdateFrame.
 */
#include "CSingleDocTemplate.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                                       const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass)
{
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const CString& path, BOOL makeVisible)
{
    return OpenDocumentFile(path, TRUE, makeVisible);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const CString& path, BOOL addToMRU, BOOL makeVisible)
{
    CDocument* doc = m_docList.empty() ? nullptr : m_docList.front();
    CFrameWnd* frame = nullptr;
    if (doc) {
        if (!doc->SaveModified())
            return nullptr;
        POSITION position = doc->GetFirstViewPosition();
        if (CView* view = doc->GetNextView(position))
            frame = view->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        // With the flag off, a view lost while the frame is being built does not take the document
        // with it, so the delete below stays the only one. The saved value goes back before either
        // outcome.
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE;
        frame = CreateNewFrame(doc, nullptr);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            delete doc;
            return nullptr;
        }
        // An application that already has a main window keeps it.
        if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }
    if (!LoadInto(doc, path, addToMRU, FALSE)) {
        // The document stays (empty) in its frame, as a failed open leaves a single document.
        doc->OnNewDocument();
        return nullptr;
    }
    if (frame)
        InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}
