/*
 * Finds a data root, builds the help's working folder under it and puts the container there,
 * either from the embedded resource or by copying a file. Both ways create the folder first and
 * stop when that fails. The path outputs are filled in along the way, so they count only when the
 * call reports success.
 */
#include "WorkingFolder.h"

#include "CZUMO_Resource.h"
#include "OstrelFileHelpers.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/CFile.h"

namespace {

const char* const kFixedRoot = "C:\\ZUMO-QBVF-Help";

bool MakeWorkingFolderOfHelp(const CString& helpName, CString& folder)
{
    CString root;
    return GetDataRootFolder(root) && MakeWorkingFolder(helpName, root, folder);
}

} // namespace

bool GetDataRootFolder(CString& folder)
{
    CString display;
    CString appData;
    // A folder named by the environment but absent on disk is passed over, and the search goes on
    // to the temporary folder.
    if (GetEnvironmentFolder("APPDATA", appData, display) && FileExists(appData)) {
        folder = appData;
        return true;
    }
    CString temp;
    if (GetTempFolder(temp, display) && FileExists(temp)) {
        folder = temp;
        return true;
    }
    folder = kFixedRoot;
    return FileExists(folder) || CreateFolderPath(folder);
}

bool MakeWorkingFolder(const CString& helpName, const CString& root, CString& folder)
{
    // Root "C:\Data" and help name "Guide" give "C:\Data\ZU-MO\Ostrel\Guide".
    folder = root + "\\ZU-MO\\Ostrel\\" + helpName;
    return CreateFolderPath(folder) && FileExists(folder);
}

int WriteEmbeddedContainer(const CZUMO_Resource& resources, const CString& helpName, CString& path)
{
    CString folder;
    if (!MakeWorkingFolderOfHelp(helpName, folder))
        return 0;
    path = BuildPath(folder, "Help.qbvf");
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return 0;
    CString errorText;
    const int written = resources.WriteResourceToFile("ZUMO_SOURCEFILES", "QBVF", file, errorText);
    // Closing can still fail with an exception. That counts as a failed write, so the byte count
    // is returned only once the file has closed.
    try {
        file.Close();
    } catch (const CFileException&) {
        return 0;
    }
    return written;
}

bool CopyContainerToWorkingFolder(const CString& helpName, const CString& containerPath, CString& copyPath)
{
    CString folder;
    if (!MakeWorkingFolderOfHelp(helpName, folder))
        return false;
    CString name;
    CString sourceFolder;
    GetFileNamePart(containerPath, name);
    GetFolderPart(containerPath, sourceFolder);
    // Set before the copy runs, so it names the intended target even when the result is false.
    copyPath = folder + "\\" + name;
    return CopyFileToFolder(name, sourceFolder, folder);
}
