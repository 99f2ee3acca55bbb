/*
 * Copies the files named in a template's list into a project's resource folder and words a report
 * on those it left out. ImportTemplateFiles reads the list and hands each path to CopyListedFile,
 * which counts it as copied or files it under outside or failed in one shared result.
 * TemplateImportReport turns those two lists into text, and TemplateLibraryFolder reads the folder
 * a caller can pass as the library.
 */
#include "velmora/app/TemplateImport.h"

#include "foundation/CProfile.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/PathRules.h"
#include "platform/core/Registry.h"

namespace {

// An empty folder contains nothing, so a library that is not set admits no file.
bool IsInside(const CString& path, const CString& folder)
{
    return !folder.IsEmpty() && zumo::path::IsInsideFolder(path, folder);
}

void CopyListedFile(const CString& source, const CString& workFolder, const CString& libraryFolder,
                    const CString& target, TemplateImportResult& result)
{
    // Comes before the folder check, so a missing file is not reported even when its path lies
    // outside both folders.
    if (source.IsEmpty() || !FileExists(source))
        return;
    if ((!IsInside(source, workFolder) && !IsInside(source, libraryFolder)) || zumo::path::HasDotDotComponent(source)) {
        result.outside.push_back(source);
        return;
    }
    if (CopyFileOver(source, target))
        ++result.copied;
    else
        result.failed.push_back(source);
}

} // namespace

TemplateImportResult ImportTemplateFiles(const CString& workFolder, const CString& resourceFolder,
                                         const CString& libraryFolder)
{
    TemplateImportResult result;
    CString listPath;
    BuildPath(workFolder, CString(u"ResourceFiles.ini"), listPath);
    CProfile list;
    // Leaves listOpened false, which tells a missing list from one that names no files.
    if (!FileExists(listPath) || !list.Open(listPath))
        return result;
    result.listOpened = true;

    CString countText;
    list.GetString(CString(u"FILES"), CString(u"FILECNT"), countText, CString(u"0"));
    const int count = ParseLeadingInt(countText);
    for (int i = 0; i < count; ++i) {
        CString path;
        // The index is padded to three digits: 7 reads FILE-007, 1000 reads FILE-1000.
        list.GetString(CString(u"FILES"), CString::Formatted("FILE-%03d", i), path, CString());
        CString name;
        GetFileNamePart(path, name);
        CString target;
        BuildPath(resourceFolder, name, target);
        CopyListedFile(path, workFolder, libraryFolder, target, result);
    }
    CString startPage;
    list.GetString(CString(u"STARTMENU"), CString(u"FILE"), startPage, CString());
    if (!startPage.IsEmpty() && zumo::path::IsSafeRelativeName(startPage)) {
        // BuildPath writes its result into startPage, so the name is copied first.
        const CString name = startPage;
        BuildPath(workFolder, name, startPage);
    }
    CString target;
    BuildPath(resourceFolder, CString(u"START.MENU"), target);
    // With no library folder given, the start page must come from the work folder itself.
    CopyListedFile(startPage, workFolder, CString(), target, result);
    return result;
}

CString TemplateLibraryFolder()
{
    zumo::registry::AppProfile profile;
    profile.SetRegistryKey(CString(u"ZU-MO"));
    profile.SetProfileName(CString(u"ZUMO-Tamblo"));
    return profile.GetProfileStringW(CString(u"Settings"), CString(u"TEMPLATEFOLDER"));
}

CString TemplateImportReport(const TemplateImportResult& result, bool german)
{
    CString text;
    if (!result.outside.empty()) {
        text += german ? "Diese Dateien liegen nicht im Vorlagenordner und wurden nicht kopiert:\n"
                       : "These files are not inside the template folder and were not copied:\n";
        for (const CString& path : result.outside)
            text += path + "\n";
    }
    if (!result.failed.empty()) {
        // The blank line appears only when both lists have entries.
        if (!text.IsEmpty())
            text += "\n";
        text += german ? "Diese Dateien konnten nicht kopiert werden:\n" : "These files could not be copied:\n";
        for (const CString& path : result.failed)
            text += path + "\n";
    }
    return text;
}
