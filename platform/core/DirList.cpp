/*
 * Lists the entries of one folder that match a mask. ListDirectory cuts the pattern at its last
 * separator, reads the folder through ListFolder, and passes the entries through Listed for their
 * kind and EntryText for their form. The results keep the order in which ListFolder delivers them.
 */
#include "DirList.h"

#include "FileSystem.h"
#include "PathRules.h"

namespace zumo::fs {

namespace {

bool Listed(const DirEntry& entry, UINT fileType, LinkedFolders linkedFolders)
{
    // Folders return here, before the hidden test, so a hidden folder needs only DDL_DIRECTORY.
    if (entry.info.isDirectory)
        return (fileType & DDL_DIRECTORY) && (linkedFolders == LinkedFolders::List || !entry.info.isSymlink);
    return (fileType & DDL_HIDDEN) || !(AttributesOf(entry.info, entry.name) & FILE_ATTRIBUTE_HIDDEN);
}

CString EntryText(const DirEntry& entry)
{
    return entry.info.isDirectory ? "[" + entry.name + "]" : entry.name;
}

} // namespace

bool ListDirectory(const CString& pathSpec, UINT fileType, std::vector<CString>& entries, LinkedFolders linkedFolders)
{
    entries.clear();
    const QString& pattern = pathSpec.toQString();
    // Moves back to just after the last separator: "a/b\*.txt" gives the folder "a/b\" and the
    // mask "*.txt".
    qsizetype cut = pattern.size();
    while (cut > 0 && !path::IsSeparator(pattern.at(cut - 1).unicode()))
        --cut;
    const CString mask(pattern.mid(cut));
    CString folder(pattern.left(cut));
    if (folder.IsEmpty())
        folder = ".";
    std::vector<DirEntry> all;
    if (!ListFolder(folder, all))
        return false;
    if (!path::HasWildcard(mask)) {
        // One name: the exact entry, else the first that matches without regard to case.
        const DirEntry* found = nullptr;
        for (const DirEntry& entry : all) {
            if (entry.name == mask) {
                found = &entry;
                break;
            }
            if (!found && entry.name.CompareNoCase(mask) == 0)
                found = &entry;
        }
        // The kind is tested after the choice, so an exact match that is filtered out is not
        // replaced by another letter-case variant; the result is then true with no entries.
        if (found && Listed(*found, fileType, linkedFolders))
            entries.push_back(EntryText(*found));
        return true;
    }
    for (const DirEntry& entry : all)
        if (Listed(entry, fileType, linkedFolders) && path::MatchesWildcard(entry.name, mask))
            entries.push_back(EntryText(entry));
    return true;
}

} // namespace zumo::fs
