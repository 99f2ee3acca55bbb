// CPoint: a POINT with the operations of the classic class library.
#pragma once

#include "WinTypes.h"

// Point arithmetic in place on the inherited x and y, adding no data of its own. The compound
// operators go through Offset, and the binary ones work on a copy of the left operand. Sums are
// plain int additions, so coordinates must stay within int range.
class CSize;

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) : POINT{initX, initY} {}
    constexpr CPoint(const POINT& pt) : POINT(pt) {}
    // Explicit so that a size does not silently become a point; Offset and the operators have
    // separate overloads for the two.
    constexpr explicit CPoint(const SIZE& size) : POINT{size.cx, size.cy} {}

    constexpr void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    constexpr void Offset(const POINT& pt) { Offset(pt.x, pt.y); }
    constexpr void Offset(const SIZE& size) { Offset(size.cx, size.cy); }

    constexpr CPoint& operator+=(const POINT& pt)
    {
        Offset(pt);
        return *this;
    }
    // Offset has no inverse, so the negated coordinates are added: (5, 5) minus (2, 3) adds (-2,
    // -3) and gives (3, 2).
    constexpr CPoint& operator-=(const POINT& pt)
    {
        Offset(-pt.x, -pt.y);
        return *this;
    }
    constexpr CPoint& operator+=(const SIZE& size)
    {
        Offset(size);
        return *this;
    }
    constexpr CPoint& operator-=(const SIZE& size)
    {
        Offset(-size.cx, -size.cy);
        return *this;
    }
    friend constexpr CPoint operator+(CPoint a, const POINT& b) { return a += b; }
    friend constexpr CPoint operator-(CPoint a, const POINT& b) { return a -= b; }
    friend constexpr CPoint operator+(CPoint a, const SIZE& b) { return a += b; }
    friend constexpr CPoint operator-(CPoint a, const SIZE& b) { return a -= b; }
};
