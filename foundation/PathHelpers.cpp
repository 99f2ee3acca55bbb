/*
 * Splits, joins and compares paths and URLs as plain text, and finds paths inside longer texts.
 * Results mostly go into a reference parameter. The part functions build on LastSeparator and
 * accept either separator. The CString versions of FindFolderInText and FindPathEnd pass views on
 * to the QStringView versions, which do the scanning.
 */
#include "PathHelpers.h"

#include "platform/core/PathRules.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using zumo::path::IsSeparator;

int LastSeparator(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (IsSeparator(path[i]))
            return i;
    return -1;
}

// Characters that may stand inside a path part directly before a folder's text ("x/p" is not "/p").
bool BelongsToPathPart(WCHAR ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch >= 0x80 ||
           IsSeparator(ch) || ch == u'.' || ch == u'_' || ch == u'-' || ch == u'~' || ch == u':' || ch == u'%';
}

// A folder's length without its trailing separators; a root keeps its separator.
int FolderLength(QStringView folder)
{
    int length = static_cast<int>(folder.size());
    while (length > 1 && IsSeparator(folder[length - 1].unicode()))
        --length;
    return length;
}

} // namespace

// A backslash is put in regardless, so the folder should come without one at its end, or two stand
// in the path.
void BuildPath(const CString& folder, const CString& name, CString& path)
{
    path = folder + u'\\' + name;
}

bool IsFullPath(const CString& path)
{
    return zumo::path::IsFullPathText(path);
}

void GetFolderPart(const CString& path, CString& folder)
{
    const int separator = LastSeparator(path);
    // Without a separator, or with one only at the start, folder keeps what the caller had in it.
    if (separator >= 1)
        folder = path.Left(separator);
}

void GetFileNamePart(const CString& path, CString& name)
{
    const int separator = LastSeparator(path);
    name = separator >= 1 ? path.Mid(separator + 1) : path;
}

void GetFileTitlePart(const CString& path, CString& title)
{
    GetFileNamePart(path, title);
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".txt" gives an empty title.
    const int dot = title.ReverseFind(u'.');
    if (dot >= 0)
        title = title.Left(dot);
}

void GetFileExtension(const CString& path, CString& extension)
{
    const int dot = path.ReverseFind(u'.');
    extension = dot >= 1 ? path.Mid(dot + 1) : CString();
}

bool HasFileExtension(const CString& path, const CString& extension)
{
    CString name;
    GetFileNamePart(path, name);
    CString wanted = extension;
    // The extension may be passed with or without its dot.
    if (wanted.IsEmpty() || wanted[0] != u'.')
        wanted = u'.' + wanted;
    const int start = name.GetLength() - wanted.GetLength();
    // At least one character must stand before the dot, so a file named ".txt" does not have the
    // extension "txt".
    return start >= 1 && name.Mid(start).CompareNoCase(wanted) == 0;
}

void GetUrlFileName(const CString& text, CString& name)
{
    const int slash = text.ReverseFind(u'/');
    name = slash >= 0 ? text.Mid(slash + 1) : text;
}

void GetUrlFileTitle(const CString& text, CString& title)
{
    CString cut = text;
    const int dot = cut.ReverseFind(u'.');
    if (dot >= 0)
        cut = cut.Left(dot);
    GetUrlFileName(cut, title);
}

bool IsHttpUrl(const CString& text)
{
    CString lower = text;
    lower.MakeLower();
    return lower.Find(CString("http")) >= 0 &&
           (lower.Left(7) == CString("http://") || lower.Left(8) == CString("https://"));
}

bool StartsWithNoCase(const CString& text, const CString& start)
{
    return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

// Leaves path as it is when it does not lie in the folder; the folder itself becomes an empty
// path.
bool MakeRelativePath(CString& path, const CString& folder)
{
    const int length = zumo::path::FolderPrefixLength(path, folder);
    if (length < 0)
        return false;
    CString rest = path.Mid(length);
    if (!rest.IsEmpty() && IsSeparator(rest[0]))
        rest = rest.Mid(1);
    path = zumo::path::ToBackslashes(rest);
    return true;
}

// Meant for a single name, since separators are replaced too: "a b:c" becomes "a_b~c". Different
// texts can end up as the same name.
void MakeValidFileName(CString& text)
{
    text.Replace(u' ', u'_');
    for (WCHAR ch : {u'\\', u'/', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        text.Replace(ch, u'~');
}

int FindFolderInText(const CString& text, const CString& folder, int* matchLength)
{
    return FindFolderInText(QStringView(text.toQString()), QStringView(folder.toQString()), matchLength);
}

// m_endsWithSeparator reads m_length, so m_length has to be declared before it in the class. The
// test for a length above 0 keeps an empty folder from being indexed at -1.
FolderInText::FolderInText(const CString& folder)
    : m_folder(folder), m_length(FolderLength(folder.toQString())),
      m_endsWithSeparator(m_length > 0 && IsSeparator(folder[m_length - 1]))
{
}

// Returns the first match that stands as a path of its own, comparing case-sensitively.
// matchLength leaves out the folder's trailing separators and is not written when nothing is
// found.
int FindFolderInText(QStringView text, QStringView folder, int* matchLength)
{
    const int length = FolderLength(folder);
    if (length == 0)
        return -1;
    const bool folderEndsWithSeparator = IsSeparator(folder[length - 1].unicode());
    const char16_t* t = text.utf16();
    const char16_t* f = folder.utf16();
    const int textLength = static_cast<int>(text.size());
    for (int at = 0; at + length <= textLength; ++at) {
        // Comparing the first unit alone passes over most positions cheaply before the full
        // comparison.
        if (t[at] != f[0] && !(IsSeparator(t[at]) && IsSeparator(f[0])))
            continue;
        // The same code units (most often), or the same with either separator.
        bool same = std::memcmp(t + at, f, 2 * static_cast<std::size_t>(length)) == 0;
        if (!same) {
            same = true;
            for (int i = 0; i < length && same; ++i) {
                const WCHAR a = t[at + i];
                const WCHAR b = f[i];
                same = a == b || (IsSeparator(a) && IsSeparator(b));
            }
        }
        if (!same)
            continue;
        if (at > 0 && BelongsToPathPart(t[at - 1]))
            continue;
        // Keeps a folder from matching the start of a longer name. One that ends with a separator
        // is exempt, as the next name follows it directly.
        if (!folderEndsWithSeparator && !EndsAtPathBoundary(text, at + length))
            continue;
        if (matchLength)
            *matchLength = length;
        return at;
    }
    return -1;
}

int FindPathEnd(const CString& text, int start)
{
    return FindPathEnd(QStringView(text.toQString()), start);
}

// Blanks inside a path are kept unless a "/" follows: in "C:\My Files\a.exe /s" the path ends at
// 17, the blank before the switch. Without an end mark, the text's length is returned.
int FindPathEnd(QStringView text, int start)
{
    // The units that may end a path: 1 ends it, 2 (a blank) ends it before a "/".
    static const auto kEnds = [] {
        std::array<unsigned char, 128> ends{};
        for (const char c : {'>', '"', '<', '|', ';'})
            ends[static_cast<std::size_t>(c)] = 1;
        ends[' '] = 2;
        return ends;
    }();
    const char16_t* t = text.utf16();
    const int length = static_cast<int>(text.size());
    for (int i = std::max(start, 0); i < length; ++i) {
        const WCHAR ch = t[i];
        // The table covers 128 units, so larger ones must be sorted out before it is indexed.
        if (ch >= 128 || kEnds[ch] == 0)
            continue;
        if (kEnds[ch] == 1 || (i + 1 < length && t[i + 1] == u'/'))
            return i;
    }
    return length;
}
