#include "companions/jostal/CJostalThread.h"

#include "companions/jostal/JostalPaths.h"
#include "companions/jostal/ThreadTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

namespace {

const CString kFolderMark(u"<FOLDER>");

std::time_t ModifiedTime(const CString& path)
{
    zumo::fs::FileInfo info;
    return zumo::fs::Stat(path, info) && info.isRegular ? info.modified : 0;
}

} // namespace

CJostalThread::~CJostalThread()
{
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

bool CJostalThread::Start(Poster poster, const std::vector<CString>* listToCopy, const CFileSearchThread* search,
                          const CString& sourceFolder, const CString& destinationFolder, BOOL copyOnlyNewerFiles)
{
    if (IsRunning() || !poster || sourceFolder.IsEmpty() || !FileExists(sourceFolder) || destinationFolder.IsEmpty() ||
        !FileExists(destinationFolder))
        return false;
    Wait();
    m_poster = std::move(poster);
    m_list = listToCopy ? jostal::OwnCopies(*listToCopy) : std::vector<CString>();
    m_pSearch = search;
    m_strSourceFolder = jostal::OwnCopy(sourceFolder);
    m_strDestinationFolder = jostal::OwnCopy(destinationFolder);
    m_bCopyOnlyNewer = copyOnlyNewerFiles;
    m_bStop = false;
    m_bProgressPosted = false;
    m_strItemFolder.Empty();
    m_strTargetFolder.Empty();
    m_bTargetFolderValid = false;
    ClearProgress();
    m_nRunning = 1;
    m_worker = std::thread([this] { ThreadProc(); });
    return true;
}

void CJostalThread::Wait()
{
    if (m_worker.joinable())
        m_worker.join();
}

void CJostalThread::ThreadProc()
{
    if (m_pSearch) {
        CString item;
        for (int i = 0; !m_bStop && m_pSearch->WaitForFound(i, item, m_bStop); ++i)
            CopyItem(item);
    } else {
        for (const CString& item : m_list) {
            if (m_bStop)
                break;
            CopyItem(item);
        }
    }
    m_nRunning = 0;
    m_poster(kCopyDone);
}

void CJostalThread::CopyItem(const CString& item)
{
    CString targetFolder;
    if (item.Left(kFolderMark.GetLength()) == kFolderMark) {
        const CString folder = item.Mid(kFolderMark.GetLength());
        if (jostal::TargetFolderFor(folder, m_strSourceFolder, m_strDestinationFolder, targetFolder))
            CreateFolderPath(targetFolder);
        return;
    }
    CString name;
    GetFileNamePart(item, name);
    CString folder;
    GetFolderPart(item, folder);
    // Consecutive files mostly share their folder: its place under the destination is worked out
    // and made sure of once.
    if (folder != m_strItemFolder) {
        m_strItemFolder = folder;
        m_bTargetFolderValid =
            jostal::TargetFolderFor(folder, m_strSourceFolder, m_strDestinationFolder, m_strTargetFolder);
        if (m_bTargetFolderValid && !FileExists(m_strTargetFolder))
            CreateFolderPath(m_strTargetFolder);
    }
    if (!m_bTargetFolderValid) {
        AddError(name, folder, m_strDestinationFolder);
        return;
    }
    CString target;
    BuildPath(m_strTargetFolder, name, target);
    if (m_bCopyOnlyNewer && ModifiedTime(item) <= ModifiedTime(target))
        return;
    if (!CopyFileW(item, target, FALSE)) {
        AddError(name, folder, m_strTargetFolder);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_progress.push_back(jostal::OwnCopy(item));
    }
    // One post stands for every file copied until its reader looks at the list again.
    if (!m_bProgressPosted.exchange(true))
        m_poster(kFileCopied);
}

void CJostalThread::AddError(const CString& name, const CString& sourceFolder, const CString& targetFolder)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_errors.emplace_back(jostal::OwnCopy(name), jostal::OwnCopy(sourceFolder), jostal::OwnCopy(targetFolder));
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
