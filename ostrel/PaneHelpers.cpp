/*
 * Finds a pane's main window, cuts its tree images from a strip and paints its background and tree
 * frame.
 */
#include "PaneHelpers.h"

#include "PaneResources.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWinApp.h"

CWnd* PaneMainWindow(CWnd* pane)
{
    if (CWnd* main = AfxGetMainWnd())
        return main;
    // Starts above the pane, so a frame passed in is not its own answer.
    for (CWnd* wnd = pane ? pane->GetParent() : nullptr; wnd; wnd = wnd->GetParent())
        if (dynamic_cast<CFrameWnd*>(wnd))
            return wnd;
    return nullptr;
}

void MakePaneTreeImages(CImageList& images, bool highColour)
{
    const QImage strip = OstrelPicture(highColour ? IDB_PANE_TREE_24 : IDB_PANE_TREE);
    images.DeleteImageList();
    images.Create(16, strip.height(), ILC_MASK | ILC_COLOR24, 0, 0);
    // Only whole pictures are cut: a 48-pixel strip gives images at x = 0, 16 and 32.
    for (int x = 0; x + 16 <= strip.width(); x += 16) {
        CBitmap picture;
        picture.CreateFromImage(strip.copy(x, 0, 16, strip.height()));
        images.Add(&picture, kPictureMask);
    }
}

void PaintPaneWindow(CWnd& window, CWnd& tree)
{
    // Created even without a tree, because it marks the area as painted and so ends the paint
    // requests.
    CPaintDC dc(&window);
    CRect client;
    window.GetClientRect(&client);
    dc.FillSolidRect(&client, kPaneBackground);
    if (!tree.GetSafeHwnd())
        return;
    CRect place;
    tree.GetWindowRect(&place);
    window.ScreenToClient(&place);
    // A tree at (2, 2, 50, 80) is framed at (1, 1, 51, 81).
    place.InflateRect(1, 1);
    CBrush shadow(kPaneFrameColour);
    dc.FrameRect(&place, &shadow);
}
