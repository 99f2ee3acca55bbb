// CPlainFrame: the plain main frame of the small programs whose whole user interface lives in one
// view. It is a sizable captioned window with a system menu and no minimise or maximise box; the menu
// the document template loaded is dropped, so it has no menu bar, and it makes no status bar. A
// program derives its own CMainFrame from it where it adds handlers.
#pragma once

#include "platform/ui/CFrameWnd.h"

class CPlainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPlainFrame)
public:
    // The frame's exact window style.
    static constexpr DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | FWS_ADDTOTITLE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs) override;
};
