// CSelectFrame: the dotted frame with four square handles around a selected page object. It moves with
// a drag inside it and pulls one edge with a drag on a handle; its owner reads the rectangle back.
#pragma once

#include "platform/core/CPoint.h"
#include "platform/core/CRect.h"
#include "platform/core/WinTypes.h"

class CDC;
class IPageWindow;

class CSelectFrame {
public:
    virtual ~CSelectFrame() = default;

    // The frame becomes the rectangle, at least 10 x 10 (right and bottom move out), handles placed.
    void SetFrame(const RECT& rect);
    void PlaceHandles();
    // Marks the frame inflated by 10 for repainting, without erasing; nothing without a window.
    void Invalidate();
    bool MoveBy(int dx, int dy);
    void SetTop(int value);
    void SetBottom(int value);
    void SetLeft(int value);
    void SetRight(int value);

    // A focus rectangle along the frame and the handles filled in dark blue.
    void Draw(CDC* pDC);

    bool HitHandle(const POINT& pt) const;
    // Not visible: false; else whether the point lies in the frame or on a handle.
    bool HitTest(const POINT& pt) const;

    // Starts pulling the edge whose handle is under the point, or moving the frame from inside it.
    void OnLButtonDown(UINT flags, const POINT& pt);
    // Button up: sizing cursors and the capture over the handles. Button down: the drag.
    void OnMouseMove(UINT flags, const POINT& pt);
    // Ends a drag: no edge pulled, not tracking, the mouse capture released.
    void EndDrag();
    // Hidden, empty, no drag in progress.
    void Reset();

    bool IsDraggingEdge() const { return m_bDragTop || m_bDragBottom || m_bDragLeft || m_bDragRight; }

    static constexpr int HANDLE_SIZE = 7;
    static constexpr int MIN_FRAME_SIZE = 10;

    IPageWindow* m_pWnd = nullptr; // not owned
    bool m_bVisible = false;
    CRect m_rectTop, m_rectBottom, m_rectLeft, m_rectRight;
    bool m_bCaptured = false;
    bool m_bHorzHandles = true; // left and right handles: horizontal resizing
    bool m_bVertHandles = true; // top and bottom handles: vertical resizing
    bool m_bDragTop = false;
    bool m_bDragBottom = false;
    bool m_bDragRight = false;
    bool m_bDragLeft = false;
    bool m_bTracking = false;
    int m_nMinWidth = 20;
    int m_nMinHeight = 20;
    CRect m_rectBounds;
    CRect m_rectFrame;
    CPoint m_ptLast{-1, -1};

private:
    void SetCursor(LPCWSTR cursor) const;
    void SetEdge(LONG RECT::*edge, int value);
    void PullEdges(const POINT& pt);
};
