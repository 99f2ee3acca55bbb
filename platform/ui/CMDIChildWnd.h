// CMDIChildWnd: a child frame of the MDI frame: one tab with its view. Its commands reach the view,
// the document and its own handlers; the MDI frame and the application follow (CMDIFrameWnd.h).
// Closing the tab sends WM_CLOSE (CFrameWnd::OnClose: CanCloseFrame of the document).
#pragma once

#include "CFrameWnd.h"

class CMDIFrameWnd;
class QMdiSubWindow;

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                   CCreateContext* context = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const { return m_mdiFrame; }
    void MDIActivate();
    void ActivateFrame(int cmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    BOOL OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // The child's document menu (its template's), for the MDI frame's menu bar.
    UINT GetMenuResource() const { return m_menuResource; }
    QMdiSubWindow* SubWindow() const { return m_subWindow; }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void SetCentralWindow(CWnd* wnd) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnDestroy() override;

private:
    CMDIFrameWnd* m_mdiFrame = nullptr;
    QMdiSubWindow* m_subWindow = nullptr;
    UINT m_menuResource = 0;
};
