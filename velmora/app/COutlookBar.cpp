/*
 * Supplies the docked pane's name from the string table, with empty text as fallback.
 */
#include "velmora/app/COutlookBar.h"

#include "velmora/app/VelmoraResource.h"

#include "platform/ui/StringTable.h"

CString COutlookBar::GetPaneName() const
{
    CString name;
    if (!LoadString(IDS_OUTLOOKBAR, name))
        name.Empty();
    return name;
}
