/*
 * Copies the snapping grid's three profile values into the shared state, and leaves the state as
 * it is when there is no application object.
 */
#include "velmora/app/GridSettings.h"

#include "velmora/shell/CAppState.h"

#include "platform/ui/CWinApp.h"

void ReadGridSettings(CAppState& state)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const CString section(u"SETTINGS");
    state.m_nUseGrid = static_cast<int>(app->GetProfileInt(section, CString(u"USEGRID"), 0));
    state.m_nShowGrid = static_cast<int>(app->GetProfileInt(section, CString(u"SHOWGRID"), 0));
    state.m_nGridSize = static_cast<int>(app->GetProfileInt(section, CString(u"GRIDSIZE"), 10));
}
