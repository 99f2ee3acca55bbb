// Files dropped from the file manager: the HDROP handle of WM_DROPFILES and of the file-drop format.
//
// A window that accepts dropped files (DragAcceptFiles, CWnd::DragAcceptFiles or the extended style
// WS_EX_ACCEPTFILES) and has no registered COleDropTarget receives a drop of local files as
// WM_DROPFILES, sent with the HDROP in wParam (CWnd::OnDropFiles). The handle is valid while the
// message is handled: DragFinish releases it, and the layer releases it after the message in any case.
// Other drops (texts, addresses) are refused at such a window. Files come as full paths with "/", in
// drop order.
#pragma once

#include "DragDropTypes.h"
#include "WinMessages.h"

#include "platform/core/CPoint.h"
#include "platform/core/CString.h"
#include "platform/core/Resource.h"

#include <vector>

// Index 0xFFFFFFFF: the number of files. Else the file's name: with a null buffer its length in
// characters; otherwise at most size - 1 characters and a 0 are copied and their number given. 0 for
// an index out of range or a handle that names no drop. The handle may also be the pointer that
// GlobalLock gave for a file-drop block.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT size);
void DragFinish(HDROP drop);
// Makes the window accept dropped files or stop accepting them.
void DragAcceptFiles(HWND window, BOOL accept);

namespace zumo::detail {

// Layer use: a file-drop block (a movable global block; the drop point in client coordinates) and
// the files of one.
HGLOBAL MakeFileDrop(const std::vector<CString>& files, POINT point);
std::vector<CString> FileDropFiles(const void* handleOrData);

} // namespace zumo::detail
