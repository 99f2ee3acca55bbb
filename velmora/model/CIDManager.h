// CIDManager: the id tables of a page's objects. A slot holds the id it gave out, -1 when free; a freed
// id is given out again (the first free slot wins).
#pragma once

#include "platform/core/CObject.h"

constexpr int UIOBJ_ID_BUTTON_BASE = 5000;  // buttons 5000 to 5099
constexpr int UIOBJ_ID_OBJECT_BASE = 5100;  // static texts, images, group boxes, tooltip and text areas
constexpr int UIOBJ_ID_LISTBOX_BASE = 4910; // list boxes 4910 to 4919

class CIDManager : public CObject {
public:
    static constexpr int BUTTON_SLOTS = 100;
    static constexpr int OBJECT_SLOTS = 100;
    static constexpr int LISTBOX_SLOTS = 10;

    CIDManager() { Reset(); }

    // Every slot free.
    void Reset();
    // The id of the first free slot, which now holds it; -1 when the table is full.
    int GetButtonId() { return Take(m_nButtonIds, BUTTON_SLOTS, UIOBJ_ID_BUTTON_BASE); }
    int GetObjectId() { return Take(m_nObjectIds, OBJECT_SLOTS, UIOBJ_ID_OBJECT_BASE); }
    int GetListboxId() { return Take(m_nListboxIds, LISTBOX_SLOTS, UIOBJ_ID_LISTBOX_BASE); }
    // Every slot holding the id becomes free.
    void ReleaseButtonId(int id) { Release(m_nButtonIds, BUTTON_SLOTS, id); }
    void ReleaseObjectId(int id) { Release(m_nObjectIds, OBJECT_SLOTS, id); }
    void ReleaseListboxId(int id) { Release(m_nListboxIds, LISTBOX_SLOTS, id); }

private:
    static int Take(int* table, int slots, int base);
    static void Release(int* table, int slots, int id);

    int m_nButtonIds[BUTTON_SLOTS];
    int m_nObjectIds[OBJECT_SLOTS];
    int m_nListboxIds[LISTBOX_SLOTS];
};
