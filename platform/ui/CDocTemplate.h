// CDocTemplate: makes documents with their frames and views from run-time classes (DECLARE_DYNCREATE)
// and a resource id: the frame's menu and accelerators (MenuResource.h) and the document strings
// (string resource, fields separated by "\n": window title, document name, new-file name, filter
// name, filter extension, file type id, file type name).
//
// OpenDocumentFile with a path opens it (the document's OnOpenDocument; on failure the new document
// and frame are destroyed and null comes back); without a path it makes a new document
// (OnNewDocument). The multiple-document template makes a document and a frame each time; the
// single-document template keeps one of each (CSingleDocTemplate.h).
#pragma once

#include "CCmdTarget.h"

#include "platform/core/CString.h"

#include <vector>

class CDocument;
class CFrameWnd;
struct CRuntimeClass;

// What a frame needs to make its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    ~CDocTemplate() override;

    UINT GetResourceId() const { return m_nIDResource; }
    BOOL GetDocString(CString& text, DocStringIndex index) const;

    virtual CDocument* OpenDocumentFile(const CString& path, BOOL makeVisible = TRUE) = 0;
    // With and without the recent list: addToMRU FALSE keeps the path out of it.
    virtual CDocument* OpenDocumentFile(const CString& path, BOOL addToMRU, BOOL makeVisible);

    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& position) const;
    const std::vector<CDocument*>& Documents() const { return m_docList; }

    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    // SaveModified of each document, once each; false as soon as one refuses.
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    // Opens into doc (a new one without a path, titled by the new-file name, numbered in MDI); false
    // leaves it to the caller to close.
    BOOL LoadInto(CDocument* doc, const CString& path, BOOL addToMRU, BOOL numberUntitled);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::vector<CDocument*> m_docList;
    int m_untitledCount = 0;
};
