// Start's main frame: the plain frame of the small programs (companions/shared/CPlainFrame.h). When it
// is shown, its client area becomes 480 × 320 pixels and it is centred on the work area; then the view
// hears that it was shown.
#pragma once

#include "companions/shared/CPlainFrame.h"

class CMainFrame : public CPlainFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr int kClientWidth = 480;
    static constexpr int kClientHeight = 320;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnShowWindow(BOOL show, UINT status) override;
};
