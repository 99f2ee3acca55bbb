// CHtmlTreeItems: the records that tie a tree's items to their pages.
//
// A record is the text "<handle>;<page>": the item's handle as an unsigned decimal number and the
// page the viewer shows for the item (a file relative to the working folder or a web address). A page
// beginning with "*" is no page: a folder without a page of its own carries "*" + its text. Records
// are appended in insertion order (record 0 belongs to the root) and only ever removed all at once, so
// a record's index never changes while the tree lives. Lookups are linear in the number of records.
#pragma once

#include "CZUMOStringArray.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/ui/CTreeCtrl.h"

class CHtmlTreeItems : public CObject {
    DECLARE_DYNAMIC(CHtmlTreeItems)

public:
    // The index of the new record.
    int Add(HTREEITEM item, const CString& page);
    void RemoveAll() { m_records.RemoveAll(); }
    int GetCount() const { return m_records.GetSize(); }

    // False, a null handle and an empty page for an index outside the array or a record whose ";"
    // does not stand after at least one character.
    bool GetItem(int index, HTREEITEM& item, CString& page) const;
    // The record index of the item; -1 when it has none.
    int FindIndex(HTREEITEM item) const;
    // The first record whose page, trimmed, equals the trimmed page exactly; null when none does.
    HTREEITEM FindItemByPage(const CString& page) const;
    // The trimmed page of the n-th record whose page does not begin with "*" (n = 1: the first real
    // page). n = 0 matches the root only when the root has no page of its own.
    bool GetPageByNumber(int number, CString& page) const;
    // The first later record with a real page; null when there is none or the item has no record.
    HTREEITEM GetNextPageItem(HTREEITEM item) const;
    // The nearest earlier record with a real page when the item's record is at index 2 or higher
    // (null when none); the root's handle for the records 0 and 1 and for an item without a record.
    HTREEITEM GetPreviousPageItem(HTREEITEM item) const;
    // Whether a record's page equals the page exactly (not trimmed).
    bool ContainsPage(const CString& page) const;

    // Whether a page is a real page: not beginning with "*".
    static bool IsRealPage(const CString& page) { return page.IsEmpty() || page[0] != u'*'; }

private:
    CZUMOStringArray m_records;
};
