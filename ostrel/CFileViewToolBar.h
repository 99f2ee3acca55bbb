// CFileViewToolBar: the small toolbar at the top of a contents or favourites pane. Its buttons send
// their commands to the pane, not through the frame, and the pane's update handlers enable them, so a
// button the pane has no handler for is shown disabled.
#pragma once

#include "platform/ui/CMFCToolBar.h"

class CFileViewToolBar : public CMFCToolBar {
public:
    // Creates the toolbar in the pane's window, loads the resource's buttons and hands the commands
    // to the pane. False when either step fails.
    BOOL CreateInPane(CWnd* window, CWnd* pane, UINT resourceId);
};
