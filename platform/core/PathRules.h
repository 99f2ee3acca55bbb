// Path rules of the platform layer (docs/ARCHITECTURE.md, "Paths" and "Letter case").
//
// Offers:
// - separator rules: "\" and "/" are both separators inside the program; ToSlashes/ToBackslashes
//   turn every separator into one kind (stored relative paths use "\", shown paths use "/");
// - full-path and safe-name tests (IsFullPathText, IsSafeRelativeName);
// - folder prefix tests that match only at a separator boundary ("/p/Proj" is not inside
//   "/p/Project2"), comparing without regard to case and treating both separators alike;
// - Windows wildcard matching ("*", "?", "*.*", "*."), without regard to case;
// - the OS boundary: ToOsPath (fixed places mapped, "\" turned into "/", UTF-8 bytes) and
//   ResolveOsPath, which also resolves every existing component without regard to case
//   (the exact name wins, else the single entry that matches; a missing component keeps the name
//   given, so a new file gets the name the caller gave); the folder listings this needs are kept
//   between look-ups (FolderNameCache.h).
// Foundation's own helpers (MakeRelativePath, FileExists, ...) are built on these.
#pragma once

#include "CString.h"

#include <string>

namespace zumo::os {
struct FileInfo;
}

namespace zumo::path {

constexpr bool IsSeparator(WCHAR c)
{
    return c == u'\\' || c == u'/';
}

// Every "\" becomes "/" (the form shown to a person and handed to the OS).
CString ToSlashes(const CString& path);
// Every "/" becomes "\" (the form of relative paths stored in files and archives).
CString ToBackslashes(const CString& path);

// Upper-case fold per code unit, the same fold as CString::CompareNoCase (for hash keys).
QString FoldCase(const QString& text);
inline CString FoldCase(const CString& text)
{
    return CString(FoldCase(text.toQString()));
}

// Equal without regard to case, "\" equal to "/", trailing separators ignored.
bool SamePath(const CString& a, const CString& b);

// True when the text names a full path: a leading separator ("/home/u", "\\server"), or a drive
// letter with ":" followed by a separator.
bool IsFullPathText(const CString& path);

// Length of the folder's text when `path` lies inside `folder` (or is the folder itself), compared
// without regard to case with both separators alike; the folder's trailing separators are ignored
// (a root "/" or "C:\" stays whole). The folder matches only where its text ends at a separator
// of `path` or at its end. -1 when `path` is not inside `folder`, and for an empty folder.
int FolderPrefixLength(const CString& path, const CString& folder);
inline bool IsInsideFolder(const CString& path, const CString& folder)
{
    return FolderPrefixLength(path, folder) >= 0;
}

// True when a name has a ".." component (either separator).
bool HasDotDotComponent(const CString& name);
// Safety rule for archive entries, list names and stored folder names: not empty, no ".."
// component, no leading separator, no drive ("a..b.txt" is legal).
bool IsSafeRelativeName(const CString& name);

// Windows wildcard match of one file name: "*" any run, "?" one character, "*.*" and "*" match
// every name, a pattern ending in "." after a "*" matches names without a dot ("*."); letters are
// compared without regard to case.
bool MatchesWildcard(const CString& name, const CString& pattern);
bool HasWildcard(const CString& text);

// OS boundary: fixed places mapped (C:\ZUMO\... -> the override folder), "\" -> "/", UTF-8 bytes.
// No case resolution.
std::string ToOsPath(const CString& path);
// As ToOsPath, then every existing component resolved without regard to case; components from the
// first missing one on keep the given names. `exists` (optional) tells whether the whole path exists;
// `linkStatus` (optional) gets the entry's own status as zumo::os::LinkStat gives it (empty when the
// path does not exist), from the look-up that found it.
std::string ResolveOsPath(const CString& path, bool* exists = nullptr, zumo::os::FileInfo* linkStatus = nullptr);
// The resolved path as text (with "/").
CString ResolvePath(const CString& path, bool* exists = nullptr);
// Bytes of an OS path back to text.
CString FromOsPath(const std::string& osPath);

} // namespace zumo::path
