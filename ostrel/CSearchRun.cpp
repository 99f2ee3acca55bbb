/*
 * Runs one full-text search at a time between the frame's commands and the worker thread.
 * OnStartSearch checks the input and writes the results header, then BeginSearch resets the count
 * and the status object and starts the worker. The worker leaves its hits in the status object,
 * from which OnSearchHit moves them into the tree; OnSearchFinished shows the total. Attach has to
 * come first, since it supplies the target that posts those commands.
 */
#include "CSearchRun.h"

#include "SearchResults.h"

void CSearchRun::Attach(const HelpSettings* settings, CStatusObj::Target target, StatusText statusText)
{
    m_settings = settings;
    m_status.m_target = std::move(target);
    m_statusText = std::move(statusText);
}

bool CSearchRun::OnStartSearch(const CString& searchText, bool caseSensitive, HelpTree& contents, HelpTree& results,
                               const CString& resultsTitle)
{
    const bool ignoreCase = !caseSensitive;
    if (searchText.IsEmpty() || IsRunning())
        return false;
    CTextList files;
    contents.ExportPageList(files);
    if (files.IsEmpty())
        return false;
    SetResultsTitle(results, resultsTitle, IsGerman());
    return BeginSearch(searchText, files, ignoreCase);
}

bool CSearchRun::BeginSearch(const CString& searchText, CTextList& files, bool ignoreCase)
{
    if (IsRunning())
        return false;
    m_hitCount = 0;
    if (m_statusText)
        m_statusText(SearchStartText(IsGerman(), searchText));
    m_status.m_endCommand = CStatusObj::kEndCommand;
    m_status.m_hitCommand = CStatusObj::kHitCommand;
    // Hits left over from a stopped search would otherwise turn up among the new results.
    m_status.RemoveAllHits();
    const CString folder = m_settings ? m_settings->workingFolder : CString();
    return m_thread.StartSearch(folder, searchText, ignoreCase, files, m_status);
}

int CSearchRun::OnSearchHit(HelpTree& results)
{
    CTextList moved;
    m_status.TakeHits(moved);
    moved.Rewind();
    CString line;
    int count = 0;
    while (moved.GetNextLine(line)) {
        AddResult(results, line);
        ++count;
    }
    // One call may take several hits: if two are waiting at the first 324, it returns 2 and the
    // next call 0, so the sum stays right.
    m_hitCount += count;
    return count;
}

void CSearchRun::OnSearchFinished()
{
    if (m_statusText)
        m_statusText(SearchEndText(IsGerman(), m_hitCount));
}

CString SearchStartText(bool german, const CString& searchText)
{
    return CString::Formatted(
        german ? CString("Dateien durchsuchen nach: \"%s\"") : CString("Search files for: \"%s\""), searchText);
}

CString SearchEndText(bool german, int hitCount)
{
    return CString::Formatted(
        german ? CString("Suche beendet, %d Dateien gefunden") : CString("Search completed, found %d files"), hitCount);
}
