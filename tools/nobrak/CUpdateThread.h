// CUpdateThread: the description worker. Start runs CUpdate::FetchInfo on a thread of its own and
// then posts WM_COMMAND (the command, lParam 0) to the window, whatever the outcome; the failed flag
// tells the outcome. The owner touches the update object and the block only after the command
// arrived; the destructor waits for a running worker.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <thread>

class CUpdate;

class CUpdateParameter {
public:
    HWND m_hWnd = nullptr;
    int m_nCommand = 0;
    CString m_strUrl;
    std::atomic<bool> m_bRunning{false};
    std::atomic<bool> m_bFailed{false};
    CUpdate* m_pUpdate = nullptr;
};

class CUpdateThread {
public:
    CUpdateThread() = default;
    ~CUpdateThread();
    CUpdateThread(const CUpdateThread&) = delete;
    CUpdateThread& operator=(const CUpdateThread&) = delete;

    // Does nothing without an update object, a window or an address.
    void Start(CUpdate* update, const CString& url, HWND window, int command);

    CUpdateParameter m_Parameter;

private:
    static void Run(CUpdateParameter* parameter);

    std::thread m_thread;
};
