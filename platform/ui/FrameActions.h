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
// The window whose update handlers decide the action's state in place of the frame's (a pane's own
// toolbar); OwnerOfCommandAction gives it, null when none is set or it is gone.
void SetCommandOwner(QAction* action, CWnd* owner);
CWnd* OwnerOfCommandAction(const QAction* action);

} // namespace zumo
