/*
 * Measures the frame's client area and creates the preview there as a child window.
 */
#include "PreviewFrame.h"

#include "platform/ui/CWnd.h"

bool CreateInsideFrame(CWnd& preview, CWnd* frame)
{
    if (!frame || !frame->GetSafeHwnd())
        return false;
    CRect area;
    frame->GetClientRect(&area);
    return preview.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, area, frame, 0xFFFF) != FALSE;
}
