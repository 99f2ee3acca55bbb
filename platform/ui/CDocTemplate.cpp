/*
 * Keeps the list of open documents of one kind and makes documents and frames from run-time
 * classes. CreateNewDocument lists the document it makes, CreateNewFrame hands it to the frame in
 * a creation context, and LoadInto fills it from a path or as an untitled one. The list and each
 * document's m_pDocTemplate refer to each other, so AddDocument and RemoveDocument change both.
 * Loops that save or close documents walk a copy of the list.
 */
#include "CDocTemplate.h"

#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"
#include "StringTable.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs) {
        // Cleared first, so the document's destructor does not call RemoveDocument on a template
        // being destroyed. Documents without m_bAutoDelete are left alive.
        doc->m_pDocTemplate = nullptr;
        if (doc->m_bAutoDelete)
            doc->OnCloseDocument();
    }
}

BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    CString all;
    if (!LoadString(m_nIDResource, all))
        return FALSE;
    int field = 0;
    int start = 0;
    // The loop runs one past the end, so the last field needs no newline. In "App\nDoc\nNew" field
    // 1 ends at i = 7 with start 4, and Mid(4, 3) gives "Doc". A missing field leaves the text
    // empty.
    for (int i = 0; i <= all.GetLength(); ++i) {
        if (i == all.GetLength() || all[i] == u'\n') {
            if (field == index) {
                text = all.Mid(start, i - start);
                return TRUE;
            }
            ++field;
            start = i + 1;
        }
    }
    return FALSE;
}

CDocument* CDocTemplate::OpenDocumentFile(const CString& path, BOOL, BOOL makeVisible)
{
    return OpenDocumentFile(path, makeVisible);
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    return m_docList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CDocument* CDocTemplate::GetNextDoc(POSITION& position) const
{
    // A position is the index plus one, so null can mean the end: with two documents it goes 1, 2,
    // null. Removing a document during the walk shifts the later ones.
    const auto index = reinterpret_cast<std::uintptr_t>(position) - 1;
    if (!position || index >= m_docList.size()) {
        position = nullptr;
        return nullptr;
    }
    position = index + 1 < m_docList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_docList[index];
}

void CDocTemplate::AddDocument(CDocument* doc)
{
    m_docList.push_back(doc);
    doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    const auto it = std::find(m_docList.begin(), m_docList.end(), doc);
    if (it != m_docList.end())
        m_docList.erase(it);
    doc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* doc : docs)
        if (!doc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    const std::vector<CDocument*> docs = m_docList;
    // Closing one document may close others, so each copied pointer is looked up in the live list
    // before it is used.
    for (CDocument* doc : docs)
        if (std::find(m_docList.begin(), m_docList.end(), doc) != m_docList.end())
            doc->OnCloseDocument();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    auto* doc = m_pDocClass ? dynamic_cast<CDocument*>(m_pDocClass->CreateObject()) : nullptr;
    if (doc)
        AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*)
{
    auto* frame = m_pFrameClass ? dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CWinApp* app = AfxGetApp();
    CWnd* parent = dynamic_cast<CFrameWnd*>(app ? app->m_pMainWnd : nullptr);
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, parent, &context)) {
        if (!frame->GetSafeHwnd())
            delete frame; // a frame without window does not delete itself
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible)
{
    frame->InitialUpdateFrame(doc, makeVisible);
}

BOOL CDocTemplate::LoadInto(CDocument* doc, const CString& path, BOOL addToMRU, BOOL numberUntitled)
{
    if (path.IsEmpty()) {
        CString name;
        GetDocString(name, fileNewName);
        if (name.IsEmpty())
            name = zumo::ResourceLanguage() == LANG_GERMAN ? CString(u"Unbenannt") : CString(u"Untitled");
        // Raised before use, so the first numbered document gets 1, as in "Untitled1".
        if (numberUntitled)
            name += CString::Formatted(u"%d", ++m_untitledCount);
        doc->SetTitle(name);
        return doc->OnNewDocument();
    }
    if (!doc->OnOpenDocument(path))
        return FALSE;
    // Set only after a successful open, so a failed one changes neither the title nor the recent
    // list.
    doc->SetPathName(path, addToMRU);
    return TRUE;
}
