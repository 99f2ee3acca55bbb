/*
 * A folder search that does its work up front: FindFile splits the pattern, reads the folder and
 * stores the matching entries in m_entries. FindNextFile then only moves an index over that list,
 * and the getters read the entry it points to through Current. Changes on disk after FindFile are
 * therefore not seen. The getters have nothing to report until FindNextFile has been called once.
 */
#include "platform/core/CFileFind.h"

#include "platform/core/OsFiles.h"
#include "platform/core/PathRules.h"

// The earlier search is dropped first, so after a failed call no old entries remain. The flags
// argument is ignored.
BOOL CFileFind::FindFile(const CString& pattern, DWORD)
{
    Close();
    const QString& s = pattern.toQString();
    // Finds the start of the last path component: "docs\*.txt" splits into the root "docs\" and
    // the mask "*.txt".
    qsizetype cut = s.size();
    while (cut > 0 && !zumo::path::IsSeparator(s.at(cut - 1).unicode()))
        --cut;
    m_root = CString(s.left(cut));
    const CString mask = CString(s.mid(cut));
    // A pattern that is empty or ends in a separator names no entry and fails.
    if (mask.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // A bare mask searches the current folder, but m_root stays empty so that GetFilePath gives
    // the name alone, without "./" in front.
    const CString folder = m_root.IsEmpty() ? CString(".") : m_root;

    // A plain name needs no listing: one lookup finds the entry, and the list holds just that.
    if (!zumo::path::HasWildcard(mask)) {
        zumo::fs::FileInfo info;
        if (!zumo::fs::Stat(pattern, info)) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return FALSE;
        }
        // The entry is found in its folder: the folder must open for reading.
        zumo::os::Folder listing;
        if (const int err = listing.Open(zumo::os::Path(folder))) {
            SetLastError(ErrnoToWindowsError(err));
            return FALSE;
        }
        Entry e;
        const int slash = info.osPath.ReverseFind(u'/');
        // Taken from the resolved path and not from the pattern, so the name has the letter case
        // found on disk.
        e.name = info.osPath.Mid(slash + 1);
        e.info = info;
        e.attributes = zumo::fs::AttributesOf(info, e.name);
        m_entries.push_back(std::move(e));
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }

    std::vector<zumo::fs::DirEntry> listed;
    if (!zumo::fs::ListFolder(folder, listed))
        return FALSE; // last error set by the listing
    // The two dot entries are built here rather than taken from the listing. One test of the mask
    // against "." decides for both, and a mask such as "a*" adds neither.
    if (zumo::path::MatchesWildcard(".", mask)) {
        zumo::fs::FileInfo self, parent;
        const bool isRoot = zumo::fs::OsPath(folder) == "/";
        if (!isRoot && zumo::fs::Stat(folder, self)) {
            Entry dot;
            dot.name = ".";
            dot.info = self;
            dot.attributes = FILE_ATTRIBUTE_DIRECTORY;
            m_entries.push_back(dot);
            Entry dotdot;
            dotdot.name = "..";
            // If the parent cannot be queried, the folder's own data stands in, so ".." is still
            // listed.
            dotdot.info = zumo::fs::Stat(folder + "/..", parent) ? parent : self;
            dotdot.attributes = FILE_ATTRIBUTE_DIRECTORY;
            m_entries.push_back(dotdot);
        }
    }
    for (auto& d : listed) {
        if (!zumo::path::MatchesWildcard(d.name, mask))
            continue;
        Entry e;
        // Must run before the moves below, which leave d.name and d.info without usable contents.
        e.attributes = zumo::fs::AttributesOf(d.info, d.name);
        e.name = std::move(d.name);
        e.info = std::move(d.info);
        m_entries.push_back(std::move(e));
    }
    // The dot entries count, so searching an empty folder that is not a root with "*" succeeds.
    if (m_entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// The result says whether another entry follows, not whether this one is valid. With two entries
// the first call selects entry 0 and gives TRUE, the second selects entry 1 and gives FALSE, so a
// loop must still handle the entry after FALSE. A third call leaves entry 1 selected and sets the
// last error.
BOOL CFileFind::FindNextFile()
{
    if (m_next >= static_cast<int>(m_entries.size())) {
        SetLastError(18); // ERROR_NO_MORE_FILES
        return FALSE;
    }
    m_current = m_next++;
    return m_next < static_cast<int>(m_entries.size());
}

void CFileFind::Close()
{
    m_entries.clear();
    m_next = 0;
    m_current = -1;
    m_root.Empty();
}

// Null before the first FindNextFile and after Close. The pointer goes into m_entries, so it is
// valid only until the next FindFile or Close.
const CFileFind::Entry* CFileFind::Current() const
{
    if (m_current < 0 || m_current >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<std::size_t>(m_current)];
}

CString CFileFind::GetFileName() const
{
    const Entry* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const
{
    const Entry* e = Current();
    return e ? m_root + e->name : CString();
}

CString CFileFind::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Left(dot) : name;
}

// Gives 0 without a current entry, which a caller cannot tell from an empty file.
ULONGLONG CFileFind::GetLength() const
{
    const Entry* e = Current();
    return e ? e->info.size : 0;
}

// Without a current entry the caller's variable is left as it was.
BOOL CFileFind::GetLastWriteTime(std::time_t& time) const
{
    const Entry* e = Current();
    if (!e)
        return FALSE;
    time = e->info.modified;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(std::time_t& time) const
{
    const Entry* e = Current();
    if (!e)
        return FALSE;
    time = e->info.created;
    return TRUE;
}

BOOL CFileFind::IsDots() const
{
    const Entry* e = Current();
    return e && (e->name == "." || e->name == "..");
}

// One common bit is enough; a mask of several attributes does not require them all.
BOOL CFileFind::MatchesMask(DWORD mask) const
{
    const Entry* e = Current();
    return e && (e->attributes & mask) != 0;
}
