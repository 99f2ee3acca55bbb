// CHtmlFileAnalyzer: the text of an HTML page's body for the full-text search.
//
// Only text between tags inside <BODY ...> ... </BODY> is searched: tags, attributes and the head
// (title included) never are. A page without text before its body tag or without a closing body
// tag has no searchable body.
#pragma once

#include "CTextList.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CHtmlFileAnalyzer : public CObject {
    DECLARE_DYNAMIC(CHtmlFileAnalyzer)

public:
    // Reads the page (every line followed by "\r\n"); 1 when it was read and holds text, 0 when it
    // does not exist, cannot be read or is empty.
    int Load(const CString& path);

    // head = the text before the body tag, body = "<BODY" up to and including "</BODY>", tail = the
    // rest; the tags match in any letter case. True only when all three are not empty.
    static bool SplitBody(const CString& text, CString& head, CString& body, CString& tail);
    // The text cut into tags (from "<" up to and including the next ">") and the texts between them,
    // in order; an unclosed "<" and all that follows it form the last piece.
    static void SplitTags(const CString& text, CTextList& list);
    // The number of text pieces of the body (trimmed, not empty) that contain the search text: a
    // piece counts once however often it holds the text. A piece is compared as a reader sees it,
    // its character references decoded (DecodeHtmlEntities), so "&amp;" matches "&", never "amp".
    int CountMatches(const CString& searchText, bool ignoreCase) const;

    const CString& GetPageText() const { return m_pageText; }
    const CString& GetPagePath() const { return m_pagePath; }
    const CString& GetPageFolder() const { return m_pageFolder; }

    // Replaces the numeric references ("&#228;", "&#xE4;") and the common named ones ("&amp;",
    // "&nbsp;", "&auml;", ...) by their characters; an unknown or unterminated one stays as it is.
    static void DecodeHtmlEntities(CString& text);

private:
    int m_loaded = 0;
    CString m_pageText;
    CString m_pagePath;
    CString m_pageFolder;
};
