// CJostalThread: the copy tool's copy worker. It copies the found list of the search (full file paths
// and "<FOLDER>" entries) into the destination folder on a thread of its own, recreating the folders
// below the source.
//
// Rules callers rely on:
// - Start does nothing (and posts nothing) while a copy runs, without a poster, with an empty or
//   missing source or destination folder. It takes its own copy of the list and empties the
//   progress list; the error list is kept.
// - Started with a search instead of a list, it copies the search's found entries while the walk
//   goes on (CFileSearchThread::WaitForFound) and ends after the last entry of the ended walk. The
//   search object must outlive the copy (or the copy object is destroyed first).
// - Each item's place comes from jostal::TargetFolderFor: never outside the destination; an item
//   outside the source is a failed copy.
// - With "copy only newer files" a file is skipped (neither listed nor recorded) unless its time is
//   later than that of the file of the same name in the target folder (whole seconds; a missing
//   target counts as time 0).
// - A copied file goes to the progress list and the worker posts kFileCopied, unless a post is still
//   waiting for its reader: one post then stands for every file copied until GetProgress is called
//   again, so a burst of small files does not flood the window's queue. A failed one (also a
//   file that vanished, a target that cannot be written, a size that differs) becomes a CFileRecord in
//   the error list, and the worker goes on with the next item. kCopyDone is posted at the end.
// - Both lists are guarded by the object's lock, held only while an item is added, read or the list
//   is emptied, never across a file operation or a post.
// - The destructor asks a running copy to stop after the file in hand and waits for the worker.
#pragma once

#include "companions/jostal/CFileRecord.h"
#include "companions/jostal/CFileSearchThread.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CJostalThread : public CObject {
public:
    static constexpr UINT kFileCopied = 314;
    static constexpr UINT kCopyDone = 315;
    using Poster = std::function<void(UINT command)>;

    CJostalThread() = default;
    ~CJostalThread() override;
    CJostalThread(const CJostalThread&) = delete;
    CJostalThread& operator=(const CJostalThread&) = delete;

    bool Start(Poster poster, const std::vector<CString>& listToCopy, const CString& sourceFolder,
               const CString& destinationFolder, BOOL copyOnlyNewerFiles);
    bool Start(Poster poster, const CFileSearchThread& search, const CString& sourceFolder,
               const CString& destinationFolder, BOOL copyOnlyNewerFiles);
    bool IsRunning() const { return m_nRunning.load() != 0; }
    void Wait();

    void ClearProgress();
    int GetProgressCount() const;
    // The progress entries from `first` on.
    std::vector<CString> GetProgress(int first = 0) const;
    int GetErrorCount() const;
    std::vector<CFileRecord> GetErrors() const;

private:
    bool Start(Poster poster, const std::vector<CString>* listToCopy, const CFileSearchThread* search,
               const CString& sourceFolder, const CString& destinationFolder, BOOL copyOnlyNewerFiles);
    void ThreadProc();
    void CopyItem(const CString& item);
    void AddError(const CString& name, const CString& sourceFolder, const CString& targetFolder);

    Poster m_poster;
    std::vector<CString> m_list;
    const CFileSearchThread* m_pSearch = nullptr; // the list's source instead of m_list
    CString m_strSourceFolder;
    CString m_strDestinationFolder;
    BOOL m_bCopyOnlyNewer = TRUE;
    // The worker's last source folder and its target folder (made sure of when valid).
    CString m_strItemFolder;
    CString m_strTargetFolder;
    bool m_bTargetFolderValid = false;
    std::atomic<int> m_nRunning{0};
    std::atomic<bool> m_bStop{false};
    mutable std::atomic<bool> m_bProgressPosted{false};
    std::thread m_worker;

    mutable std::mutex m_lock;
    std::vector<CString> m_progress;
    std::vector<CFileRecord> m_errors;
};
