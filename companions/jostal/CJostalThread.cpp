/*
 * Copies listed files into a destination tree on worker threads while both result lists stay in
 * list order. Start resets the state and launches the workers; each loops through NextJob,
 * WaitForTurn, CopyJob, EndTurn and Report. m_takeLock serialises taking items, m_turnLock covers
 * the queues per target and the results waiting for their turn, and m_lock covers the published
 * lists. Where locks nest they are taken in that order, and new code must keep to it. The last
 * worker to end clears the running mark and posts the end.
 */
#include "companions/jostal/CJostalThread.h"

#include "companions/jostal/JostalPaths.h"
#include "companions/jostal/ThreadTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

namespace {

const CString kFolderMark(u"<FOLDER>");

// Gives 0 for anything that is not a readable regular file, so a folder bearing the target's name
// counts like a target that is not there.
std::time_t ModifiedTime(const CString& path)
{
    zumo::fs::FileInfo info;
    return zumo::fs::Stat(path, info) && info.isRegular ? info.modified : 0;
}

} // namespace

CJostalThread::~CJostalThread()
{
    // The flag is set before the wake, so a worker blocked in WaitForFound finds it set when it
    // looks again. The join must come last: the workers use the members, which are destroyed as
    // soon as this body ends.
    m_bStop = true;
    if (m_pSearch)
        m_pSearch->WakeFoundReaders();
    Wait();
}

bool CJostalThread::Start(Poster poster, const std::vector<CString>& listToCopy, const CString& sourceFolder,
                          const CString& destinationFolder, BOOL copyOnlyNewerFiles)
{
    return Start(std::move(poster), &listToCopy, nullptr, sourceFolder, destinationFolder, copyOnlyNewerFiles);
}

bool CJostalThread::Start(Poster poster, const CFileSearchThread& search, const CString& sourceFolder,
                          const CString& destinationFolder, BOOL copyOnlyNewerFiles)
{
    return Start(std::move(poster), nullptr, &search, sourceFolder, destinationFolder, copyOnlyNewerFiles);
}

// Both public overloads end here with exactly one of listToCopy and search set; NextItem later
// picks its source by whether m_pSearch is null.
bool CJostalThread::Start(Poster poster, const std::vector<CString>* listToCopy, const CFileSearchThread* search,
                          const CString& sourceFolder, const CString& destinationFolder, BOOL copyOnlyNewerFiles)
{
    if (IsRunning() || !poster || sourceFolder.IsEmpty() || !FileExists(sourceFolder) || destinationFolder.IsEmpty() ||
        !FileExists(destinationFolder))
        return false;
    // A finished run still leaves threads to join, and its last worker clears m_nRunning before it
    // calls m_poster. Joining first keeps the poster and the state below from changing under it.
    // The poster runs on a worker, so it must not call Start or Wait itself: that thread would be
    // joining itself.
    Wait();
    m_poster = std::move(poster);
    m_list = listToCopy ? jostal::OwnCopies(*listToCopy) : std::vector<CString>();
    m_pSearch = search;
    m_strSourceFolder = jostal::OwnCopy(sourceFolder);
    m_strDestinationFolder = jostal::OwnCopy(destinationFolder);
    m_bCopyOnlyNewer = copyOnlyNewerFiles;
    m_bStop = false;
    m_bProgressPosted = false;
    m_nNextItem = 0;
    m_nNextOrder = 0;
    m_strItemFolder.Empty();
    m_strTargetFolder.Empty();
    m_targets.clear();
    m_waiting.clear();
    m_nNextReport = 0;
    ClearProgress();
    // Both counters are set before the first thread exists. A worker that finds an empty list may
    // end at once; with the count raised one by one it would take itself for the last and post the
    // end too early.
    m_nRunning = 1;
    m_nLiveWorkers = kWorkers;
    for (int i = 0; i < kWorkers; ++i)
        m_workers.emplace_back([this] { WorkerProc(); });
    return true;
}

void CJostalThread::Wait()
{
    for (std::thread& worker : m_workers)
        if (worker.joinable())
            worker.join();
    m_workers.clear();
}

void CJostalThread::WorkerProc()
{
    Job job;
    while (NextJob(job)) {
        WaitForTurn(job);
        // Skipped files carry only their outcome to Report. The strings are moved out of the job
        // because NextJob fills every field anew.
        Result result;
        result.outcome = CopyJob(job);
        // Needed after each outcome, failures and skips included: a job left in its queue would
        // hold a later one with the same target forever.
        EndTurn(job);
        if (result.outcome == Outcome::Copied) {
            result.item = std::move(job.item);
        } else if (result.outcome == Outcome::Failed) {
            result.name = std::move(job.name);
            result.folder = std::move(job.folder);
            // An item without a place below the destination is recorded with the destination
            // folder itself, so the error entry still names a target.
            result.targetFolder =
                job.targetFolder.IsEmpty() ? jostal::OwnCopy(m_strDestinationFolder) : std::move(job.targetFolder);
        }
        Report(job.order, std::move(result));
    }
    // The last worker to end: every job taken has been listed.
    if (m_nLiveWorkers.fetch_sub(1) == 1) {
        // Cleared before the post, so whoever handles kCopyDone already sees IsRunning as false;
        // CJostalView::OnCopyDone ignores the command otherwise.
        m_nRunning = 0;
        m_poster(kCopyDone);
    }
}

// Called with m_takeLock held. With a search it may block there until the walk finds more; the
// other worker can still finish and list its file, since that does not need this lock. The index
// moves on only after an item was obtained.
bool CJostalThread::NextItem(CString& item)
{
    const int index = m_nNextItem;
    if (m_pSearch) {
        if (!m_pSearch->WaitForFound(index, item, m_bStop))
            return false;
    } else {
        if (index >= static_cast<int>(m_list.size()))
            return false;
        item = jostal::OwnCopy(m_list[index]);
    }
    ++m_nNextItem;
    return true;
}

bool CJostalThread::NextJob(Job& job)
{
    std::lock_guard<std::mutex> take(m_takeLock);
    CString item;
    while (!m_bStop && NextItem(item)) {
        // Folder entries are dealt with here, under the lock, and never become jobs. With source
        // C:\src and destination D:\dst, "<FOLDER>C:\src\a" makes D:\dst\a before any later item
        // is taken.
        if (item.Left(kFolderMark.GetLength()) == kFolderMark) {
            CString targetFolder;
            if (jostal::TargetFolderFor(item.Mid(kFolderMark.GetLength()), m_strSourceFolder, m_strDestinationFolder,
                                        targetFolder))
                CreateFolderPath(targetFolder);
            continue;
        }
        job.item = item;
        GetFileNamePart(item, job.name);
        GetFolderPart(item, job.folder);
        // Consecutive files mostly share their folder: its place under the destination is worked out
        // and made sure of once.
        if (job.folder != m_strItemFolder) {
            // A refused folder is remembered too, with an empty target, so the files that follow
            // from it fail without being worked out again.
            m_strItemFolder = job.folder;
            if (!jostal::TargetFolderFor(job.folder, m_strSourceFolder, m_strDestinationFolder, m_strTargetFolder))
                m_strTargetFolder.Empty();
            else if (!FileExists(m_strTargetFolder))
                CreateFolderPath(m_strTargetFolder);
        }
        job.targetFolder = jostal::OwnCopy(m_strTargetFolder);
        // Only files get an order number. Report waits for each number in turn, so one given to a
        // folder entry would block every result after it.
        job.order = m_nNextOrder++;
        job.key.clear();
        if (!job.targetFolder.IsEmpty()) {
            CString target;
            BuildPath(job.targetFolder, job.name, target);
            job.key = zumo::path::FoldCase(target.toQString());
            // Queued while m_takeLock is still held, so each target's queue is in ascending order.
            // If A.TXT is job 4 and a.txt job 5 in the same folder, the queue is {4, 5} and job 5
            // waits until 4 is popped.
            std::lock_guard<std::mutex> turn(m_turnLock);
            m_targets[job.key].push_back(job.order);
        }
        return true;
    }
    return false;
}

void CJostalThread::WaitForTurn(const Job& job)
{
    if (job.key.isEmpty())
        return;
    std::unique_lock<std::mutex> turn(m_turnLock);
    // The entry exists, because NextJob queued this job and only its own EndTurn removes it. The
    // front job has already been taken by a worker, so the wait ends without a look at m_bStop.
    m_turn.wait(turn, [&] { return m_targets.constFind(job.key)->front() == job.order; });
}

void CJostalThread::EndTurn(const Job& job)
{
    if (job.key.isEmpty())
        return;
    bool others = false;
    {
        std::lock_guard<std::mutex> turn(m_turnLock);
        auto it = m_targets.find(job.key);
        it->pop_front();
        // An empty queue is dropped, so the table holds only targets in hand. One condition
        // variable serves all targets, hence notify_all: each waiter checks its own queue.
        others = !it->empty();
        if (!others)
            m_targets.erase(it);
    }
    if (others)
        m_turn.notify_all();
}

CJostalThread::Outcome CJostalThread::CopyJob(const Job& job)
{
    if (job.targetFolder.IsEmpty())
        return Outcome::Failed;
    CString target;
    BuildPath(job.targetFolder, job.name, target);
    // Equal times count as not newer: a source at 1000 is skipped against a target at 1000 and
    // copied against one at 999.
    if (m_bCopyOnlyNewer && ModifiedTime(job.item) <= ModifiedTime(target))
        return Outcome::Skipped;
    // FALSE lets the copy overwrite an existing target.
    return CopyFileW(job.item, target, FALSE) ? Outcome::Copied : Outcome::Failed;
}

void CJostalThread::Report(int order, Result result)
{
    bool copied = false;
    {
        std::lock_guard<std::mutex> turn(m_turnLock);
        // Results are parked by order number and drained while the lowest is the one due. If job 1
        // ends before job 0 it stays here; when 0 arrives both are listed and m_nNextReport
        // becomes 2. Skipped jobs pass through as well, because their numbers must be counted off.
        m_waiting.emplace(order, std::move(result));
        for (auto it = m_waiting.begin(); it != m_waiting.end() && it->first == m_nNextReport;
             it = m_waiting.erase(it), ++m_nNextReport) {
            Result& next = it->second;
            if (next.outcome == Outcome::Skipped)
                continue;
            std::lock_guard<std::mutex> guard(m_lock);
            if (next.outcome == Outcome::Copied) {
                m_progress.push_back(std::move(next.item));
                copied = true;
            } else {
                m_errors.emplace_back(std::move(next.name), std::move(next.folder), std::move(next.targetFolder));
            }
        }
    }
    // One post stands for every file copied until its reader looks at the list again.
    if (copied && !m_bProgressPosted.exchange(true))
        m_poster(kFileCopied);
}

void CJostalThread::ClearProgress()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_progress.clear();
}

int CJostalThread::GetProgressCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_progress.size());
}

std::vector<CString> CJostalThread::GetProgress(int first) const
{
    m_bProgressPosted = false; // before the list is read: a file added later is posted anew
    std::lock_guard<std::mutex> guard(m_lock);
    // A reader passes the number of entries it already has, so first equal to the size is the
    // ordinary case of nothing new.
    if (first < 0 || first >= static_cast<int>(m_progress.size()))
        return {};
    return jostal::OwnCopies(std::vector<CString>(m_progress.begin() + first, m_progress.end()));
}

int CJostalThread::GetErrorCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_errors.size());
}

std::vector<CFileRecord> CJostalThread::GetErrors() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<CFileRecord> copies;
    for (const CFileRecord& record : m_errors)
        copies.emplace_back(jostal::OwnCopy(record.m_strFileName), jostal::OwnCopy(record.m_strSourceFolder),
                            jostal::OwnCopy(record.m_strDestinationFolder));
    return copies;
}
