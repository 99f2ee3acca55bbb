// CMainFrame: the copy tool's frame. The plain frame of the small programs without menu bar, but with
// the framework's default main-frame style; it ignores the tool's own "JOSTAL_READY" broadcast.
#pragma once

#include "companions/shared/CPlainFrame.h"

class CMainFrame : public CPlainFrame {
    DECLARE_DYNCREATE(CMainFrame)
protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
