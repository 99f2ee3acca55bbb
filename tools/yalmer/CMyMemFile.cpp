/*
 * Frees the old buffer first, so the count never outlives its bytes.
 */
#include "tools/yalmer/CMyMemFile.h"

void CMyMemFile::SetData(const BYTE* bytes, DWORD count)
{
    m_buffer.Free();
    m_nCount = 0;
    if (!bytes)
        return;
    if (m_buffer.AllocateCopy(false, bytes, count))
        m_nCount = count;
}
