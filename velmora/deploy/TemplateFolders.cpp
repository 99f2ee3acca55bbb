#include "TemplateFolders.h"

#include "velmora/shell/CAppState.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/FixedPlaces.h"

namespace {

CString TemplateFolder(const char* kind)
{
    CString programFolder;
    if (HasAppState())
        programFolder = AppState().m_strProgramFolder;
    if (programFolder.IsEmpty())
        programFolder = zumo::places::ProgramFolder();
    CString folder;
    BuildPath(programFolder, CString("ZUMO-Vandora-Templates\\") + CString(kind), folder);
    return FileExists(folder) ? folder : CString();
}

} // namespace

CString GetButtonTemplateFolder()
{
    return TemplateFolder("Button");
}

CString GetBackgroundTemplateFolder()
{
    return TemplateFolder("Background");
}
