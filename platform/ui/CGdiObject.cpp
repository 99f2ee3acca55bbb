/*
 * Takes back an object's created mark, answering FALSE when it had none.
 */
#include "CGdiObject.h"

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    m_hObject = nullptr;
    return TRUE;
}
