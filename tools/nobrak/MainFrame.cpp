/*
 * Turns the end of a run into broadcast messages, keeps them from acting on the sending frame
 * itself and leaves the rest to the base class.
 */
#include "tools/nobrak/MainFrame.h"

#include "foundation/Record.h"
#include "platform/ui/ProcessBus.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPlainFrame)

void CMainFrame::Announce(const CString& version, int fileCount)
{
    // Keeps the low 16 bits, so version 65537 would be announced as 1; the cast to unsigned makes
    // the mask well defined for negative numbers too.
    m_nVersion = static_cast<std::uint16_t>(static_cast<unsigned>(ParseLeadingInt(version)) & 0xFFFFu);
    m_nFileCount = static_cast<std::uint16_t>(static_cast<unsigned>(fileCount) & 0xFFFFu);
    ::PostMessage(HWND_BROADCAST, UpdateReadyMessage(), static_cast<WPARAM>(m_nVersion),
                  static_cast<LPARAM>(m_nFileCount));
}

void CMainFrame::OnClose()
{
    ::PostMessage(HWND_BROADCAST, NobrakCloseMessage(), 0, 0);
    CPlainFrame::OnClose();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UpdateReadyMessage() || message == NobrakCloseMessage())
        return 0;
    return CPlainFrame::WindowProc(message, wParam, lParam);
}
