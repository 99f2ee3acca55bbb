/*
 * Keeps a popup menu's entries in two text forms: one "ITEMS=" text with a line per item, and
 * numbered profile keys. Both readers hand each line or value to FillItem and both writers build
 * theirs with ItemValue, so the two forms share one record layout. The writers skip an item
 * without a text, so gaps in the array are not stored.
 */
#include "CUIPopupMenu.h"

#include "RecordText.h"
#include "foundation/CProfile.h"
#include "foundation/Record.h"

namespace {

CString ItemKey(int index)
{
    return CString::Formatted("Item-%02d", index);
}

} // namespace

void CUIPopupMenu::ClearItems()
{
    for (Item& item : m_Items) {
        item.strText.Empty();
        item.link.Reset();
    }
    m_bHasItems = false;
}

void CUIPopupMenu::FillItem(Item& item, const CString& line)
{
    item.strText = GetRecordString(line, "TEXT", CString());
    RemoveRecordSeparators(item.strText);
    item.link.ReadRecord(line);
    m_bHasItems = true;
}

CString CUIPopupMenu::ItemValue(const Item& item)
{
    CString link;
    item.link.WriteRecord(link);
    CString value("TEXT=");
    value += item.strText;
    value += RECORD_SEPARATOR;
    value += link;
    return value;
}

void CUIPopupMenu::SetItemsText(const CString& itemsText)
{
    ClearItems();
    // The items as GetItemsText gives them: the first item's record starts behind "ITEMS=".
    const CString prefix("ITEMS=");
    // With the prefix, reading starts at index 6; a text without it is read from index 0.
    int start = itemsText.Left(prefix.GetLength()) == prefix ? prefix.GetLength() : 0;
    for (int filled = 0; filled < MAX_ITEMS;) {
        const int end = itemsText.Find(u'\n', start);
        const CString line = end < 0 ? itemsText.Mid(start) : itemsText.Mid(start, end - start);
        if (line.IsEmpty())
            break;
        FillItem(m_Items[filled++], line);
        // The last line may lack its "\n"; it has been filled by now and ends the loop.
        if (end < 0)
            break;
        start = end + 1;
    }
}

CString CUIPopupMenu::GetItemsText() const
{
    // An item without a text would end the list for the reader, so it is left out rather than
    // dropping every item after it.
    CString text("ITEMS=");
    for (const Item& item : m_Items) {
        if (item.strText.IsEmpty())
            continue;
        text += ItemValue(item);
        text += u'\n';
    }
    return text;
}

void CUIPopupMenu::WriteItemKeys(const CString& section, CProfile& profile) const
{
    // Counts written items, not array slots: texts in slots 0 and 2 become Item-00 and Item-01.
    int number = 0;
    for (const Item& item : m_Items)
        if (!item.strText.IsEmpty())
            profile.WriteString(section, ItemKey(number++), ItemValue(item));
}

void CUIPopupMenu::ReadItemKeys(const CString& section, CProfile& profile)
{
    // Nothing is cleared here, so a menu already in use needs ClearItems first if its old entries
    // are to go.
    for (int i = 0; i < MAX_ITEMS; ++i) {
        CString value;
        profile.GetString(section, ItemKey(i), value, CString());
        if (!value.IsEmpty())
            FillItem(m_Items[i], value);
    }
}
