// CFileSearchThread: the copy tool's search worker. It walks the source folder with the file search
// (velmora/deploy/CFileSearch.h) on a thread of its own and collects what is to be copied: full paths
// of files and "<FOLDER>" entries for empty folders.
//
// Rules callers rely on:
// - Start does nothing (and posts nothing) while a search runs, without a poster, with an empty
//   source folder or one that does not exist. The found list is emptied by each start.
// - Files whose extension is on the exclusion list ("bak|tmp", without regard to case; an empty item
//   drops files without extension) are dropped, and so are reports of files that no longer exist.
// - The worker posts kFolderFound when a file was added whose folder differs from the previous one,
//   unless a post is still waiting for its reader: one post then stands for every folder change
//   until GetLastFolder is called again, so a reader shows each last folder once. kSearchDone is
//   posted at the end; posts carry no data.
// - The found list and the last folder are guarded by the object's lock, held only while an item is
//   added, read or the list is emptied: the readers below may be called from any thread at any time.
// - WaitForFound hands the found entries to a reader on another thread while the walk goes on (the
//   copy worker starts before the search has ended): it waits, without holding the lock, until entry
//   `index` exists, the walk has ended or the reader is cancelled.
// - The walk follows no symbolic link to a folder (see CFileSearch.h).
// - The destructor asks a running walk to stop and waits for the worker.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CFileSearchThread : public CObject {
public:
    static constexpr UINT kFolderFound = 312;
    static constexpr UINT kSearchDone = 313;
    // Receives the worker's commands; called on the worker thread, so it must only post.
    using Poster = std::function<void(UINT command)>;

    CFileSearchThread() = default;
    ~CFileSearchThread() override;
    CFileSearchThread(const CFileSearchThread&) = delete;
    CFileSearchThread& operator=(const CFileSearchThread&) = delete;

    bool Start(Poster poster, const CString& sourceFolder, BOOL withSubFolders, const CString& masks,
               const CString& exclusionList);
    bool IsRunning() const { return m_nRunning.load() != 0; }
    // Waits for the worker to end (tests and shutdown).
    void Wait();

    void ClearFound();
    int GetFoundCount() const;
    std::vector<CString> GetFound() const;
    CString GetLastFolder() const;
    // Entry `index` of the found list once it exists; false when the walk ended (or never started)
    // without it, or when `cancel` is set and WakeFoundReaders was called.
    bool WaitForFound(int index, CString& entry, const std::atomic<bool>& cancel) const;
    void WakeFoundReaders() const;

    // "|" + the list in capitals + "|", or empty for an empty list; the probe of a file is "|" + its
    // extension in capitals + "|".
    static CString MakeExclusionText(const CString& exclusionList);
    static bool IsExcluded(const CString& exclusionText, const CString& path);

private:
    void ThreadProc();
    int OnFileFound(const CString& report);
    // Appends to the found list; true when `folder` (none for a "<FOLDER>" entry) became the last folder.
    bool AddFound(const CString& entry, const CString* folder);

    Poster m_poster;
    CString m_strSourceFolder;
    CString m_strMasks;
    BOOL m_bWithSubFolders = FALSE;
    CString m_strExclusion;
    std::atomic<int> m_nRunning{0};
    std::atomic<bool> m_bStop{false};
    mutable std::atomic<bool> m_bFolderPosted{false};
    std::thread m_worker;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_grown;
    std::vector<CString> m_found;
    CString m_strLastFolder;
    bool m_bFeeding = false; // from Start until the walk has ended
};
