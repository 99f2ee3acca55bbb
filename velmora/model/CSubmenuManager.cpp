/*
 * Keeps the pages of a menu's submenus in a fixed array of slots, where an empty name marks a slot
 * as free. SetNameList fills in names only; GetPage makes a slot's page on first use, and DropPage
 * deletes it again without giving up the name. Lookups by name go through FindIndex, and a page
 * pointer handed out stays owned by its slot.
 */
#include "CSubmenuManager.h"

#include "CMenuPage.h"
#include "CProject.h"

#include "foundation/StringHelpers.h"

CSubMenu::CSubMenu() = default;

// Defined here because unique_ptr needs the complete CMenuPage to delete it, and the header only
// declares that class.
CSubMenu::~CSubMenu()
{
    Clear();
}

void CSubMenu::Clear()
{
    m_strName.Empty();
    m_pPage.reset();
}

void CSubmenuManager::RemoveAll()
{
    for (CSubMenu& slot : m_Slots)
        slot.Clear();
}

void CSubmenuManager::SetNameList(const CString& list)
{
    RemoveAll();
    const int maximum = m_nMaximum < SLOTS ? m_nMaximum : SLOTS;
    CString rest = list;
    CString name;
    // The index advances only for an accepted name: if the second of three is rejected, the third
    // lands in slot 1.
    for (int i = 0; i < maximum;) {
        SplitAtSeparator(name, rest, "|");
        if (name.IsEmpty())
            break;
        // A name that would lead out of the page folder names no page of this menu.
        if (CProject::IsSafeFileName(name))
            m_Slots[i++].m_strName = name;
    }
}

int CSubmenuManager::GetCount() const
{
    int count = 0;
    for (const CSubMenu& slot : m_Slots)
        if (!slot.m_strName.IsEmpty())
            ++count;
    return count;
}

int CSubmenuManager::GetNameList(CString& list) const
{
    list.Empty();
    int count = 0;
    for (const CSubMenu& slot : m_Slots) {
        if (slot.m_strName.IsEmpty())
            continue;
        list += slot.m_strName + "|";
        ++count;
    }
    return count;
}

int CSubmenuManager::FindFreeSlot()
{
    for (int i = 0; i < SLOTS; ++i) {
        if (m_Slots[i].m_strName.IsEmpty()) {
            // A page left behind in a nameless slot would otherwise pass to the next name.
            m_Slots[i].Clear();
            return i;
        }
    }
    return -1;
}

int CSubmenuManager::FindIndex(const CString& name) const
{
    // An empty name would match the first free slot.
    if (name.IsEmpty())
        return -1;
    for (int i = 0; i < SLOTS; ++i)
        if (m_Slots[i].m_strName.CompareNoCase(name) == 0)
            return i;
    return -1;
}

void CSubmenuManager::Remove(const CString& name)
{
    const int index = FindIndex(name);
    if (index >= 0)
        m_Slots[index].Clear();
}

CMenuPage* CSubmenuManager::GetPage(const CString& name)
{
    if (!CProject::IsSafeFileName(name))
        return nullptr;
    int index = FindIndex(name);
    if (index < 0) {
        index = FindFreeSlot();
        if (index < 0)
            return nullptr;
        m_Slots[index].m_strName = name;
    }
    CSubMenu& slot = m_Slots[index];
    if (!slot.m_pPage)
        slot.m_pPage = std::make_unique<CMenuPage>();
    return slot.m_pPage.get();
}

CMenuPage* CSubmenuManager::FindPage(const CString& name) const
{
    const int index = FindIndex(name);
    return index < 0 ? nullptr : m_Slots[index].m_pPage.get();
}

void CSubmenuManager::DropPage(const CString& name)
{
    const int index = FindIndex(name);
    if (index >= 0)
        m_Slots[index].m_pPage.reset();
}
