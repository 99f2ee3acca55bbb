// CMDIChildWndEx: the child frame of CMDIFrameWndEx.
#pragma once

#include "CMDIChildWnd.h"

class CMDIChildWndEx : public CMDIChildWnd {
    DECLARE_DYNAMIC(CMDIChildWndEx)
};
