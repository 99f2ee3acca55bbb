// CPaintDC: the device context of a window's paint handler (OnPaint). It paints the area that was
// invalidated; m_ps.rcPaint holds its bounding rectangle and m_ps.fErase whether the background was
// erased. Made outside a paint handler it validates nothing and draws into nothing.
#pragma once

#include "CDC.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    CWnd* m_pWnd = nullptr;
};
