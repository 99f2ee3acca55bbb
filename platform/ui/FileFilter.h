// FileFilter: the filter string of the file dialogs, "Text (*.txt)|*.txt|All (*.*)|*.*||".
//
// The string holds pairs of a description and its patterns, each part ended by "|". The list ends at
// the first empty description (the double "|" at the end), at a description without patterns, or
// at the end of the text. Several patterns are separated by ";" ("*.bmp;*.jpg"); blanks around a
// pattern and empty patterns are dropped, and a pair left without patterns is skipped. An empty
// string has no entries: the dialog then lists every file.
// Matching follows the Windows file dialog: "*.*" and "*" match every name, letters without regard to
// case.
#pragma once

#include "platform/core/CString.h"

#include <QStringList>

#include <vector>

class FileFilter {
public:
    struct Entry {
        CString description;
        std::vector<CString> patterns;
    };

    FileFilter() = default;
    explicit FileFilter(const CString& filterString);

    const std::vector<Entry>& Entries() const { return m_entries; }
    bool IsEmpty() const { return m_entries.empty(); }

    // True when the file name (no folder) matches a pattern of the entry; any name matches an empty
    // filter.
    bool Matches(int entryIndex, const CString& fileName) const;

    // The entries as name filters of the toolkit's file dialog: the description, then the patterns
    // in parentheses, which the dialog hides ("Text (txt) (*.txt *.text)"); "*.*" becomes "*".
    QStringList ToNameFilters() const;

private:
    std::vector<Entry> m_entries;
};
