// Start's main frame: the plain frame of the small programs (a sizable captioned window with a system
// menu, no menu bar, no status bar, no minimise or maximise box). When it is shown, its client area
// becomes 480 × 320 pixels and it is centred on the work area; then the view hears that it was shown.
#pragma once

#include "platform/ui/CFrameWnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr int kClientWidth = 480;
    static constexpr int kClientHeight = 320;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnShowWindow(BOOL show, UINT status) override;
};
