/*
 * Reads the template password setting and packs files into one password-protected archive, each
 * stored under its bare name.
 */
#include "WebTemplateArchive.h"

#include "foundation/CFileArchive.h"
#include "foundation/PathHelpers.h"
#include "platform/core/Registry.h"

CString WebTemplatePassword()
{
    return GetProfileStringW(CString("SETTINGS"), CString("WEBTEMPLATE_PASSWORD"),
                             CString(kDefaultWebTemplatePassword));
}

bool PackWebTemplates(const CString& archivePath, const std::vector<CString>& files, const CString& password)
{
    CString folder = archivePath;
    GetFolderPart(archivePath, folder);
    CFileArchive archive;
    archive.SetBaseFolder(folder);
    archive.SetPassword(password);
    for (const CString& file : files) {
        CString name;
        GetFileNamePart(file, name);
        // The first file that cannot be added ends the function before Save is reached, so no
        // partial archive is saved.
        if (!archive.AddFileAs(file, name))
            return false;
    }
    return archive.Save(archivePath);
}
