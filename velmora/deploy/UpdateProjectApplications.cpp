/*
 * Refreshes the runtime programs of a project in two passes. The first reads the start page and
 * the submenu pages and gathers the distinct references to the four file names; the second turns
 * each reference into a path inside the project and copies the program over it. The menu player is
 * installed before both, and its failure does not stop them but only holds back the closing
 * message.
 */
#include "UpdateProjectApplications.h"

#include "CAppsUpdateInfoDlg.h"
#include "MenuPlayerInstall.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "velmora/shell/CAppState.h"

#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

const char* const kRuntimeFileNames[4] = {"Autorun.inf", "Cobrin.exe", "Gaskel.exe", "Jostal.exe"};

namespace {

constexpr UINT IDS_UPDATE_COMPLETE = 1360;

void RegisterStrings()
{
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH, {{IDS_UPDATE_COMPLETE, "Update is complete."}});
        zumo::StringTable::Add(LANG_GERMAN, {{IDS_UPDATE_COMPLETE, "Aktualisierung abgeschlossen."}});
        return true;
    }();
    (void)registered;
}

// The reference as a path inside the root folder that names the program, or empty.
CString RefreshTarget(CAppState& app, const CString& reference, const CString& name)
{
    CString path = reference;
    app.m_menuDoc.m_MainPage.ExpandCurrentDirPath(path);
    CString fileName;
    GetFileNamePart(path, fileName);
    // The reference is raw page text, so it may be anything that happens to end in the name. A
    // ".." part is refused as well, because it could lead out of the root folder again.
    if (fileName.CompareNoCase(name) != 0 || !zumo::path::IsInsideFolder(path, app.GetRootFolder()) ||
        zumo::path::HasDotDotComponent(path))
        return CString();
    return path;
}

} // namespace

// Cuts the text at each occurrence of the name. For "Path=%CURRENTDIR%\Cobrin.exe" and
// "Cobrin.exe" the name is found at 18 and ends at 28; the last "=" before that is at 4, so the
// reference is "%CURRENTDIR%\Cobrin.exe".
void CollectRuntimeReferences(const CString& pageText, const CString& name, std::vector<CString>& references)
{
    // An empty name could match without any length, and the search would then not move on.
    if (name.IsEmpty())
        return;
    int start = 0;
    for (int found = pageText.Find(name, start); found >= 0; found = pageText.Find(name, start)) {
        const int end = found + name.GetLength();
        CString reference = pageText.Mid(start, end - start);
        const int equals = reference.ReverseFind(u'=');
        if (equals >= 0)
            reference = reference.Mid(equals + 1);
        if (std::find(references.begin(), references.end(), reference) == references.end())
            references.push_back(reference);
        start = end;
    }
}

std::vector<CString> OnUpdateProjectApplications(CAppState& app)
{
    RegisterStrings();
    std::vector<CString> refreshed;
    CAppsUpdateInfoDlg dialog;
    if (dialog.DoModal() != IDOK)
        return refreshed;

    bool complete = !InstallMenuPlayer(app).IsEmpty();

    // The start page is not taken from the submenu manager's list, so it is put in front of it.
    CString pages("START|");
    CString submenus;
    app.m_menuDoc.m_SubmenuManager.GetNameList(submenus);
    pages += submenus;

    struct Reference {
        CString text;
        CString name;
    };
    std::vector<Reference> references;
    while (!pages.IsEmpty()) {
        CString page;
        // Takes the first name off the list; the loop ends because `pages` gets shorter each time.
        SplitAtSeparator(page, pages, CString("|"));
        const CString pagePath = app.m_menuDoc.GetPageFilePath(page);
        CString text;
        if (pagePath.IsEmpty() || !FileExists(pagePath) || ReadUnicodeTextFile(pagePath, text) == 0)
            continue;
        for (const char* name : kRuntimeFileNames) {
            std::vector<CString> found;
            CollectRuntimeReferences(text, CString(name), found);
            for (const CString& reference : found) {
                // Comparing the text is enough: a reference ends with its program's name, and none
                // of the four names ends with another.
                const auto same = [&](const Reference& r) { return r.text == reference; };
                if (std::none_of(references.begin(), references.end(), same))
                    references.push_back({reference, CString(name)});
            }
        }
    }

    for (const Reference& reference : references) {
        const CString target = RefreshTarget(app, reference.text, reference.name);
        // A reference that is left alone is no failure, so `complete` stays as it is.
        if (target.IsEmpty())
            continue;
        const CString source = app.m_strProgramFolder + "\\" + reference.name;
        // FALSE lets the copy replace the file that is already there.
        if (!CopyFileW(source, target, FALSE)) {
            app.m_messages.ShowErrorArg(CString("FILE"), 5, source);
            complete = false;
            continue;
        }
        // The list receives the expanded path, not the reference as written in the page; the
        // player is not part of it.
        refreshed.push_back(target);
    }
    if (complete)
        AfxMessageBox(LoadString(IDS_UPDATE_COMPLETE), MB_OK);
    return refreshed;
}
