#include "companions/dorrik/MainFrame.h"

#include "platform/ui/CommandIds.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

// Room for the longest status text, "Size of archive: 65535 KB - File count: 1000 - Password protection: off".
constexpr int kStatusPaneWidth = 460;

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
        return -1;
    m_wndStatusBar.SetPaneWidth(kStatusPane, kStatusPaneWidth);
    return 0;
}
