// CChildFrame: the tab of one page window in the main frame; its window creation is the base's.
#pragma once

#include "platform/ui/CMDIChildWndEx.h"

class CChildFrame : public CMDIChildWndEx {
    DECLARE_DYNCREATE(CChildFrame)
};
