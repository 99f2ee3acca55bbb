// CClientDC: a device context of a window's client area. Inside the window's paint handler it paints
// the window; elsewhere the toolkit paints windows only from their paint events, so it serves to
// measure text and its drawing is discarded (draw in OnPaint after InvalidateRect instead).
#pragma once

#include "CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    CWnd* m_pWnd = nullptr;
};
