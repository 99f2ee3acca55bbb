// The plain frame of the small single-document programs: no menu bar, a sizable caption without
// minimise or maximise box.
#pragma once

#include "platform/ui/CFrameWnd.h"

class PlainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(PlainFrame)
protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};
