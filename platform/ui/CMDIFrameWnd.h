// CMDIFrameWnd: the main frame of a multiple-document program: child frames (CMDIChildWnd) in its
// middle area, shown as tabs. Commands go to the active child frame first (its view, document and
// own handlers), then to this frame, then to the application. The menu bar shows the active child's
// document menu, else the frame's own.
#pragma once

#include "CFrameWnd.h"

#include <vector>

class CMDIChildWnd;
class QMdiArea;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDINext();
    // The child frames in the order of their tabs.
    std::vector<CMDIChildWnd*> GetChildFrames() const;

    CFrameWnd* GetActiveFrame() override;
    BOOL OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    QMdiArea* MdiArea() const { return m_area; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnDestroy() override;

private:
    friend class CMDIChildWnd;
    void ChildCreated(CMDIChildWnd* child);
    void ChildDestroyed(CMDIChildWnd* child);
    void ChildActivated(CMDIChildWnd* child);

    QMdiArea* m_area = nullptr;
    std::vector<CMDIChildWnd*> m_children;
    CMDIChildWnd* m_active = nullptr;
};
