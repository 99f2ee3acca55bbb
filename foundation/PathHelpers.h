// Path texts: joining, splitting, tests and relative forms. "\" and "/" are both separators;
// relative paths made for storing use "\" between their parts.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/PathRules.h"

#include <QStringView>

#include <cstring>

// path = folder + "\" + name; the "\" is always inserted.
void BuildPath(const CString& folder, const CString& name, CString& path);
// A drive path ("C:\"), a leading separator ("/home", "\\server").
bool IsFullPath(const CString& path);
// The text before the last separator when that stands at index 1 or later; else folder is unchanged.
void GetFolderPart(const CString& path, CString& folder);
// The text after the last separator when that stands at index 1 or later; else the whole path.
void GetFileNamePart(const CString& path, CString& name);
// The file name cut before its last "." (a name beginning with "." gives the empty text).
void GetFileTitlePart(const CString& path, CString& title);
// The text after the last "." of the whole path when that stands at index 1 or later; else empty.
void GetFileExtension(const CString& path, CString& extension);
// True when the file name ends with the extension (given with or without "."), without regard to
// case, and something stands before it.
bool HasFileExtension(const CString& path, const CString& extension);
// The text after the last "/", or the whole text.
void GetUrlFileName(const CString& text, CString& name);
// The text cut before its last ".", then what follows its last "/".
void GetUrlFileTitle(const CString& text, CString& title);
bool IsHttpUrl(const CString& text);
// Without regard to case; an empty start always matches.
bool StartsWithNoCase(const CString& text, const CString& start);
// When the path lies inside the folder (the folder text ends at a separator of the path or at its
// end; without regard to case), the path becomes the rest after the folder and its separator,
// with "\" between its parts. True when it lay inside the folder.
bool MakeRelativePath(CString& path, const CString& folder);
// Blanks become "_", each of \ / : * ? " < > | becomes "~".
void MakeValidFileName(CString& text);

// The index of the first occurrence of a folder's text in a text (case-sensitive, both separators
// alike) that stands as a whole path part: at the start of the text or after a character that cannot
// belong to the path before it, and ending at a separator, at the end of a path or of the text.
// *matchLength gets the length of the folder text found; -1 when there is none.
int FindFolderInText(const CString& text, const CString& folder, int* matchLength = nullptr);
// The same over texts that are only read during the call (borrowed ones are never copied).
int FindFolderInText(QStringView text, QStringView folder, int* matchLength = nullptr);
// The index where a path that starts at `start` in a text ends: at ">", "\"", "<", "|", ";", the end
// of the text, or a blank followed by "/" (a switch).
int FindPathEnd(const CString& text, int start);
int FindPathEnd(QStringView text, int start);

// Whether a path part ends at `end` of a text: at its end, at a separator, or where FindPathEnd
// ends a path.
inline bool EndsAtPathBoundary(QStringView text, int end)
{
    return end >= text.size() || zumo::path::IsSeparator(text[end].unicode()) || FindPathEnd(text, end) == end;
}

// A folder looked for in many texts: FindIn answers as FindFolderInText does for the folder, at
// once where the text starts with the folder's own units (as a file-name value inside it does).
class FolderInText {
public:
    FolderInText() = default;
    explicit FolderInText(const CString& folder);
    const CString& Folder() const { return m_folder; }
    int FindIn(QStringView text, int* matchLength = nullptr) const
    {
        if (!StartsText(text))
            return FindFolderInText(text, QStringView(m_folder.toQString()), matchLength);
        if (matchLength)
            *matchLength = m_length;
        return 0;
    }

private:
    // Whether the text starts with the folder's own units and a path part ends after them.
    bool StartsText(QStringView text) const
    {
        const std::size_t bytes = sizeof(char16_t) * static_cast<std::size_t>(m_length);
        return m_length > 0 && text.size() >= m_length && std::memcmp(text.utf16(), m_folder.GetString(), bytes) == 0 &&
               (m_endsWithSeparator || EndsAtPathBoundary(text, m_length));
    }

    CString m_folder;
    // The folder's text as FindFolderInText matches it: without trailing separators, where a root
    // keeps its one (and then matches whatever follows it).
    int m_length = 0;
    bool m_endsWithSeparator = false;
};
