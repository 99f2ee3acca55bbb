/*
 * Fills the results tree with its header and hits.
 */
#include "SearchResults.h"

#include "CTextList.h"

void SetResultsTitle(HelpTree& results, const CString& title, bool german)
{
    CTextList header;
    header.AddLine(title + (german ? CString(" - Suchergebnisse\\*") : CString(" - Search results\\*")));
    results.LoadFromList(header);
}

void AddResult(HelpTree& results, const CString& line)
{
    const int mark = line.ReverseFind(u'?');
    // Rejects -1 (no "?") and 0 (no title); "A?b?c.htm" gives "A?b" with the target "c.htm".
    if (mark <= 0)
        return;
    results.AddFavorite(line.Left(mark), line.Mid(mark + 1));
}
