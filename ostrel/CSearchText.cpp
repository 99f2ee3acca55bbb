/*
 * Loads one page into a fresh analyzer and returns its match count for the text.
 */
#include "CSearchText.h"

#include "CHtmlFileAnalyzer.h"

int CSearchText::SearchFile(const CString& searchText, const CString& path, bool ignoreCase)
{
    CHtmlFileAnalyzer analyzer;
    if (analyzer.Load(path) == 0)
        return 0;
    return analyzer.CountMatches(searchText, ignoreCase);
}
