// CViewerFrame: the main frame of the viewers Gaskel and Cobrin. It places the window where the
// command line's WINDOW= value says, drops the menu bar on request and closes on the viewers'
// broadcast close messages.
//
// Rules callers rely on:
// - The application gives the frame its options (SetOptions) before the document template makes it.
//   With the menu bar off the template's menu is dropped; the window keeps the framework's default
//   style (sizable, minimise and maximise boxes). A window rectangle wider and higher than 50 pixels
//   is applied when the window is created; otherwise the framework's default placement stays.
// - Each viewer has two registered messages (ViewerMessageNames): the close-all message, which the
//   menu player broadcasts to end every viewer, and the viewer's own close message, which a viewer
//   started with CLOSEALL=1 broadcasts (BroadcastOwnClose) so that its earlier instances end. The
//   sender hears its own broadcast too and ignores exactly that one copy. Either message makes the
//   frame send itself the exit command (ID_APP_EXIT); both answer 0.
// - The frame makes no status bar.
#pragma once

#include "companions/shared/ViewerCommandLine.h"

#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CFrameWnd.h"

namespace viewer {

struct ViewerMessageNames {
    const char16_t* closeAll;
    const char16_t* ownClose;
};
ViewerMessageNames MessageNames(ViewerKind kind);
// Registers both messages of the viewer; the program calls it while it starts.
void RegisterViewerMessages(ViewerKind kind);

struct ViewerFrameOptions {
    ViewerKind kind = ViewerKind::Gaskel;
    bool menuBar = true;
    CRect windowRect;
};

} // namespace viewer

class CViewerFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CViewerFrame)
public:
    // A rectangle must be larger than this in both directions to be applied.
    static constexpr int kMinimumPlacedSize = 50;

    CViewerFrame();

    static void SetOptions(const viewer::ViewerFrameOptions& options);
    static const viewer::ViewerFrameOptions& Options();

    void SetIgnoreOwnClose(bool ignore) { m_bIgnoreOwnClose = ignore; }
    bool IgnoresOwnClose() const { return m_bIgnoreOwnClose; }
    // Sets the ignore-own-close flag and broadcasts the viewer's own close message (wParam and lParam
    // 0). False when the bus cannot be used.
    bool BroadcastOwnClose();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    viewer::ViewerKind m_kind;
    UINT m_closeAllMessage = 0;
    UINT m_ownCloseMessage = 0;
    bool m_bIgnoreOwnClose = false;
};
