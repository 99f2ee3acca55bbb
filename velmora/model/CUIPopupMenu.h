// CUIPopupMenu: the entries (a text and a link each) of the menu that a POPUPMENU button opens. It has
// no id and no rectangle; its button owns it.
#pragma once

#include "CLink.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CProfile;

class CUIPopupMenu : public CObject {
public:
    static constexpr int MAX_ITEMS = 30;

    struct Item {
        CString strText;
        CLink link;
    };

    CUIPopupMenu() = default;

    // Every item empty, its link reset; no items.
    void ClearItems();
    // Fills the items from an items text, one "\n"-ended line per item, up to the first empty line or
    // 30 items: the item text is the line's first TEXT= value, the link the line read as a link record.
    void SetItemsText(const CString& itemsText);
    // "ITEMS=" and, for every item that has a text, "TEXT=" + text + separator + link record + "\n".
    CString GetItemsText() const;

    // One key "Item-%02d" per item that has a text, numbered from 00 without gaps; the value is
    // "TEXT=" + text + separator + link record.
    void WriteItemKeys(const CString& section, CProfile& profile) const;
    // Reads Item-00 to Item-29 into the items of the same number; a missing key leaves its item empty.
    void ReadItemKeys(const CString& section, CProfile& profile);

    bool HasItems() const { return m_bHasItems; }
    const Item& GetItem(int index) const { return m_Items[index]; }

private:
    void FillItem(Item& item, const CString& line);
    static CString ItemValue(const Item& item);

    bool m_bHasItems = false;
    Item m_Items[MAX_ITEMS];
};
