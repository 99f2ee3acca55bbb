/*
 * Walks a folder on a worker thread and gathers the reports in a list that other threads can read
 * while it grows. Start resets the state and launches ThreadProc, whose search hands each report
 * to OnFileFound; what passes the filters goes through AddFound into the list, which wakes the
 * readers in WaitForFound. The list, the last folder and m_bFeeding are shared under m_lock, while
 * the settings are written only when no worker runs.
 */
#include "companions/jostal/CFileSearchThread.h"

#include "companions/jostal/ThreadTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "velmora/deploy/CFileSearch.h"

namespace {

const CString kFolderMark(u"<FOLDER>");
constexpr int kListBoxId = 2000;

} // namespace

CFileSearchThread::~CFileSearchThread()
{
    // Set before the join, as otherwise the destructor would sit out the whole walk. The worker
    // sees the flag at its next report.
    m_bStop = true;
    Wait();
}

bool CFileSearchThread::Start(Poster poster, const CString& sourceFolder, BOOL withSubFolders, const CString& masks,
                              const CString& exclusionList)
{
    if (IsRunning() || !poster || sourceFolder.IsEmpty() || !FileExists(sourceFolder))
        return false;
    // m_nRunning falls to 0 before the worker has made its last post, so m_poster may still be in
    // use until this join. Assigning to a std::thread that is still joinable would also terminate
    // the program.
    Wait(); // a finished worker is joined before the next starts
    m_strExclusion = jostal::OwnCopy(MakeExclusionText(exclusionList));
    m_poster = std::move(poster);
    m_strSourceFolder = jostal::OwnCopy(sourceFolder);
    m_strMasks = jostal::OwnCopy(masks);
    m_bWithSubFolders = withSubFolders;
    m_bStop = false;
    m_bFolderPosted = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_strLastFolder.Empty();
        m_found.clear();
        // Set before the worker exists, so a reader that calls WaitForFound right after Start
        // waits instead of taking the empty list for a finished walk.
        m_bFeeding = true;
    }
    m_nRunning = 1;
    m_worker = std::thread([this] { ThreadProc(); });
    return true;
}

void CFileSearchThread::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CFileSearchThread::ThreadProc()
{
    CFileSearch search;
    search.Search(m_strSourceFolder, m_bWithSubFolders, m_strMasks, kListBoxId, 0, nullptr,
                  [this](const CString& report, int, int) { return OnFileFound(report); });
    {
        // Changed under the lock and then announced, so that a reader waiting for an entry past
        // the end wakes up and gets false.
        std::lock_guard<std::mutex> guard(m_lock);
        m_bFeeding = false;
    }
    m_grown.notify_all();
    // Cleared before the post, so whoever handles kSearchDone finds IsRunning false and may call
    // Start again.
    m_nRunning = 0;
    m_poster(kSearchDone);
}

int CFileSearchThread::OnFileFound(const CString& report)
{
    if (m_bStop)
        return 1;
    // Folder entries skip the file tests and leave the last folder as it is, so they cause no
    // kFolderFound.
    if (report.Left(kFolderMark.GetLength()) == kFolderMark) {
        AddFound(report, nullptr);
        return 0;
    }
    if (!FileExists(report) || IsExcluded(m_strExclusion, report))
        return 0;
    CString folder;
    GetFolderPart(report, folder);
    // One post stands for every folder change until its reader looks at the last folder again.
    if (AddFound(report, &folder) && !m_bFolderPosted.exchange(true))
        m_poster(kFolderFound);
    return 0;
}

bool CFileSearchThread::AddFound(const CString& entry, const CString* folder)
{
    bool newFolder = false;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_found.push_back(jostal::OwnCopy(entry));
        // Compares with the previous file's folder only: files from A, A, B, A give true, false,
        // true, true.
        if (folder && *folder != m_strLastFolder) {
            m_strLastFolder = jostal::OwnCopy(*folder);
            newFolder = true;
        }
    }
    m_grown.notify_all();
    return newFolder;
}

CString CFileSearchThread::MakeExclusionText(const CString& exclusionList)
{
    if (exclusionList.IsEmpty())
        return CString();
    CString upper = exclusionList;
    upper.MakeUpper();
    // The outer bars let each item be matched whole: "bak|tmp" becomes "|BAK|TMP|", which holds
    // "|TMP|" but not "|TM|".
    return "|" + upper + "|";
}

bool CFileSearchThread::IsExcluded(const CString& exclusionText, const CString& path)
{
    if (exclusionText.IsEmpty())
        return false;
    // The extension of the name alone: a dot in a folder name is no extension.
    CString name;
    GetFileNamePart(path, name);
    CString extension;
    GetFileExtension(name, extension);
    extension.MakeUpper();
    // A name without extension probes for "||", which is found only when the list has an empty
    // item, as in "bak||tmp".
    return exclusionText.Find("|" + extension + "|") >= 0;
}

void CFileSearchThread::ClearFound()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_found.clear();
}

int CFileSearchThread::GetFoundCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_found.size());
}

std::vector<CString> CFileSearchThread::GetFound() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return jostal::OwnCopies(m_found);
}

CString CFileSearchThread::GetLastFolder() const
{
    m_bFolderPosted = false; // before the folder is read: a later change is posted anew
    std::lock_guard<std::mutex> guard(m_lock);
    return jostal::OwnCopy(m_strLastFolder);
}

bool CFileSearchThread::WaitForFound(int index, CString& entry, const std::atomic<bool>& cancel) const
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_grown.wait(guard, [&] { return cancel || index < static_cast<int>(m_found.size()) || !m_bFeeding; });
    // Cancelling wins even when the entry is there. After the walk has ended, the remaining
    // entries are still handed out until the index passes the last one.
    if (cancel || index >= static_cast<int>(m_found.size()))
        return false;
    entry = jostal::OwnCopy(m_found[index]);
    return true;
}

void CFileSearchThread::WakeFoundReaders() const
{
    {
        // Taken so that a reader between its test and its wait cannot miss the wake-up.
        std::lock_guard<std::mutex> guard(m_lock);
    }
    m_grown.notify_all();
}
