// BrowseForFolder: the folder browser of the authoring program's dialogs, for file-system folders only,
// with an edit box. True and the chosen folder when the author picked one; false, with the out folder
// as it was, when cancelled. The browser goes through the common-dialog seam (CommonDialogInterceptor.h).
#pragma once

#include "platform/core/CString.h"

class CWnd;

bool BrowseForFolder(CWnd* parent, const CString& startFolder, const CString& title, CString& folder);
