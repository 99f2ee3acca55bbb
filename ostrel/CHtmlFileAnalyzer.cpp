#include "CHtmlFileAnalyzer.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"

IMPLEMENT_DYNAMIC(CHtmlFileAnalyzer, CObject)

namespace {

// Upper-cases code unit by code unit, so that positions found in the copy hold in the original
// ("ß" stays one character).
CString UpperSameLength(const CString& text)
{
    QString upper = text.toQString();
    for (QChar& ch : upper)
        ch = ch.toUpper();
    return CString(upper);
}

} // namespace

int CHtmlFileAnalyzer::Load(const CString& path)
{
    m_loaded = 0;
    CString file(path);
    RemoveQuotes(file);
    if (!FileExists(file))
        return 0;
    m_pageText.Empty();
    m_loaded = ReadUnicodeTextFile(file, m_pageText) > 0 ? 1 : 0;
    m_pagePath = file;
    m_pageFolder.Empty();
    GetFolderPart(file, m_pageFolder);
    return m_loaded;
}

bool CHtmlFileAnalyzer::SplitBody(const CString& text, CString& head, CString& body, CString& tail)
{
    head.Empty();
    body.Empty();
    tail.Empty();
    const CString upper = UpperSameLength(text);
    const int bodyStart = upper.Find(CString("<BODY"));
    if (bodyStart > 0) {
        head = text.Left(bodyStart);
        const CString closing("</BODY>");
        const int bodyEnd = upper.Find(closing, bodyStart);
        if (bodyEnd >= 0) {
            const int end = bodyEnd + closing.GetLength();
            body = text.Mid(bodyStart, end - bodyStart);
            tail = text.Mid(end);
        }
    }
    return !head.IsEmpty() && !body.IsEmpty() && !tail.IsEmpty();
}

void CHtmlFileAnalyzer::SplitTags(const CString& text, CTextList& list)
{
    list.RemoveAll();
    int at = 0;
    const int length = text.GetLength();
    while (at < length) {
        const int open = text.Find(u'<', at);
        if (open < 0)
            break;
        if (open > at)
            list.AddLine(text.Mid(at, open - at));
        at = open;
        const int close = text.Find(u'>', open);
        if (close < 0)
            break;
        list.AddLine(text.Mid(open, close + 1 - open));
        at = close + 1;
    }
    if (at < length)
        list.AddLine(text.Mid(at));
}

int CHtmlFileAnalyzer::CountMatches(const CString& searchText, bool ignoreCase) const
{
    CString page(m_pageText);
    CString search(searchText);
    if (ignoreCase) {
        page.MakeLower();
        search.MakeLower();
    }
    CString head, body, tail;
    if (!SplitBody(page, head, body, tail))
        return 0;
    CTextList pieces;
    SplitTags(body, pieces);
    int count = 0;
    CString piece;
    pieces.Rewind();
    while (pieces.GetNextLine(piece)) {
        piece.Trim();
        if (piece.IsEmpty() || piece[0] == u'<')
            continue;
        if (piece.Find(search) >= 0)
            ++count;
    }
    return count;
}
