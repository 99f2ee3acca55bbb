/*
 * Keeps command and update handlers in one table and runs the first entry that fits both code and
 * id. Single ids are stored as ranges of length one, so one search serves all four ways of adding.
 */
#include "CCmdTarget.h"

#include <utility>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return DispatchOwnCommand(id, code, pExtra, pHandlerInfo);
}

BOOL CCmdTarget::DispatchOwnCommand(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const Entry& entry : m_entries) {
        // Both ends of the range belong to it. Order decides overlaps: an id added before a range
        // that contains it wins, and one added after it is not reached.
        if (entry.code != code || id < entry.first || id > entry.last)
            continue;
        // A query returns before any handler runs and before pExtra is looked at, so it may pass
        // null there.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            return TRUE;
        }
        if (code == CN_COMMAND) {
            // A copy: the handler may add handlers, or end the object's table otherwise.
            const std::function<void(UINT)> handler = entry.command;
            handler(id);
        } else {
            auto* ui = static_cast<CCmdUI*>(pExtra);
            if (!ui)
                return FALSE;
            // Copied for the same reason as the command handler: adding entries can move the table
            // while the handler runs.
            const std::function<void(CCmdUI*)> handler = entry.update;
            handler(ui);
        }
        return TRUE;
    }
    return FALSE;
}

void CCmdTarget::AddCommandHandler(UINT id, std::function<void()> handler)
{
    // The wrapper drops the id, so that handlers without a parameter fit the same entry type.
    m_entries.push_back({id, id, CN_COMMAND, [h = std::move(handler)](UINT) { h(); }, {}});
}

void CCmdTarget::AddCommandRangeHandler(UINT firstId, UINT lastId, std::function<void(UINT id)> handler)
{
    m_entries.push_back({firstId, lastId, CN_COMMAND, std::move(handler), {}});
}

void CCmdTarget::AddUpdateHandler(UINT id, std::function<void(CCmdUI* ui)> handler)
{
    m_entries.push_back({id, id, CN_UPDATE_COMMAND_UI, {}, std::move(handler)});
}

void CCmdTarget::AddUpdateRangeHandler(UINT firstId, UINT lastId, std::function<void(CCmdUI* ui)> handler)
{
    m_entries.push_back({firstId, lastId, CN_UPDATE_COMMAND_UI, {}, std::move(handler)});
}
