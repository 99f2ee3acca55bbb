/*
 * Answers page questions about the wrapped tree through its item info and page records, so callers
 * never handle tree items.
 */
#include "TopicTreeAccess.h"

CString TopicTreeAccess::GetSelectedItemPage()
{
    CString text;
    CString page;
    bool folder = false;
    // Without a selection the item is null, and GetItemInfo then leaves the page empty.
    m_tree.GetItemInfo(m_tree.GetSelectedItem(), text, page, folder);
    return page;
}

bool TopicTreeAccess::SelectItemByPage(const CString& page)
{
    HTREEITEM item = m_tree.GetRecords().FindItemByPage(page);
    if (!item)
        return false;
    m_tree.SelectItem(item);
    return true;
}
