// CStatusObj: what the search worker reports to the user-interface thread: the hits and the commands
// it posts to the main window.
//
// The hit list is the only data both threads change while a search runs: the worker appends with
// AddHit, the user-interface thread takes them with TakeHits. Each call holds the object's lock for
// the single append or for the copy-and-empty as a whole, never across a post.
#pragma once

#include "CTextList.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <mutex>

class CStatusObj : public CObject {
public:
    static constexpr UINT kHitCommand = 324;
    static constexpr UINT kEndCommand = 325;
    // Posts WM_COMMAND with the command to the main window; called from the worker's thread.
    using Target = std::function<void(UINT command)>;

    Target m_target;
    UINT m_endCommand = kEndCommand;
    UINT m_hitCommand = kHitCommand;

    void AddHit(const CString& line);
    // Moves every hit into `moved` (emptied first), leaving the shared list empty.
    void TakeHits(CTextList& moved);
    void RemoveAllHits();
    void Post(UINT command) const;

private:
    std::mutex m_lock;
    CTextList m_hits;
};
