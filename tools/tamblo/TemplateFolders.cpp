/*
 * Finds the template library on disk and lists what it holds. FindTemplateFolder walks through
 * candidate folders and accepts the first with a Background folder inside; ScanTemplateFolders
 * derives a kind's folders from the project's folder, and the listing functions turn a folder into
 * the "|"-separated names that CThumbnails::Load takes apart. No result is cached, so each call
 * looks at the disk again.
 */
#include "tools/tamblo/TemplateFolders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/DirList.h"

#include <vector>

namespace tamblo {

namespace {

const char* const kCategoryFolders[] = {"Background", "Titlebar", "Menubar", "Button"};
const char* const kLibraryName = "ZUMO-Vandora-Templates";

bool IsLibrary(const CString& candidate)
{
    return !candidate.IsEmpty() && FileExists(candidate + "\\Background");
}

} // namespace

bool GetAppDataFolder(CString& folder)
{
    return GetEnvironmentVar(folder, CString(u"APPDATA"));
}

bool ScanTemplateFolders(const CProject& project, int kind, CString& categoryFolder, CString& thumbnailFolder,
                         CString& dataFolder)
{
    categoryFolder.Empty();
    thumbnailFolder.Empty();
    dataFolder.Empty();
    const CString& folder = project.GetFolder();
    if (folder.IsEmpty() || !FileExists(folder))
        return false;
    // The bounds keep the index within the four names: kind 3 reads index 2, "Menubar".
    if (kind >= 1 && kind <= 4)
        BuildPath(folder, CString(kCategoryFolders[kind - 1]), categoryFolder);
    BuildPath(categoryFolder, CString(u"Thumbnail"), thumbnailFolder);
    BuildPath(categoryFolder, CString(u"Data"), dataFolder);
    // The data folder is optional and does not affect the result; an empty path tells the caller
    // that there is none.
    if (!FileExists(dataFolder))
        dataFolder.Empty();
    return FileExists(thumbnailFolder);
}

int ListFilesOfType(CString& list, const CString& folder, const CString& extension)
{
    list.Empty();
    const CString pattern = (folder + "\\*." + extension).Left(259);
    std::vector<CString> names;
    zumo::fs::ListDirectory(pattern, DDL_READWRITE | DDL_ARCHIVE, names);
    for (const CString& name : names) {
        CString path;
        BuildPath(folder, name, path);
        if (FileExists(path))
            list += name + "|";
    }
    return static_cast<int>(names.size());
}

int ListImageFiles(const CString& folder, CString& list)
{
    list.Empty();
    int count = 0;
    for (const char* extension : {"gif", "jpg", "bmp"}) {
        CString part;
        const int listed = ListFilesOfType(part, folder, CString(extension));
        if (listed < 1)
            continue;
        // Each part already ends in "|", so the lists can be joined without a separator.
        list += part;
        count += listed;
    }
    return count;
}

TemplateFolderSearch FindTemplateFolder(const CString& profileFolder, const CString& programFolder)
{
    TemplateFolderSearch search;
    CString candidate = profileFolder;
    // The program folder stands in only when the profile's folder does not exist; an existing one
    // without Background goes straight on to the fixed places.
    if (!FileExists(candidate))
        candidate = programFolder + "\\" + kLibraryName;
    bool accepted = IsLibrary(candidate);
    for (const char* fixed : {"C:\\ZUMO-Vandora-Templates", "D:\\ZUMO-Vandora-Templates"}) {
        if (accepted)
            break;
        candidate = CString(fixed);
        accepted = IsLibrary(candidate);
    }
    if (!accepted) {
        CString appData;
        if (GetAppDataFolder(appData)) {
            candidate = appData + "\\ZUMO\\" + kLibraryName;
            accepted = IsLibrary(candidate);
        } else {
            // Without APPDATA the last fixed place must not be left over as candidate, or it could
            // end up as storeFolder.
            candidate.Empty();
        }
    }
    // An APPDATA folder that exists without Background also ends the search here and is kept for
    // storeFolder.
    if (!accepted && !FileExists(candidate)) {
        for (const char* installed : {"C:\\Program Files (x86)\\ZU-MO\\ZUMO-Vandora-Templates",
                                      "C:\\Program Files (x86)\\ZU-MO\\ZUMO-Vandora-V1\\ZUMO-Vandora-Templates"}) {
            candidate = CString(installed);
            accepted = IsLibrary(candidate);
            if (accepted || FileExists(candidate))
                break;
        }
    }
    // An accepted candidate exists too and fills both members; one that merely exists fills
    // storeFolder alone.
    if (FileExists(candidate))
        search.storeFolder = candidate;
    if (accepted)
        search.templateFolder = candidate;
    return search;
}

} // namespace tamblo
