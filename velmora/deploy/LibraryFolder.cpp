/*
 * Copies the library folder by walking it recursively: CopyLibraryFolder picks the two roots, and
 * CopyFolderTree makes each target folder before it handles the entries, stopping at the first
 * failure. What was copied before a failure stays, so a later run skips those files and goes on.
 */
#include "LibraryFolder.h"

#include "foundation/FileHelpers.h"

#include "platform/core/FileSystem.h"

#include <vector>

const char* const kLibraryFolderName = "zumolib";

namespace {

bool CopyFolderTree(const CString& source, const CString& target)
{
    std::vector<zumo::fs::DirEntry> entries;
    if (!zumo::fs::ListFolder(source, entries) || !CreateFolderPath(target))
        return false;
    for (const zumo::fs::DirEntry& entry : entries) {
        const CString from = source + "\\" + entry.name;
        const CString to = target + "\\" + entry.name;
        if (entry.info.isDirectory) {
            if (!CopyFolderTree(from, to))
                return false;
            continue;
        }
        zumo::fs::FileInfo present;
        // Size and time must both agree, the time down to its nanosecond part; a target file that
        // differs in either, older or newer, is overwritten.
        if (zumo::fs::Stat(to, present) && present.isRegular && present.size == entry.info.size &&
            present.modified == entry.info.modified && present.modifiedNs == entry.info.modifiedNs)
            continue;
        if (!CopyFileW(from, to, FALSE))
            return false;
    }
    return true;
}

} // namespace

bool CopyLibraryFolder(const CString& programFolder, const CString& targetFolder)
{
    const CString source = programFolder + "\\" + kLibraryFolderName;
    if (!zumo::fs::IsDirectory(source))
        return true;
    return CopyFolderTree(source, targetFolder + "\\" + kLibraryFolderName);
}
