// CJostalThread: the copy tool's copy worker. It copies the found list of the search (full file paths
// and "<FOLDER>" entries) into the destination folder on threads of its own, recreating the folders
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
//   the error list, and the copy goes on with the next item. kCopyDone is posted once, at the end.
// - kWorkers threads copy files at once, but both lists are filled in the order of the found list,
//   as one thread copying one file after the other would fill them: a file copied ahead of an
//   earlier one waits to be listed until the earlier one is done. Items are taken from the list,
//   and target folders created, in list order; two items with the same target (names that differ
//   only in letter case) are copied one after the other, in list order.
// - Both lists are guarded by the object's lock, held only while an item is added, read or the list
//   is emptied, never across a file operation or a post.
// - The destructor asks a running copy to stop after the files in hand and waits for the workers.
#pragma once

#include "companions/jostal/CFileRecord.h"
#include "companions/jostal/CFileSearchThread.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <QHash>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class CJostalThread : public CObject {
public:
    static constexpr UINT kFileCopied = 314;
    static constexpr UINT kCopyDone = 315;
    static constexpr int kWorkers = 2;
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
    // A file taken from the list: its place in the order of the files and where it goes.
    struct Job {
        int order = 0;
        CString item;
        CString name;
        CString folder;
        CString targetFolder; // empty: the item has no place under the destination
        QString key;          // the target without regard to case
    };
    enum class Outcome { Copied, Skipped, Failed };
    struct Result {
        Outcome outcome = Outcome::Skipped;
        CString item;
        CString name;
        CString folder;
        CString targetFolder;
    };

    bool Start(Poster poster, const std::vector<CString>* listToCopy, const CFileSearchThread* search,
               const CString& sourceFolder, const CString& destinationFolder, BOOL copyOnlyNewerFiles);
    void WorkerProc();
    // The next file of the list in list order, its folders made; false at the end of the list or when
    // asked to stop.
    bool NextJob(Job& job);
    bool NextItem(CString& item);
    Outcome CopyJob(const Job& job);
    // Holds a job until every earlier job with the same target is done / lets the next one go.
    void WaitForTurn(const Job& job);
    void EndTurn(const Job& job);
    // Lists the results in list order.
    void Report(int order, Result result);

    Poster m_poster;
    std::vector<CString> m_list;
    const CFileSearchThread* m_pSearch = nullptr; // the list's source instead of m_list
    CString m_strSourceFolder;
    CString m_strDestinationFolder;
    BOOL m_bCopyOnlyNewer = TRUE;
    std::atomic<int> m_nRunning{0};
    std::atomic<int> m_nLiveWorkers{0};
    std::atomic<bool> m_bStop{false};
    mutable std::atomic<bool> m_bProgressPosted{false};
    std::vector<std::thread> m_workers;

    // Taking items from the list, in order; the last source folder and its target folder (made sure
    // of when not empty).
    std::mutex m_takeLock;
    int m_nNextItem = 0;
    int m_nNextOrder = 0;
    CString m_strItemFolder;
    CString m_strTargetFolder;

    // The jobs between taking and listing: the order of jobs per target, results waiting for an
    // earlier one.
    std::mutex m_turnLock;
    std::condition_variable m_turn;
    QHash<QString, std::deque<int>> m_targets;
    std::map<int, Result> m_waiting;
    int m_nNextReport = 0;

    mutable std::mutex m_lock;
    std::vector<CString> m_progress;
    std::vector<CFileRecord> m_errors;
};
