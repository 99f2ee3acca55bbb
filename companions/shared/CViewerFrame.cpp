/*
 * Gives the viewers their frame and the two registered messages that close it. The options are one
 * process-wide record, written by SetOptions and read when a frame is constructed and its window
 * created, so they must be set before that. Closing always goes through the exit command,
 * whichever message asked for it.
 */
#include "companions/shared/CViewerFrame.h"

#include "platform/core/RegisteredMessage.h"
#include "platform/ui/ProcessBus.h"

namespace viewer {

ViewerMessageNames MessageNames(ViewerKind kind)
{
    if (kind == ViewerKind::Cobrin)
        return {u"ZUMO_VDR_APPLS_CLOSEALL", u"ZUMO_VDR_COBRIN_CLOSE"};
    return {u"ZUMO_APPLS_CLOSEALL", u"GASKEL_CLOSE"};
}

void RegisterViewerMessages(ViewerKind kind)
{
    const ViewerMessageNames names = MessageNames(kind);
    // The returned number can be dropped: registering the same name again, as the frame's
    // constructor does, yields the same number.
    RegisterWindowMessageW(CString(names.closeAll));
    RegisterWindowMessageW(CString(names.ownClose));
}

} // namespace viewer

namespace {

viewer::ViewerFrameOptions& StoredOptions()
{
    // Created on first use, so it exists however early SetOptions is called.
    static viewer::ViewerFrameOptions options;
    return options;
}

} // namespace

IMPLEMENT_DYNCREATE(CViewerFrame, CFrameWnd)

CViewerFrame::CViewerFrame() : m_kind(Options().kind)
{
    // The kind is fixed at construction; later SetOptions calls do not change which messages this
    // frame obeys.
    const viewer::ViewerMessageNames names = viewer::MessageNames(m_kind);
    m_closeAllMessage = RegisterWindowMessageW(CString(names.closeAll));
    m_ownCloseMessage = RegisterWindowMessageW(CString(names.ownClose));
}

void CViewerFrame::SetOptions(const viewer::ViewerFrameOptions& options)
{
    StoredOptions() = options;
}

const viewer::ViewerFrameOptions& CViewerFrame::Options()
{
    return StoredOptions();
}

bool CViewerFrame::BroadcastOwnClose()
{
    // Set before posting, so the flag is already in place when the frame's own copy arrives.
    m_bIgnoreOwnClose = true;
    return ::PostMessage(HWND_BROADCAST, m_ownCloseMessage, 0, 0) != FALSE;
}

BOOL CViewerFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!Options().menuBar)
        cs.hMenu = 0;
    return CFrameWnd::PreCreateWindow(cs);
}

int CViewerFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    const CRect& rect = Options().windowRect;
    // Both sides must exceed the limit: 51 by 51 is applied, 50 by 400 is not. The default empty
    // rectangle therefore leaves the placement alone.
    if (rect.Width() > kMinimumPlacedSize && rect.Height() > kMinimumPlacedSize)
        MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    return 0;
}

LRESULT CViewerFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == m_closeAllMessage) {
        SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return 0;
    }
    if (message == m_ownCloseMessage) {
        // The flag swallows one message only: after a broadcast the first own-close message clears
        // it and the next one ends the viewer. The close-all message above ignores the flag.
        if (m_bIgnoreOwnClose)
            m_bIgnoreOwnClose = false;
        else
            SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
