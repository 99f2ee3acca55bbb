// CRecentFileList: the most recently opened files, newest first, kept in the application profile
// (section "Recent File List", entries "File1", "File2", ...). Adding a path that is already listed
// moves it to the front (paths compare without regard to case); the oldest entry falls off when the
// list is full. The File menu shows the entries as commands ID_FILE_MRU_FILE1 + n in place of the
// ID_FILE_MRU_FILE1 item ("&1 path", ...); an empty list shows that item greyed.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CRecentFileList {
public:
    CRecentFileList(UINT start, const CString& section, const CString& entryFormat, int size);

    int GetSize() const { return m_size; }
    // The entry at the index; an empty text past the end.
    CString operator[](int index) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    void Add(const CString& path);
    void Remove(int index);
    void ReadList();
    void WriteList();

    // The menu texts of the entries, in order.
    std::vector<CString> MenuTexts() const;

private:
    CString EntryName(int index) const;

    UINT m_start;
    CString m_section;
    CString m_entryFormat;
    int m_size;
    std::vector<CString> m_entries;
};
