/*
 * Packs a row's three column values into one text and compares two rows by cutting the wanted
 * column out of each again, so a list's sort callback gets by with two texts and a number.
 */
#include "companions/dorrik/ArchiveListOrder.h"

namespace dorrik {

namespace {

constexpr int kSizeColumn = 1;
constexpr int kAscending = 10;

// The key's field of the column; empty when the key has fewer fields.
CString Field(const CString& key, int column)
{
    int start = 0;
    for (int i = 0; i < column; ++i) {
        const int bar = key.Find(u'|', start);
        if (bar < 0)
            return CString();
        start = bar + 1;
    }
    // For "a.txt|1200|docs|" and column 1, start is 6 and end is 10, which gives "1200".
    const int end = key.Find(u'|', start);
    return end < 0 ? key.Mid(start) : key.Mid(start, end - start);
}

} // namespace

CString MakeSortKey(const CString& name, DWORD size, const CString& folder)
{
    CString lowerName = name;
    lowerName.MakeLower();
    CString lowerFolder = folder;
    lowerFolder.MakeLower();
    return lowerName + "|" + CString::Formatted("%u", static_cast<unsigned>(size)) + "|" +
           (lowerFolder.IsEmpty() ? CString(" ") : lowerFolder) + "|";
}

int CompareSortKeys(const CString& first, const CString& second, int sortParameter)
{
    // 12 means path ascending, 2 means path descending.
    const bool ascending = sortParameter >= kAscending;
    const int column = sortParameter % kAscending;
    const CString a = Field(first, column);
    const CString b = Field(second, column);
    if (column == kSizeColumn) {
        const qulonglong x = a.toQString().toULongLong();
        const qulonglong y = b.toQString().toULongLong();
        return (ascending ? x < y : x > y) ? -1 : 1;
    }
    // MakeSortKey has lower-cased both texts, so this comparison needs no case folding of its own.
    const int order = a.toQString().compare(b.toQString(), Qt::CaseSensitive);
    const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return ascending ? sign : -sign;
}

} // namespace dorrik
