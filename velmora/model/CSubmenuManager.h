// CSubmenuManager: the submenu table of a menu document, 1000 slots of a page name (empty: free) and
// the page, made when it is first needed. Names are compared without regard to case.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

#include <memory>

class CMenuPage;

class CSubMenu {
public:
    CSubMenu();
    virtual ~CSubMenu();
    CSubMenu(const CSubMenu&) = delete;
    CSubMenu& operator=(const CSubMenu&) = delete;

    // Name emptied, page deleted.
    void Clear();

    CString m_strName;
    std::unique_ptr<CMenuPage> m_pPage;
};

class CSubmenuManager : public CObject {
public:
    static constexpr int SLOTS = 1000;

    CSubmenuManager() = default;

    void RemoveAll();
    // The names of a "|"-ended list into slots 0, 1, ... up to the first empty name or the maximum;
    // names that are no single file name are left out.
    void SetNameList(const CString& list);
    int GetCount() const;
    // The names of the named slots, each followed by "|"; their number.
    int GetNameList(CString& list) const;
    // The first free slot, cleared; -1 when none is free.
    int FindFreeSlot();
    int FindIndex(const CString& name) const;
    void Remove(const CString& name);
    // The page of the slot with the name, else of the first free slot (which takes the name); made
    // when the slot has none yet. None when the name is missing and no slot is free, and for a name
    // that is no single file name.
    CMenuPage* GetPage(const CString& name);

    // The page of a named slot, none when the slot has no page yet.
    CMenuPage* FindPage(const CString& name) const;
    // Deletes the page of the slot, keeping its name.
    void DropPage(const CString& name);
    CSubMenu& GetSlot(int index) { return m_Slots[index]; }
    const CSubMenu& GetSlot(int index) const { return m_Slots[index]; }

    // The document's highest number of submenu pages.
    int m_nMaximum = SLOTS;

private:
    CSubMenu m_Slots[SLOTS];
};
