// The toolkit actions of menu items and toolbar buttons: each carries its command id; a frame
// connects them (ConnectCommandAction) so that triggering one sends WM_COMMAND with that id to the
// frame. ApplyCommandUI gives an action what an update handler set.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CCmdUI;
class CWnd;
class QAction;
class QObject;

namespace zumo {

QAction* MakeCommandAction(QObject* parent, UINT id, const CString& text);
// 0 for actions without a command.
UINT CommandOfAction(const QAction* action);
// Once per action: triggering it sends WM_COMMAND (id, code 0) to the frame.
void ConnectCommandAction(QAction* action, CWnd* frame);
void ApplyCommandUI(QAction* action, const CCmdUI& ui);

} // namespace zumo
