/*
 * Sets a brush up once, as a solid colour or as hollow; a second creation fails while the object
 * exists.
 */
#include "CBrush.h"

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_hObject)
        return FALSE;
    m_hollow = false;
    // Only the three colour bytes are kept; the top byte is dropped.
    m_color = color & 0xFFFFFF;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateStockObject(int index)
{
    static const COLORREF colors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                      RGB(0, 0, 0)};
    if (m_hObject || index < WHITE_BRUSH || index > NULL_BRUSH)
        return FALSE;
    if (index == NULL_BRUSH) {
        m_hollow = true;
        MarkCreated();
        return TRUE;
    }
    // The stock number indexes the table directly, so the table must keep the order of the
    // constants.
    return CreateSolidBrush(colors[index]);
}
