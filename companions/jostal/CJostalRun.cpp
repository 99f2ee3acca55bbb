/*
 * Joins a search and a copy into one run and relays their commands to a window. Both workers
 * report through Post, which holds commands back until Attach names a window.
 */
#include "companions/jostal/CJostalRun.h"

#include "platform/ui/CWnd.h"

bool CJostalRun::Start(const Settings& settings)
{
    // The flag is never cleared, so an object makes one run; after a refused search, Start may be
    // tried again.
    if (m_bStarted)
        return false;
    const auto poster = [this](UINT command) { Post(command); };
    // Only the search sees "*.*"; m_settings keeps the empty masks for later comparison.
    const CString masks = settings.masks.IsEmpty() ? CString(u"*.*") : settings.masks;
    if (!m_search.Start(poster, settings.sourceFolder, settings.withSubFolders, masks, settings.exclusionList))
        return false;
    m_bStarted = true;
    m_settings = settings;
    m_bCopyStarted =
        m_copy.Start(poster, m_search, settings.sourceFolder, settings.destinationFolder, settings.copyOnlyNewerFiles);
    return true;
}

void CJostalRun::Attach(CWnd* window)
{
    std::lock_guard<std::mutex> guard(m_postLock);
    m_pWindow = window;
    if (!m_pWindow)
        return;
    for (const UINT command : m_held)
        m_pWindow->PostMessage(WM_COMMAND, command, 0);
    m_held.clear();
}

void CJostalRun::Post(UINT command)
{
    std::lock_guard<std::mutex> guard(m_postLock);
    if (m_pWindow)
        m_pWindow->PostMessage(WM_COMMAND, command, 0);
    else
        m_held.push_back(command);
}
