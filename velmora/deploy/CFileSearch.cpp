/*
 * Searches a folder tree for one or more masks and can copy what it finds, with its folder
 * structure, to another place. Each hit goes through Report, either to the caller's callback or
 * into a "|" separated list of paths relative to the root. GetNextFound and CopyFoundFiles read
 * that list, so they have results only after a search without a callback. They also share one read
 * position. Empty folders are kept apart from the files and are only created when copying.
 */
#include "CFileSearch.h"

#include "foundation/FileHelpers.h"
#include "platform/core/DirList.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <QHash>

#include <atomic>
#include <thread>

namespace {

// Put in front of the path when an empty folder is reported. Windows names cannot contain "<" or
// ">", so no file path starts like this.
const CString kFolderMark = "<FOLDER>";

bool IsSeparator(WCHAR c)
{
    return zumo::path::IsSeparator(c);
}

int LastSeparator(const CString& text)
{
    for (int i = text.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(text.GetAt(i)))
            return i;
    return -1;
}

} // namespace

void CFileSearch::Search(const CString& rootFolder, BOOL includeSubFolders, const CString& masks, int listBoxId,
                         int pathDisplayId, CWnd* parent, Callback callback)
{
    m_nListBoxId = listBoxId;
    m_nPathDisplayId = pathDisplayId;
    m_pParent = parent;
    m_callback = std::move(callback);
    m_nStop = 0;
    m_nFolderCount = 0;
    m_nFileCount = 0;
    m_strRootFolder = rootFolder;
    // Trailing separators go, since each part added later brings its own: "C:\Menu\" becomes
    // "C:\Menu" with root length 7. That length is what CollectFoundFile and CopyFoundFiles cut
    // off.
    while (m_strRootFolder.GetLength() > 1 && IsSeparator(m_strRootFolder.GetAt(m_strRootFolder.GetLength() - 1)))
        m_strRootFolder = m_strRootFolder.Left(m_strRootFolder.GetLength() - 1);
    m_nRootLength = m_strRootFolder.GetLength();
    m_strResults.Empty();
    m_nCursor = 0;
    m_nCollected = 0;
    m_emptyFolders.clear();

    CString rest = masks;
    // Takes the masks one by one from the "|" list. An empty mask ends the search, so
    // "*.pdf||*.txt" looks for "*.pdf" only. A file that matches two masks is reported and counted
    // twice.
    while (!m_nStop) {
        const int bar = rest.Find(u'|');
        const CString mask = bar < 0 ? rest : rest.Left(bar);
        if (mask.IsEmpty())
            break;
        SearchMask(mask, includeSubFolders);
        if (bar < 0)
            break;
        rest = rest.Mid(bar + 1);
    }
}

void CFileSearch::SearchMask(const CString& mask, BOOL includeSubFolders)
{
    CString folder = m_strRootFolder;
    m_strMask = mask;
    const int cut = LastSeparator(mask);
    // A mask may carry a folder: "Data\*.pdf" searches for "*.pdf" from the root's subfolder
    // "Data" on.
    if (cut >= 0) {
        folder = m_strRootFolder + "\\" + mask.Left(cut);
        m_strMask = mask.Mid(cut + 1);
    }
    m_nStop = 0;
    m_nFolderCount = 0; // the file count runs on over all masks
    SearchFolder(folder, includeSubFolders, 0);
}

// Reports the files of this folder first and then descends. A folder that cannot be listed is
// passed over with all below it. Linked folders are skipped, so a link back to a parent cannot
// send the search in circles.
void CFileSearch::SearchFolder(const CString& folder, BOOL includeSubFolders, int depth)
{
    if (m_nStop)
        return;
    std::vector<CString> entries;
    if (!zumo::fs::ListDirectory(folder + "\\" + m_strMask, DDL_DIRECTORY, entries, zumo::fs::LinkedFolders::Skip))
        return;
    ++m_nFolderCount;
    // Where Windows lists the parent entry "[..]" (masks that match every name), a folder whose
    // listing holds nothing else is empty.
    if (entries.empty() && zumo::path::MatchesWildcard("..", m_strMask)) {
        if (Report(kFolderMark + folder))
            return;
    }
    for (const CString& entry : entries) {
        // Entries in brackets are folders; the second loop handles them.
        if (entry.IsEmpty() || entry.GetAt(0) == u'[')
            continue;
        ++m_nFileCount;
        if (Report(folder + "\\" + entry))
            return;
    }
    // A folder at kMaxDepth still has its own files reported, but its subfolders are not entered.
    if (!includeSubFolders || depth >= kMaxDepth)
        return;
    for (const CString& entry : entries) {
        if (m_nStop)
            return;
        // "[Data]" has 6 characters, so Mid(1, 4) gives "Data". The length test leaves out
        // brackets without a name.
        if (entry.GetLength() > 2 && entry.GetAt(0) == u'[')
            SearchFolder(folder + "\\" + entry.Mid(1, entry.GetLength() - 2), includeSubFolders, depth + 1);
    }
}

// Any value but 0 stops the search: it stays in m_nStop, which the loops and the recursion test on
// their way out. The built-in collector always returns 0.
int CFileSearch::Report(const CString& report)
{
    m_nStop = m_callback ? m_callback(report, m_nFolderCount, m_nFileCount) : CollectFoundFile(report);
    return m_nStop;
}

int CFileSearch::CollectFoundFile(const CString& report)
{
    if (report.Left(kFolderMark.GetLength()) == kFolderMark) {
        // With root "C:\Menu", "<FOLDER>C:\Menu\Empty" loses 8 + 7 characters and is kept as
        // "\Empty".
        m_emptyFolders.push_back(report.Mid(kFolderMark.GetLength() + m_nRootLength));
        return 0;
    }
    m_strResults += report.Mid(m_nRootLength);
    m_strResults += u'|';
    ++m_nCollected;
    return 0;
}

// In "\a.pdf|\b.pdf|" the first call stops at the bar at 6 and moves the cursor to 7, the second
// moves it to 14, and the third returns false with an empty path.
bool CFileSearch::GetNextFound(CString& path)
{
    if (m_nCursor >= m_strResults.GetLength()) {
        path.Empty();
        return false;
    }
    const int bar = m_strResults.Find(u'|', m_nCursor);
    const int end = bar < 0 ? m_strResults.GetLength() : bar;
    path = m_strResults.Mid(m_nCursor, end - m_nCursor);
    m_nCursor = bar < 0 ? end : bar + 1;
    if (!m_strRootFolder.IsEmpty())
        path = m_strRootFolder + path;
    return true;
}

// Returns true only if every collected file was copied and every empty folder exists or was made.
// The read position is rewound first and is at the end afterwards.
bool CFileSearch::CopyFoundFiles(const CString& destinationFolder)
{
    // The folders are made, and the copies planned, in list order on this thread; two targets that
    // differ only in letter case form one group, copied one after the other in list order.
    std::vector<std::vector<PlannedCopy>> groups;
    QHash<QString, std::size_t> groupOfTarget;
    m_nCursor = 0;
    CString targetFolder;
    CString checkedFolder;
    bool checked = false;
    CString source;
    while (GetNextFound(source)) {
        // The relative part starts with a separator: "\Data\a.pdf" and "D:\Out" give
        // "D:\Out\Data\a.pdf".
        CString target = destinationFolder + source.Mid(m_nRootLength);
        const int cut = LastSeparator(target);
        if (cut > 0)
            targetFolder = target.Left(cut);
        // Consecutive files mostly share their folder: it is looked at once.
        if (!checked || targetFolder != checkedFolder) {
            // The result is not tested here; if the folder is missing, its copies fail and lower
            // the count compared at the end.
            if (targetFolder.IsEmpty() || !FileExists(targetFolder))
                CreateFolderPath(targetFolder);
            checkedFolder = targetFolder;
            checked = true;
        }
        // Windows treats names that differ only in case as one file, so without folding two
        // workers could write the same target at once.
        const QString key = zumo::path::FoldCase(target.toQString());
        auto place = groupOfTarget.constFind(key);
        if (place == groupOfTarget.constEnd()) {
            // The size before emplace_back is the index of the group added next.
            place = groupOfTarget.insert(key, groups.size());
            groups.emplace_back();
        }
        groups[*place].push_back({source, std::move(target)});
    }

    // The workers take whole groups from the shared cursor; the plan is only read while they run.
    std::atomic<std::size_t> nextGroup{0};
    std::atomic<int> copied{0};
    auto work = [&groups, &nextGroup, &copied] {
        // The atomic increment gives each index to one worker only, so no group is copied twice.
        for (std::size_t g = nextGroup++; g < groups.size(); g = nextGroup++)
            for (const PlannedCopy& copy : groups[g])
                if (CopyFileW(copy.source, copy.target, FALSE))
                    ++copied;
    };
    std::vector<std::thread> helpers;
    // Starts at 1 because this thread works too: three groups need at most two helpers, a single
    // group none.
    for (int i = 1; i < kCopyWorkers && static_cast<std::size_t>(i) < groups.size(); ++i)
        helpers.emplace_back(work);
    work();
    // All helpers must have ended before the count is read and before the groups they refer to go
    // out of scope.
    for (std::thread& helper : helpers)
        helper.join();

    bool foldersMade = true;
    for (const CString& folder : m_emptyFolders) {
        const CString target = destinationFolder + folder;
        if (!FileExists(target) && !CreateFolderPath(target))
            foldersMade = false;
    }
    return copied == m_nCollected && foldersMade;
}

bool CFileSearch::SearchAndCopy(const CString& sourceFolder, BOOL includeSubFolders, const CString& masks,
                                const CString& destinationFolder, CWnd* parent)
{
    // Runs without a callback, so that the hits land in the list CopyFoundFiles reads. If no file
    // is found the result is false and nothing is created, not even empty folders.
    Search(sourceFolder, includeSubFolders, masks, 2999, 0, parent, nullptr);
    if (m_nFileCount > 0)
        return CopyFoundFiles(destinationFolder);
    return false;
}
