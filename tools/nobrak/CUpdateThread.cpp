/*
 * Runs one description fetch at a time on a worker thread that shares its parameter block with the
 * owner and reports its end by a posted command.
 */
#include "tools/nobrak/CUpdateThread.h"

#include "tools/nobrak/CUpdate.h"

#include "platform/ui/ProcessBus.h"

CUpdateThread::~CUpdateThread()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CUpdateThread::Start(CUpdate* update, const CString& url, HWND window, int command)
{
    if (!update || !window || url.IsEmpty())
        return;
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier
    // worker is waited for first.
    if (m_thread.joinable())
        m_thread.join();
    m_Parameter.m_hWnd = window;
    m_Parameter.m_nCommand = command;
    m_Parameter.m_strUrl = url;
    m_Parameter.m_pUpdate = update;
    m_Parameter.m_bRunning = false;
    m_Parameter.m_bFailed = false;
    m_thread = std::thread(&CUpdateThread::Run, &m_Parameter);
}

void CUpdateThread::Run(CUpdateParameter* p)
{
    p->m_bRunning = true;
    p->m_pUpdate->SetBaseUrl(p->m_strUrl);
    p->m_bFailed = !p->m_pUpdate->FetchInfo();
    p->m_bRunning = false;
    ::PostMessage(p->m_hWnd, WM_COMMAND, static_cast<WPARAM>(p->m_nCommand), 0);
}
