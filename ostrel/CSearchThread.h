// CSearchThread: the full-text search worker of the main frame and its parameter block.
//
// Rules callers rely on:
// - One search at a time: StartSearch refuses (false, nothing changed) while a search runs.
// - The worker reads the pages named by the file lines (the text after a line's last "?", joined to
//   the folder; a line without "?" or with "?" only at its start is skipped) in line order. For each
//   page with at least one match it appends the whole line to the status object's hits, posts the
//   hit command and pauses 10 ms; after the last line it posts the end command once and clears
//   running. The worker never touches a window.
// - Stop asks a running worker to end after the page in hand and waits for it; a stopped search posts
//   no end command. The destructor stops, so the status object (and the window its target posts to)
//   must outlive this object.
#pragma once

#include "CStatusObj.h"
#include "CTextList.h"
#include "CThreadParameter.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <thread>

class CSearchThread : public CObject {
public:
    static constexpr int kPauseAfterHitMs = 10;

    CSearchThread() = default;
    ~CSearchThread() override;
    CSearchThread(const CSearchThread&) = delete;
    CSearchThread& operator=(const CSearchThread&) = delete;

    bool StartSearch(const CString& folder, const CString& searchText, bool ignoreCase, CTextList& files,
                     CStatusObj& status);
    bool IsRunning() const { return m_parameter.m_running.load(); }
    void Stop();
    // Waits until a started worker has ended.
    void Wait();

private:
    CThreadParameter m_parameter;
    std::thread m_thread;
};

// The worker's body, on its own thread.
void SearchWorker(CThreadParameter* parameter);
