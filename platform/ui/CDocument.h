// CDocument: a document of a document template, with its views, path, title and modified flag.
//
// Open reads the file through Serialize (a loading CArchive over the open file); save writes it through
// Serialize (storing). Closing: the frame asks CanCloseFrame, which for the document's last frame asks
// SaveModified: a modified document asks "Save changes to <title>?" (Yes/No/Cancel; Yes saves, Cancel
// keeps the window). OnCloseDocument destroys every frame of the document and then deletes it
// (m_bAutoDelete). Commands reach the document after its active view (CCmdTarget.h).
#pragma once

#include "CCmdTarget.h"

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const CString& path);
    virtual BOOL OnSaveDocument(const CString& path);
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar);

    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    const CString& GetPathName() const { return m_strPathName; }
    // Also sets the title to the file name and, with addToMRU, adds the path to the recent-file list.
    virtual void SetPathName(const CString& path, BOOL addToMRU = TRUE);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const CString& title);

    // OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Saves to the document's path, or asks for one (the file dialog) when it has none.
    virtual BOOL DoFileSave();
    virtual BOOL DoSave(const CString& path, BOOL replace = TRUE);

    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strPathName;
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;

private:
    friend class CDocTemplate;
};
