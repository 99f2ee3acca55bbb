// CYalmerFrame: the web message tool's plain frame (CPlainFrame.h). The framework's first showing
// follows the application's show command, so the frame stays hidden until a message is shown.
#pragma once

#include "companions/shared/CPlainFrame.h"

class CYalmerFrame : public CPlainFrame {
    DECLARE_DYNCREATE(CYalmerFrame)
public:
    void ActivateFrame(int cmdShow = -1) override;
};
