// CRect: a RECT with the operations of the classic class library. A rectangle covers the pixels
// from left to right - 1 and from top to bottom - 1; it is empty when it has no width or height.
#pragma once

#include "CPoint.h"
#include "CSize.h"
#include "WinTypes.h"

#include <algorithm>

// Rectangle arithmetic in place on the inherited edges, with no data of its own. Right and bottom
// lie just outside the area, which is why width is a plain difference and two rectangles that
// share an edge do not overlap. Construction and the setters keep the edges as given, even
// reversed, and a reversed rectangle counts as empty until NormalizeRect swaps its edges. The set
// operators rest on IntersectRect and UnionRect, the arithmetic ones on OffsetRect.
class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rect) : RECT(rect) {}
    // A null pointer gives the zero rectangle, so IntersectRect and UnionRect accept null and
    // treat it as empty.
    constexpr CRect(const RECT* rect) : RECT(rect ? *rect : RECT{}) {}
    constexpr CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy}
    {
    }
    constexpr CRect(const POINT& topLeft, const POINT& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}
    {
    }

    // Passing a CRect where a rectangle pointer is expected, as the class library allows.
    constexpr operator RECT*() { return this; }
    // Lets a const rectangle be passed as a pointer too. The pointer refers to this object and
    // must not outlive it.
    constexpr operator const RECT*() const { return this; }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const { return CPoint(left, top); }
    constexpr CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero, so edges 0 and 5 give 2, and edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Wider than IsRectNull: (5,5,5,9) has no width and is empty, but it is not null.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(const POINT& pt) const
    {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }

    constexpr void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }

    // Moves both sides outward, so the width grows by twice x: (10,10,20,20) inflated by 2 becomes
    // (8,8,22,22), 14 wide.
    constexpr void InflateRect(int x, int y) { InflateRect(x, y, x, y); }
    constexpr void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the edges from crossing: deflating a width of 4 by 3 leaves -2, which
    // IsRectEmpty reports as empty.
    constexpr void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    constexpr void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    constexpr void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void OffsetRect(const POINT& pt) { OffsetRect(pt.x, pt.y); }
    // Shifts by the distance from the present corner, so width and height stay the same.
    constexpr void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }

    constexpr void NormalizeRect()
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // The common part of both rectangles; an empty result becomes (0,0,0,0) and gives false.
    constexpr bool IntersectRect(const RECT* a, const RECT* b)
    {
        // Copies are taken because this rectangle may itself be one of the operands and is
        // overwritten below.
        const CRect ra(a), rb(b);
        // The larger of the near edges and the smaller of the far ones: (0,0,10,10) with
        // (5,5,20,20) gives (5,5,10,10). Rectangles that only touch, such as (0,0,10,10) and
        // (10,0,20,10), give a width of 0 and so no common part.
        CRect result(std::max(ra.left, rb.left), std::max(ra.top, rb.top), std::min(ra.right, rb.right),
                     std::min(ra.bottom, rb.bottom));
        if (ra.IsRectEmpty() || rb.IsRectEmpty() || result.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = result;
        return true;
    }
    // The smallest rectangle holding both; empty rectangles do not count. Gives false when the result is empty.
    constexpr bool UnionRect(const RECT* a, const RECT* b)
    {
        const CRect ra(a), rb(b);
        if (ra.IsRectEmpty() && rb.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        // An empty operand must be left out instead of merged: (0,0,0,0) joined with (50,50,60,60)
        // would otherwise stretch the result to the origin.
        if (ra.IsRectEmpty())
            *this = rb;
        else if (rb.IsRectEmpty())
            *this = ra;
        else
            SetRect(std::min(ra.left, rb.left), std::min(ra.top, rb.top), std::max(ra.right, rb.right),
                    std::max(ra.bottom, rb.bottom));
        return true;
    }

    constexpr CRect& operator=(const RECT& rect)
    {
        *static_cast<RECT*>(this) = rect;
        return *this;
    }
    constexpr CRect& operator+=(const POINT& pt)
    {
        OffsetRect(pt);
        return *this;
    }
    constexpr CRect& operator-=(const POINT& pt)
    {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    // The result of IntersectRect is dropped, so a caller that needs to know whether anything was
    // left asks IsRectEmpty afterwards.
    constexpr CRect& operator&=(const RECT& rect)
    {
        const CRect self(*this);
        IntersectRect(&self, &rect);
        return *this;
    }
    constexpr CRect& operator|=(const RECT& rect)
    {
        const CRect self(*this);
        UnionRect(&self, &rect);
        return *this;
    }
    friend constexpr CRect operator+(CRect r, const POINT& pt) { return r += pt; }
    friend constexpr CRect operator-(CRect r, const POINT& pt) { return r -= pt; }
    friend constexpr CRect operator&(CRect a, const RECT& b) { return a &= b; }
    friend constexpr CRect operator|(CRect a, const RECT& b) { return a |= b; }
};
