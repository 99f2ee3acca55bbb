// CMainFrame: the archive tool's frame with the framework's default style, its menu bar and a status
// bar (id 59393) of two plain panes; pane 1 carries the archive's status (CDorrikView::UpdateStatus).
#pragma once

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMFCStatusBar.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr int kStatusPane = 1;

    CMFCStatusBar& GetStatusBar() { return m_wndStatusBar; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;

private:
    CMFCStatusBar m_wndStatusBar;
};
