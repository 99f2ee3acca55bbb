/*
 * Checks and stores a pen's values.
 */
#include "CPen.h"

BOOL CPen::CreatePen(int penStyle, int width, COLORREF color)
{
    if (m_hObject || penStyle < PS_SOLID || penStyle > PS_INSIDEFRAME)
        return FALSE;
    m_style = penStyle;
    // A negative width counts as 0.
    m_width = width < 0 ? 0 : width;
    // Keeps the low 24 bits.
    m_color = color & 0xFFFFFF;
    MarkCreated();
    return TRUE;
}
