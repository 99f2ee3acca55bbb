// CMemDC: flicker-free painting. GetDC gives a memory context over a bitmap of the window's client
// area, with the target's viewport origin; the destructor copies the bitmap onto the target context.
#pragma once

#include "CBitmap.h"
#include "CDC.h"

class CWnd;

class CMemDC {
public:
    CMemDC(CDC& dc, CWnd* wnd);
    CMemDC(CDC& dc, const CRect& rect);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    CDC& GetDC() { return m_usingMemDC ? m_memDC : m_target; }
    bool IsMemDC() const { return m_usingMemDC; }

private:
    void Begin(const CRect& deviceRect);

    CDC& m_target;
    CDC m_memDC;
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CRect m_rect; // device coordinates of the target
    bool m_usingMemDC = false;
};
