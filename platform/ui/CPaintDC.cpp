/*
 * Borrows a window's paint surface for the life of the object.
 */
#include "CPaintDC.h"

#include "CWnd.h"

#include <QWidget>

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd)
{
    if (!wnd)
        return;
    QWidget* surface = wnd->AcquirePaintSurface(&m_ps.rcPaint, &m_ps.fErase);
    if (!surface) {
        // Cleared so that the destructor does not release a surface it never got.
        m_pWnd = nullptr;
        return;
    }
    AttachDevice(surface);
    SetPaintBounds(m_ps.rcPaint);
}

CPaintDC::~CPaintDC()
{
    DetachDevice();
    if (m_pWnd)
        m_pWnd->ReleasePaintSurface();
}
