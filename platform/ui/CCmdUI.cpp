/*
 * Asks the route for an update handler first and falls back to whether the command itself is
 * handled.
 */
#include "CCmdUI.h"

#include "CCmdTarget.h"

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return FALSE;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr))
        return TRUE;
    // Passing info makes this a query: the command is looked up but not run.
    AFX_CMDHANDLERINFO info;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info);
    if (disableIfNoHandler)
        Enable(handled);
    return handled;
}
