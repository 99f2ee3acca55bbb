/*
 * Translates between drive letters and folders. DriveRoot goes from letter to folder and
 * DriveLetterOf back, both by position in the list from places::RemovableVolumes, so they agree
 * only while that list stays the same. MapDrivePath, StoredDriveText and IsDriveRoot first pick
 * out the letter with DriveLetterAtStart and then ask DriveRoot, where an empty string means no
 * drive.
 */
#include "Drives.h"

#include "FixedPlaces.h"
#include "OsFiles.h"
#include "PathRules.h"

#include <QChar>

namespace zumo::drives {

namespace {

WCHAR LetterOf(WCHAR c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - u'a' + u'A') : c;
}

// The letter of a text that begins with "X:" followed by nothing or a separator; 0 otherwise.
WCHAR DriveLetterAtStart(const CString& text)
{
    if (text.GetLength() < 2 || text[1] != u':')
        return 0;
    const WCHAR letter = LetterOf(text[0]);
    if (letter < u'A' || letter > u'Z')
        return 0;
    if (text.GetLength() > 2 && !path::IsSeparator(text[2]))
        return 0;
    return letter;
}

// Three characters at most: "E:" and "E:\" pass, "E:\x" does not.
bool IsDriveText(const CString& text)
{
    return DriveLetterAtStart(text) != 0 && text.GetLength() <= 3;
}

} // namespace

CString DriveRoot(WCHAR letter)
{
    letter = LetterOf(letter);
    if (letter == u'C')
        return "/";
    if (letter < u'D' || letter > u'Z')
        return CString();
    const std::vector<CString> volumes = places::RemovableVolumes();
    // D is index 0, so E takes the second volume. A and B have already been turned away above.
    const std::size_t index = static_cast<std::size_t>(letter - u'D');
    return index < volumes.size() ? volumes[index] : CString();
}

WCHAR DriveLetterOf(const CString& folder)
{
    if (path::SamePath(folder, "/"))
        return u'C';
    const std::vector<CString> volumes = places::RemovableVolumes();
    // The limit of 23 is the number of letters from D to Z; index 22 gives Z.
    for (std::size_t i = 0; i < volumes.size() && i < 23; ++i)
        if (path::SamePath(folder, volumes[i]))
            return static_cast<WCHAR>(u'D' + i);
    return 0;
}

CString MapDrivePath(const CString& path)
{
    const WCHAR letter = DriveLetterAtStart(path);
    if (!letter)
        return path;
    const CString root = DriveRoot(letter);
    if (root.IsEmpty())
        return path;
    // With E on "/media/u/STICK", "E:\a\b" leaves "/a/b"; the loop strips the leading separator
    // and the join gives "/media/u/STICK/a/b".
    QString rest = path::ToSlashes(path.Mid(2)).toQString();
    while (!rest.isEmpty() && path::IsSeparator(rest.at(0).unicode()))
        rest.remove(0, 1);
    if (rest.isEmpty())
        return root;
    // The root "/" already ends in a separator, so joining it like the others would give "//".
    return root == "/" ? CString("/" + rest) : root + "/" + CString(rest);
}

CString StoredDriveText(const CString& text)
{
    if (!IsDriveText(text))
        return text;
    const CString root = DriveRoot(DriveLetterAtStart(text));
    return root.IsEmpty() ? text : root;
}

bool IsDriveRoot(const CString& path)
{
    // A drive text is settled by its letter alone and does not reach the device test below.
    if (IsDriveText(path))
        return !DriveRoot(DriveLetterAtStart(path)).IsEmpty();
    if (DriveLetterOf(path::ResolvePath(path)))
        return true;
    const os::Path folder(path);
    os::FileInfo here;
    os::FileInfo parent;
    if (os::Stat(folder, here) != 0 || !here.isDirectory || os::Stat(folder.Child(".."), parent) != 0)
        return false;
    // A mount point lies on another device than its parent; "/" is its own parent.
    return here.device != parent.device || here.inode == parent.inode;
}

CString DefaultFolderPath(const CString&, const CString& name)
{
    return places::HomeFolder() + "/" + name;
}

} // namespace zumo::drives
