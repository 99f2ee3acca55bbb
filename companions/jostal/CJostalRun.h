// CJostalRun: one copy run's search and copy workers, and the window their commands go to. The copy
// worker takes the search's entries while the walk goes on (CJostalThread.h).
//
// Rules callers rely on:
// - A run may start before there is a window to report to: the workers' commands are held, and
//   Attach posts them to the window in the order the workers posted them; later commands go to the
//   window straight away. Commands are never lost or reordered.
// - Start starts nothing when the search is refused (see CFileSearchThread::Start); the copy
//   starts with the search, and CopyStarted tells whether it did.
// - The window must outlive the run, or the run is destroyed first: the destructor stops both
//   workers (the copy after the files in hand) and waits for them.
#pragma once

#include "companions/jostal/CFileSearchThread.h"
#include "companions/jostal/CJostalThread.h"

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <mutex>
#include <vector>

class CWnd;

class CJostalRun {
public:
    CJostalRun() = default;
    CJostalRun(const CJostalRun&) = delete;
    CJostalRun& operator=(const CJostalRun&) = delete;

    struct Settings {
        CString sourceFolder;
        CString destinationFolder;
        BOOL withSubFolders = TRUE;
        CString masks; // empty stands for "*.*"
        CString exclusionList;
        BOOL copyOnlyNewerFiles = FALSE;
        bool operator==(const Settings&) const = default;
    };

    bool Start(const Settings& settings);
    void Attach(CWnd* window);

    bool CopyStarted() const { return m_bCopyStarted; }
    // What the run was started with.
    const Settings& GetSettings() const { return m_settings; }

    CFileSearchThread& Search() { return m_search; }
    CJostalThread& Copy() { return m_copy; }

private:
    void Post(UINT command);

    bool m_bStarted = false;
    bool m_bCopyStarted = false;
    Settings m_settings;
    // Held while a command is posted or held, so that held commands go out before later ones.
    std::mutex m_postLock;
    CWnd* m_pWindow = nullptr;
    std::vector<UINT> m_held;
    // Last: the workers end before the values above go, the copy (which reads the search's list)
    // before the search.
    CFileSearchThread m_search;
    CJostalThread m_copy;
};
