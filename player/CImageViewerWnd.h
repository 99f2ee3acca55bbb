// CImageViewerWnd: the picture of an image viewer link in a window of its own, fitted into the window
// with its aspect kept (a smaller picture stands in the middle at its own size), on the background
// colour. The link's settings give the window's size and colour
// ("SIZETYPE=2;WIDTH=750;HEIGHT=500;BGCOLOR=(0,0,0)"; defaults 750 x 500 on black; SIZETYPE is not
// used). A click, Escape or the close box hides it.
#pragma once

#include "foundation/CPicture.h"
#include "platform/ui/CWnd.h"

class CImageViewerWnd : public CWnd {
public:
    // False when the picture cannot be read (from the menu's archive or the file).
    bool ShowPicture(const CString& path, const CString& settings);
    COLORREF GetBackground() const { return m_crBackground; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnClose() override;

private:
    CPicture m_Picture;
    COLORREF m_crBackground = RGB(0, 0, 0);
};
