// CSize: a SIZE with the operations of the classic class library.
#pragma once

#include "WinTypes.h"

// Size arithmetic in place on the inherited cx and cy, with the binary operators working on a copy
// of the left operand. Nothing is clamped, so a subtraction can leave negative extents.
class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int cxInit, int cyInit) : SIZE{cxInit, cyInit} {}
    constexpr CSize(const SIZE& size) : SIZE(size) {}
    // Explicit, so a point turns into a size only where the code says so.
    constexpr explicit CSize(const POINT& pt) : SIZE{pt.x, pt.y} {}

    constexpr CSize& operator+=(const SIZE& size)
    {
        cx += size.cx;
        cy += size.cy;
        return *this;
    }
    constexpr CSize& operator-=(const SIZE& size)
    {
        cx -= size.cx;
        cy -= size.cy;
        return *this;
    }
    friend constexpr CSize operator+(CSize a, const SIZE& b) { return a += b; }
    friend constexpr CSize operator-(CSize a, const SIZE& b) { return a -= b; }
};
