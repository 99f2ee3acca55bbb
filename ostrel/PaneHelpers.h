// What the help viewer's panes (contents, favourites, search) share: their main window, their tree
// images and their painting.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/ui/CWnd.h"

class CImageList;

// The window that fills a pane below its caption: it holds the pane's controls, hands their commands
// to the pane, lays them out when it is sized and lets the pane paint it. The pane makes it a friend
// for PaintClient.
template <class Pane>
class PaneClientWindow : public CWnd {
public:
    explicit PaneClientWindow(Pane& pane) : m_pane(pane) {}

protected:
    void OnSize(UINT type, int cx, int cy) override
    {
        CWnd::OnSize(type, cx, cy);
        m_pane.AdjustLayout();
    }
    void OnPaint() override { m_pane.PaintClient(*this); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override { return m_pane.OnCommand(wParam, lParam); }

private:
    Pane& m_pane;
};

// The background of a pane's window and the colour of the frame around its tree (the system's button
// shadow).
constexpr COLORREF kPaneBackground = RGB(240, 240, 240);
constexpr COLORREF kPaneFrameColour = RGB(160, 160, 160);

// The application's main window, else the frame the pane lies in; null without either.
CWnd* PaneMainWindow(CWnd* pane);
// The tree images: 16-pixel images cut from the tree strip (24-bit or 4-bit colour), magenta
// transparent; the list is made again.
void MakePaneTreeImages(CImageList& images, bool highColour);
// Fills the window with the background and draws a 1-pixel frame just outside the tree's window.
void PaintPaneWindow(CWnd& window, CWnd& tree);
