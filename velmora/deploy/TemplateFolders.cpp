/*
 * Finds the template folders by joining a fixed sub-path to the program folder and checking that
 * the result exists. The overloads with a reference parameter overwrite the caller's text, also
 * with the empty one.
 */
#include "TemplateFolders.h"

#include "velmora/shell/CAppState.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"

namespace {

CString TemplateFolder(const char16_t* name)
{
    // HasAppState is asked first because AppState is only used once a state exists.
    if (!HasAppState() || AppState().m_strProgramFolder.IsEmpty())
        return CString();
    CString folder;
    BuildPath(AppState().m_strProgramFolder, CString(u"ZUMO-Vandora-Templates\\") + name, folder);
    return FileExists(folder) ? folder : CString();
}

} // namespace

CString GetButtonTemplateFolder()
{
    return TemplateFolder(u"Button");
}

CString GetBackgroundTemplateFolder()
{
    return TemplateFolder(u"Background");
}

void GetButtonTemplateFolder(CString& folder)
{
    folder = GetButtonTemplateFolder();
}

void GetBackgroundTemplateFolder(CString& folder)
{
    folder = GetBackgroundTemplateFolder();
}
