// CFileFind: the class library's folder search with Windows wildcards.
//
// Offers FindFile (pattern "folder\mask"; "*", "?", "*.*", "*." without regard to case; a mask
// without wildcards finds the one entry of that name in any letter case; the folder part is
// resolved without regard to case), FindNextFile (as in the class library: call it once before
// reading the first entry; it returns FALSE when the entry it moved to is the last one), the
// entry's name, path, title, root, length, times and attribute tests, and Close.
// "." and ".." are listed first where the mask matches them (as Windows lists them in a folder
// that is not a root); the other entries come sorted without regard to case. GetFilePath is the
// pattern's folder text as given (with its own separator) followed by the name as on disk.
// The fault injector's Open and OpenRead rules make a search of that folder fail.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "FileSystem.h"

#include <ctime>
#include <vector>

class CFileFind : public CObject {
public:
    CFileFind() = default;
    ~CFileFind() override = default;

    BOOL FindFile(const CString& pattern = CString("*.*"), DWORD flags = 0);
    BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    // The folder part of the pattern, with its trailing separator (empty for a bare mask).
    CString GetRoot() const { return m_root; }
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(std::time_t& time) const;
    BOOL GetCreationTime(std::time_t& time) const;

    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL MatchesMask(DWORD mask) const;

private:
    struct Entry {
        CString name;
        zumo::fs::FileInfo info;
        DWORD attributes = 0;
    };
    const Entry* Current() const;

    std::vector<Entry> m_entries;
    int m_next = 0;     // index of the entry FindNextFile moves to
    int m_current = -1; // index of the entry reported, -1 before the first FindNextFile
    CString m_root;
};
