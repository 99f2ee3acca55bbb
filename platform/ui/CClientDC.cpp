/*
 * Borrows a paint surface from the window for the lifetime of the context.
 */
#include "CClientDC.h"

#include "CWnd.h"

#include <QWidget>

CClientDC::CClientDC(CWnd* wnd) : m_pWnd(wnd)
{
    if (!wnd)
        return;
    QWidget* surface = wnd->AcquirePaintSurface(nullptr, nullptr);
    if (!surface) {
        // Nothing was acquired, so the destructor must not release anything.
        m_pWnd = nullptr;
        return;
    }
    AttachDevice(surface);
}

CClientDC::~CClientDC()
{
    // The context lets go of the surface before the window takes it back.
    DetachDevice();
    if (m_pWnd)
        m_pWnd->ReleasePaintSurface();
}
