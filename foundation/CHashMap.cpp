/*
 * Keeps heap-allocated pairs in an array of plain pointers, so a lookup is a linear scan and the
 * pairs must be deleted by RemoveAll, which the destructor calls.
 */
#include "foundation/CHashMap.h"

CHashMap::~CHashMap()
{
    RemoveAll();
}

void CHashMap::Add(const CString& key, const CString& value)
{
    m_array.Add(new CHashPair(key, value));
}

CHashPair* CHashMap::FindPair(const CString& key) const
{
    for (CObject* item : m_array) {
        auto* pair = static_cast<CHashPair*>(item);
        if (pair->GetKey() == key)
            return pair;
    }
    return nullptr;
}

bool CHashMap::Lookup(const CString& key, CString& value) const
{
    const CHashPair* pair = FindPair(key);
    if (!pair)
        return false;
    // Written only on a hit, so a caller's default value survives a miss.
    value = pair->GetValue();
    return true;
}

void CHashMap::RemoveAll()
{
    for (CObject* item : m_array)
        delete item;
    m_array.RemoveAll();
}
