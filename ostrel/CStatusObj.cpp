/*
 * Guards the hit list with one mutex and forwards commands to the target outside that lock.
 */
#include "CStatusObj.h"

void CStatusObj::AddHit(const CString& line)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hits.AddLine(line);
}

void CStatusObj::TakeHits(CTextList& moved)
{
    moved.RemoveAll();
    std::lock_guard<std::mutex> guard(m_lock);
    // Copying and emptying share one lock; a hit added between them would be lost.
    moved.CopyFrom(m_hits);
    m_hits.RemoveAll();
}

void CStatusObj::RemoveAllHits()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_hits.RemoveAll();
}

void CStatusObj::Post(UINT command) const
{
    if (m_target)
        m_target(command);
}
