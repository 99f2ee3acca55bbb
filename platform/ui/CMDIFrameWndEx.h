// CMDIFrameWndEx: the MDI frame with tabbed child windows, the windows dialog and the toolbar
// customisation of the docking frames.
//
// EnableMDITabbedGroups shows the children as tabs (close button on the tabs as asked). The windows
// dialog (EnableWindowsDialog) lists the child windows: activate one, save or close the selected
// ones ("close all" selects all). EnableCustomizeDialog gives the command id that shows the toolbar
// customisation (CMFCToolBarsCustomizeDialog.h).
#pragma once

#include "CMDIFrameWnd.h"

struct CMDITabInfo {
    int m_style = 0;
    BOOL m_bActiveTabCloseButton = FALSE;
    BOOL m_bTabIcons = TRUE;
    BOOL m_bAutoColor = FALSE;
    BOOL m_bDocumentMenu = FALSE;
    BOOL m_bEnableTabSwap = TRUE;
    BOOL m_bFlatFrame = TRUE;
    BOOL m_bTabCloseButton = TRUE;
    BOOL m_bTabCustomTooltips = FALSE;
};

class CMDIFrameWndEx : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWndEx)
public:
    void EnableMDITabbedGroups(BOOL enable, const CMDITabInfo& params);
    void EnableWindowsDialog(UINT commandId, const CString& menuText, BOOL showAlways = FALSE, BOOL showHelp = FALSE);
    void ShowWindowsDialog();
    // Closes every child frame, asking each changed document once; false when one refused.
    BOOL CloseAllChildFrames();
};
