/*
 * Vets a new project name and reports the reason for a refusal in a message box, without creating
 * anything on disk. The name is tested alone first, and only then the folder it would become.
 */
#include "ProjectNameCheck.h"

#include "velmora/model/CProject.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

void RegisterProjectNameTexts()
{
    // The initialiser of a function-local static runs once, so later calls leave the string tables
    // alone.
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_ENGLISH,
                               {{1416, "Please give the project a clear name."},
                                {1417, "ERROR \n\n A project with that name already exists. \n\n Please give the "
                                       "project a different name."}});
        zumo::StringTable::Add(LANG_GERMAN,
                               {{1416, "Bitte geben Sie dem Projekt einen eindeutigen Namen."},
                                {1417, "FEHLER \n\n Ein Projekt mit diesem Namen existiert bereits. \n\n Bitte "
                                       "geben Sie dem Projekt einen anderen Namen."}});
        return true;
    }();
    (void)registered;
}

bool CheckNewProjectName(const CString& repositoryFolder, const CString& name)
{
    // Both refusals load their text from the string table, so registration comes before the first
    // test.
    RegisterProjectNameTexts();
    // The name becomes a folder inside the repository: a separator or ".." would put it elsewhere.
    if (name.IsEmpty() || !CProject::IsSafeFileName(name)) {
        AfxMessageBox(LoadString(1416));
        return false;
    }
    CString folder;
    // Only a name that passed the test above is joined to the repository folder.
    BuildPath(repositoryFolder, name, folder);
    if (FileExists(folder)) {
        AfxMessageBox(LoadString(1417));
        return false;
    }
    return true;
}
