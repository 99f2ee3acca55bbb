// CCmdTarget: an object on the command route, with its table of command and update handlers.
//
// Handlers are added with the Add...Handler functions (usually in the constructor) and searched in the
// order they were added; the first one whose id or id range matches takes the command. OnCmdMsg looks
// in the object's own table; classes on the route (view, document, frame, application) override it to
// pass what they do not handle on to the next target (docs/ARCHITECTURE.md, "Frames and commands").
#pragma once

#include "CCmdUI.h"

#include "platform/core/CObject.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <vector>

// Notification codes of OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// What OnCmdMsg gives back through pHandlerInfo when it is asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    const CCmdTarget* pTarget = nullptr;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // CN_COMMAND runs the command's handler (pExtra unused); CN_UPDATE_COMMAND_UI runs the update
    // handler with pExtra, a CCmdUI*. With pHandlerInfo set, nothing runs: it receives the target that
    // would take the command. Gives whether a handler was found.
    virtual BOOL OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    void AddCommandHandler(UINT id, std::function<void()> handler);
    void AddCommandRangeHandler(UINT firstId, UINT lastId, std::function<void(UINT id)> handler);
    void AddUpdateHandler(UINT id, std::function<void(CCmdUI* ui)> handler);
    void AddUpdateRangeHandler(UINT firstId, UINT lastId, std::function<void(CCmdUI* ui)> handler);

    // Only this object's own table (no routing).
    BOOL DispatchOwnCommand(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

private:
    struct Entry {
        UINT first;
        UINT last;
        int code;
        std::function<void(UINT)> command;
        std::function<void(CCmdUI*)> update;
    };
    std::vector<Entry> m_entries;
};
