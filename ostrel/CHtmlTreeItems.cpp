/*
 * Keeps tree items and their pages as text records in the order they were added, and searches them
 * from either side. Add writes a record, GetItem takes it apart again, and the other methods scan
 * the list through GetItem. A handle is stored as a plain number, so a record is useful only as
 * long as its tree item exists.
 */
#include "CHtmlTreeItems.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CHtmlTreeItems, CObject)

namespace {

HTREEITEM HandleOfNumber(const CString& number)
{
    bool ok = false;
    const qulonglong value = number.toQString().toULongLong(&ok);
    return ok ? reinterpret_cast<HTREEITEM>(static_cast<std::uintptr_t>(value)) : nullptr;
}

CString Trimmed(CString text)
{
    text.Trim();
    return text;
}

} // namespace

int CHtmlTreeItems::Add(HTREEITEM item, const CString& page)
{
    const auto number = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(item));
    // A handle of value 16 with the page "a.htm" is stored as "16;a.htm".
    m_records.Add(CString::Formatted(u"%llu;", number) + page);
    return m_records.GetSize() - 1;
}

bool CHtmlTreeItems::GetItem(int index, HTREEITEM& item, CString& page) const
{
    item = nullptr;
    page.Empty();
    if (index < 0 || index >= m_records.GetSize())
        return false;
    const CString record = m_records.GetAt(index);
    // The first semicolon ends the number, so a page may contain semicolons itself. Below 1 there
    // is either no separator or no number.
    const int separator = record.Find(u';');
    if (separator < 1)
        return false;
    item = HandleOfNumber(record.Left(separator));
    page = record.Mid(separator + 1);
    return true;
}

int CHtmlTreeItems::FindIndex(HTREEITEM item) const
{
    // GetItem gives a null handle for an unreadable number, so a null item could otherwise match
    // such a record.
    if (!item)
        return -1;
    HTREEITEM handle = nullptr;
    CString page;
    for (int i = 0; i < m_records.GetSize(); ++i)
        if (GetItem(i, handle, page) && handle == item)
            return i;
    return -1;
}

HTREEITEM CHtmlTreeItems::FindItemByPage(const CString& page) const
{
    const CString wanted = Trimmed(page);
    HTREEITEM handle = nullptr;
    CString recordPage;
    for (int i = 0; i < m_records.GetSize(); ++i)
        if (GetItem(i, handle, recordPage) && Trimmed(recordPage) == wanted)
            return handle;
    return nullptr;
}

bool CHtmlTreeItems::GetPageByNumber(int number, CString& page) const
{
    page.Empty();
    int count = 0;
    HTREEITEM handle = nullptr;
    CString recordPage;
    for (int i = 0; i < m_records.GetSize(); ++i) {
        GetItem(i, handle, recordPage);
        if (IsRealPage(recordPage))
            ++count;
        // Numbers count from 1: with real pages in records 0 and 2, number 2 is reached at record
        // 2.
        if (count == number) {
            page = Trimmed(recordPage);
            return true;
        }
    }
    return false;
}

HTREEITEM CHtmlTreeItems::GetNextPageItem(HTREEITEM item) const
{
    const int index = FindIndex(item);
    if (index < 0)
        return nullptr;
    HTREEITEM handle = nullptr;
    CString page;
    for (int i = index + 1; i < m_records.GetSize(); ++i)
        if (GetItem(i, handle, page) && IsRealPage(page))
            return handle;
    return nullptr;
}

HTREEITEM CHtmlTreeItems::GetPreviousPageItem(HTREEITEM item) const
{
    HTREEITEM handle = nullptr;
    CString page;
    const int index = FindIndex(item);
    // The first two records and an unknown item all lead to the first record, whether or not it
    // has a real page. An empty list gives null.
    if (index < 2) {
        GetItem(0, handle, page);
        return handle;
    }
    for (int i = index - 1; i >= 0; --i)
        if (GetItem(i, handle, page) && IsRealPage(page))
            return handle;
    return nullptr;
}

bool CHtmlTreeItems::ContainsPage(const CString& page) const
{
    HTREEITEM handle = nullptr;
    CString recordPage;
    for (int i = 0; i < m_records.GetSize(); ++i)
        if (GetItem(i, handle, recordPage) && recordPage == page)
            return true;
    return false;
}
