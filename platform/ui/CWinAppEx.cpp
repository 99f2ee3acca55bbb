/*
 * Saves a frame's normal rectangle as one text of four numbers, with the show command beside it,
 * and reads both back, taking the rectangle only when all four parts parse and enclose an area.
 */
#include "CWinAppEx.h"

#include "CFrameWnd.h"

namespace {

const char16_t* const kSection = u"Workspace";

} // namespace

BOOL CWinAppEx::StoreWindowPlacement(const WINDOWPLACEMENT& placement)
{
    const RECT& r = placement.rcNormalPosition;
    return WriteProfileString(kSection, u"MainWindowRect",
                              CString::Formatted(u"%d,%d,%d,%d", r.left, r.top, r.right, r.bottom)) &&
           WriteProfileInt(kSection, u"MainWindowShow", static_cast<int>(placement.showCmd));
}

BOOL CWinAppEx::LoadWindowPlacement(WINDOWPLACEMENT& placement)
{
    const QStringList parts = GetProfileString(kSection, u"MainWindowRect").toQString().split(',');
    if (parts.size() != 4)
        return FALSE;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return FALSE;
    }
    // Right must exceed left and bottom exceed top: "10,20,10,300" is refused, and placement has
    // not been touched yet.
    if (values[2] <= values[0] || values[3] <= values[1])
        return FALSE;
    placement.rcNormalPosition = CRect(values[0], values[1], values[2], values[3]);
    placement.showCmd = GetProfileInt(kSection, u"MainWindowShow", SW_SHOWNORMAL);
    return TRUE;
}
