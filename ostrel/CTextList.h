// CTextList: the help viewer's list of text lines, read line by line through a cursor.
//
// Rules callers rely on:
// - Lines keep their insertion order; the list owns copies of the texts it is given.
// - GetNextLine starts again at the first line only after Rewind() (a new list starts rewound);
//   every operation that reads a whole list (CopyFrom, Contains, AddMissing, GetText, SaveToFile)
//   rewinds that list first, so afterwards its cursor stands wherever that reading stopped.
// - Lookups are linear: the lists hold at most a few thousand lines.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <climits>
#include <list>

class CTextList : public CObject {
    DECLARE_DYNAMIC(CTextList)

public:
    static constexpr long long MAX_LINES = INT_MAX;

    CTextList();
    CTextList(const CTextList&) = delete;
    CTextList& operator=(const CTextList&) = delete;

    // Appends a copy; at MAX_LINES, or without memory, shows a warning box and adds nothing.
    void AddLine(const CString& line);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_lines.size()); }
    bool IsEmpty() const { return m_lines.empty(); }

    // The next reading starts with the first line.
    void Rewind() { m_rewind = true; }
    // The line at the cursor, moving the cursor on; false and an empty line at the end.
    bool GetNextLine(CString& line);

    // Becomes a copy of the other list's lines (copying a list onto itself leaves it as it is).
    void CopyFrom(CTextList& other);
    // Whether a line equals the text exactly, letter case included.
    bool Contains(const CString& text);
    // Appends each line of the other list that this list does not hold yet, so repeats come once.
    void AddMissing(CTextList& other);
    // All lines, each followed by "\n".
    void GetText(CString& text);

    // Writes the lines with SaveTextFile, each followed by "\n" when withLineFeeds, else joined
    // directly. An empty list writes nothing and creates no file. False when the write failed.
    bool SaveToFile(const CString& path, bool withLineFeeds);
    // Replaces the lines by those of the file read with LoadTextFile: every piece before a "\n" is a
    // line, an empty one too. False when the file cannot be read.
    bool LoadFromFile(const CString& path);
    // Replaces the lines by the pieces of the text between separators; a text ending with the
    // separator gives no empty last line. An empty separator makes the whole text one line.
    void Split(const CString& text, const CString& separator);

private:
    std::list<CString> m_lines;
    std::list<CString>::const_iterator m_cursor;
    bool m_rewind = true;
};
