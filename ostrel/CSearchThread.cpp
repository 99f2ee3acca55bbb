/*
 * Searches a list of pages on a separate thread and reports through a status object. StartSearch
 * fills the parameter block before it hands the block's address to SearchWorker, so the plain
 * fields need no lock. Stop sets the atomic flag and then joins.
 */
#include "CSearchThread.h"

#include "CSearchText.h"

#include <chrono>

void SearchWorker(CThreadParameter* parameter)
{
    CSearchText search;
    CTextList& files = parameter->m_files;
    files.Rewind();
    CString line;
    bool stopped = false;
    while (files.GetNextLine(line)) {
        if (parameter->m_stopRequested.load()) {
            stopped = true;
            break;
        }
        // In "Intro?a.htm" the mark is at 5, so the path is the folder, a backslash and "a.htm".
        const int mark = line.ReverseFind(u'?');
        if (mark <= 0)
            continue;
        const CString path = parameter->m_folder + "\\" + line.Mid(mark + 1);
        if (search.SearchFile(parameter->m_searchText, path, parameter->m_ignoreCase) >= 1) {
            // The hit goes in before the post, or the handler could find the list empty.
            parameter->m_status->AddHit(line);
            parameter->m_status->Post(parameter->m_status->m_hitCommand);
            std::this_thread::sleep_for(std::chrono::milliseconds(CSearchThread::kPauseAfterHitMs));
        }
    }
    // The flag is tested again because Stop may come during the last page.
    if (!stopped && !parameter->m_stopRequested.load())
        parameter->m_status->Post(parameter->m_status->m_endCommand);
    parameter->m_running.store(false);
}

CSearchThread::~CSearchThread()
{
    Stop();
}

bool CSearchThread::StartSearch(const CString& folder, const CString& searchText, bool ignoreCase, CTextList& files,
                                CStatusObj& status)
{
    if (IsRunning())
        return false;
    // An ended thread stays joinable until joined, and assigning to a joinable std::thread
    // terminates the program.
    Wait(); // the thread of an ended search
    m_parameter.m_running.store(true);
    m_parameter.m_stopRequested.store(false);
    m_parameter.m_folder = folder;
    m_parameter.m_searchText = searchText;
    m_parameter.m_ignoreCase = ignoreCase;
    m_parameter.m_status = &status;
    m_parameter.m_files.CopyFrom(files);
    m_thread = std::thread(SearchWorker, &m_parameter);
    return true;
}

void CSearchThread::Stop()
{
    m_parameter.m_stopRequested.store(true);
    Wait();
}

void CSearchThread::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
