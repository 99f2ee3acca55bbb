/*
 * Replaces only the default -1 by the application's show command; an explicit command passes
 * unchanged.
 */
#include "tools/yalmer/CYalmerFrame.h"

#include "platform/ui/CWinApp.h"

IMPLEMENT_DYNCREATE(CYalmerFrame, CPlainFrame)

void CYalmerFrame::ActivateFrame(int cmdShow)
{
    if (cmdShow == -1)
        if (const CWinApp* app = AfxGetApp())
            cmdShow = app->m_nCmdShow;
    CPlainFrame::ActivateFrame(cmdShow);
}
