// CFileSearch: walks a folder tree and reports every file that matches one of a list of masks, and
// every empty folder, to a callback or to the built-in collector; with the collector it then copies
// what it found into another folder, recreating the relative folder structure.
//
// Rules callers rely on:
// - Masks are joined by "|"; a mask "sub\*.txt" searches only the folder sub of the root (and its
//   sub-folders when they are included). Masks are Windows wildcards without regard to case; sub-folders
//   are entered only where their names match the mask ("*.*" enters every folder).
// - A report is the listed folder's path, "\" and the file name, or "<FOLDER>" followed by the path of
//   a folder that holds nothing the mask lists (reported only for masks that match every name, as
//   "*.*" and "*" do). A nonzero result of the callback stops the whole search.
// - The walk follows no symbolic link to a folder and goes at most kMaxDepth folder levels below the
//   searched folder; hidden entries (a leading dot) are not listed.
// - The file count counts every file reported over all masks; the folder count the folders listed for
//   the current mask.
// - The collector keeps each file's path relative to the root folder, with its leading "\", followed
//   by "|"; it keeps the empty folders apart, so GetNextFound hands out files only. CopyFoundFiles
//   recreates the empty folders too and overwrites files of the same names. It makes the target
//   folders in list order, then copies the files on kCopyWorkers threads (the calling one among
//   them); two targets that differ only in letter case are copied one after the other, in list
//   order, so the later file wins as with a single thread. It returns when every copy has ended.
// - The listing needs no window: the parent window and the ids are kept for the callers' sake only, so
//   a search may run on any thread.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <functional>
#include <vector>

class CWnd;

class CFileSearch : public CObject {
public:
    // (report, folder count, file count) -> nonzero to stop.
    using Callback = std::function<int(const CString& report, int folderCount, int fileCount)>;
    static constexpr int kMaxDepth = 64;
    static constexpr int kCopyWorkers = 2;

    CFileSearch() = default;
    ~CFileSearch() override = default;

    void Search(const CString& rootFolder, BOOL includeSubFolders, const CString& masks, int listBoxId,
                int pathDisplayId, CWnd* parent, Callback callback = nullptr);
    // The next collected file with the root folder in front; false (and an empty path) at the end.
    bool GetNextFound(CString& path);
    // True when every collected file was copied and every empty folder made.
    bool CopyFoundFiles(const CString& destinationFolder);
    // Search with list-box id 2999, no path display and no callback; false when no file was found,
    // else the result of CopyFoundFiles.
    bool SearchAndCopy(const CString& sourceFolder, BOOL includeSubFolders, const CString& masks,
                       const CString& destinationFolder, CWnd* parent);
    // The built-in collector; never asks to stop.
    int CollectFoundFile(const CString& report);

    int GetFileCount() const { return m_nFileCount; }
    int GetFolderCount() const { return m_nFolderCount; }
    const CString& GetResults() const { return m_strResults; }
    // The collected empty folders, relative to the root folder with their leading "\" (empty text:
    // the root folder itself).
    const std::vector<CString>& GetEmptyFolders() const { return m_emptyFolders; }

private:
    struct PlannedCopy {
        CString source;
        CString target;
    };
    void SearchMask(const CString& mask, BOOL includeSubFolders);
    void SearchFolder(const CString& folder, BOOL includeSubFolders, int depth);
    int Report(const CString& report);

    int m_nFolderCount = 0;
    int m_nFileCount = 0;
    int m_nStop = 0;
    CString m_strMask;
    int m_nListBoxId = 0;
    int m_nPathDisplayId = 0;
    CWnd* m_pParent = nullptr;
    Callback m_callback;
    int m_nRootLength = 0;
    CString m_strRootFolder;
    CString m_strResults;
    int m_nCursor = 0; // index into the results of the part not handed out yet
    int m_nCollected = 0;
    std::vector<CString> m_emptyFolders;
};
