/*
 * Turns the update manager's two messages into WM_COMMANDs sent to the frame itself and centres
 * the window when it is shown; anything else goes on to CPlainFrame.
 */
#include "tools/pellwick/CMainFrame.h"

#include "tools/pellwick/CPellwickApp.h"
#include "tools/pellwick/PellwickSwitches.h"

#include "companions/shared/UpdateMessages.h"
#include "platform/ui/Screen.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPlainFrame)

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UpdateReadyMessage()) {
        // Both values are stored before the command goes out, because the restart handler in the
        // view reads them through GetVersion and GetFileCount while SendMessage is still running.
        m_strVersion = pellwick::UpdateVersionText(wParam);
        m_nFileCount = static_cast<int>(lParam);
        SendMessage(WM_COMMAND, kRestart, 0);
        return 0;
    }
    if (message == NobrakCloseMessage()) {
        SendMessage(WM_COMMAND, kEnd, 0);
        return 0;
    }
    return CPlainFrame::WindowProc(message, wParam, lParam);
}

void CMainFrame::OnShowWindow(BOOL show, UINT status)
{
    CPlainFrame::OnShowWindow(show, status);
    if (!show)
        return;
    CRect window;
    GetWindowRect(&window);
    const CRect workArea = zumo::ScreenWorkArea();
    MoveWindow((workArea.Width() - window.Width()) / 2, (workArea.Height() - window.Height()) / 2, window.Width(),
               window.Height());
}
