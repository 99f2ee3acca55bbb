// CThreadParameter: the parameter block of the search worker. The user-interface thread writes it
// only before the worker starts; afterwards only the worker reads it until it clears m_running.
// m_stopRequested may be set from any thread and makes the worker end after the page in hand.
#pragma once

#include "CStatusObj.h"
#include "CTextList.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <atomic>

class CThreadParameter : public CObject {
public:
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stopRequested{false};
    CString m_folder;
    CTextList m_files;
    CString m_searchText;
    bool m_ignoreCase = true;
    CStatusObj* m_status = nullptr;
};
