// CView: a window that shows a document, the child of a frame (id AFX_IDW_PANE_FIRST).
//
// Painting calls OnPrepareDC, then OnDraw. Commands reach the view first on the route, then its
// document (CCmdTarget.h). OnInitialUpdate runs once when the frame is first shown with the document
// (its base calls OnUpdate); OnUpdate's base repaints.
#pragma once

#include "CWnd.h"

class CDC;
class CDocument;
class CFrameWnd;
struct CCreateContext;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnPrepareDC(CDC* dc);

    BOOL OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    virtual void OnDraw(CDC* dc) = 0;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDestroy() override;
    void OnPaint() override;
    void PostNcDestroy() override; // views are deleted with their windows

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;
};
