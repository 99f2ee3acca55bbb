/*
 * Hands out ids by linear search, a slot's index plus the table's base being its id.
 */
#include "CIDManager.h"

void CIDManager::Reset()
{
    for (int& id : m_nButtonIds)
        id = -1;
    for (int& id : m_nObjectIds)
        id = -1;
    for (int& id : m_nListboxIds)
        id = -1;
}

int CIDManager::Take(int* table, int slots, int base)
{
    for (int i = 0; i < slots; ++i) {
        if (table[i] == -1) {
            table[i] = base + i;
            return table[i];
        }
    }
    return -1;
}

void CIDManager::Release(int* table, int slots, int id)
{
    // Releasing -1, which Take returns for a full table, changes nothing.
    for (int i = 0; i < slots; ++i)
        if (table[i] == id)
            table[i] = -1;
}
