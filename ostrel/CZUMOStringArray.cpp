/*
 * Empties the array together with its read index, and answers reads outside it with an empty text.
 */
#include "CZUMOStringArray.h"

IMPLEMENT_DYNAMIC(CZUMOStringArray, CObject)

void CZUMOStringArray::RemoveAll()
{
    m_texts.clear();
    m_readIndex = 0;
}

CString CZUMOStringArray::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return CString();
    return m_texts[static_cast<std::size_t>(index)];
}
