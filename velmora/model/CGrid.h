// CGrid: the snapping grid of one page: whether rectangles snap to it, whether it is drawn, its step.
#pragma once

#include "platform/core/CRect.h"

class CDC;

class CGrid {
public:
    virtual ~CGrid() = default;

    // Moves the rectangle inside the bounds, keeping its size; with snapping on, its top-left corner goes
    // to the grid point at or before it and its size is cut to whole steps. Empty bounds change nothing;
    // a step below 1 does not snap.
    void SnapToGrid(CRect& rect) const;
    // Snaps a copy and moves the rectangle to the snapped top-left corner, keeping its own size.
    void SnapTopLeft(CRect& rect) const;
    // Grid lines in light grey, when shown and the step lies from 5 to 20.
    void DrawGrid(CDC* pDC) const;

    bool m_bSnap = false;
    bool m_bShow = false;
    int m_nStep = 10;
    CRect m_rectBounds; // the editor sets (0, 0, page width, page height - 15)
};
