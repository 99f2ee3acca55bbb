/*
 * Loads an HTML page and counts the pieces of its body text that contain a search text.
 * CountMatches works on the page text kept by Load: SplitBody cuts out the body, SplitTags divides
 * it into tags and texts, and the texts are decoded before they are compared. Before a first
 * successful Load the page text is empty and the count is 0.
 */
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

struct NamedEntity {
    const char* name;
    char16_t character;
};

// Names are compared with their letter case, because "auml" and "Auml" stand for different
// characters.
constexpr NamedEntity kNamedEntities[] = {
    {"amp", u'&'},        {"lt", u'<'},        {"gt", u'>'},         {"quot", u'"'},       {"apos", u'\''},
    {"nbsp", u'\u00A0'},  {"auml", u'\u00E4'}, {"ouml", u'\u00F6'},  {"uuml", u'\u00FC'},  {"Auml", u'\u00C4'},
    {"Ouml", u'\u00D6'},  {"Uuml", u'\u00DC'}, {"szlig", u'\u00DF'}, {"copy", u'\u00A9'},  {"reg", u'\u00AE'},
    {"euro", u'\u20AC'},  {"shy", u'\u00AD'},  {"ndash", u'\u2013'}, {"mdash", u'\u2014'}, {"laquo", u'\u00AB'},
    {"raquo", u'\u00BB'},
};

// The character of a reference's name (the text between "&" and ";"), 0 when it is none.
char16_t EntityCharacter(const CString& name)
{
    // Both "#228" and "#xE4" give 228: the hexadecimal digits are added up as 14 * 16 + 4.
    if (name.GetLength() >= 2 && name[0] == u'#') {
        const bool hex = name[1] == u'x' || name[1] == u'X';
        const int first = hex ? 2 : 1;
        // "#x" without a digit after it is no reference.
        if (first >= name.GetLength())
            return 0;
        unsigned value = 0;
        for (int i = first; i < name.GetLength(); ++i) {
            const WCHAR ch = name[i];
            int digit = -1;
            if (ch >= u'0' && ch <= u'9')
                digit = ch - u'0';
            else if (hex && ch >= u'a' && ch <= u'f')
                digit = ch - u'a' + 10;
            else if (hex && ch >= u'A' && ch <= u'F')
                digit = ch - u'A' + 10;
            if (digit < 0)
                return 0;
            value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        }
        // One UTF-16 unit, no surrogate: the name is at most 9 characters, so value cannot overflow.
        return value > 0 && value < 0xD800 ? static_cast<char16_t>(value) : char16_t(0);
    }
    for (const NamedEntity& entity : kNamedEntities)
        if (name == CString(entity.name))
            return entity.character;
    return 0;
}

} // namespace

void CHtmlFileAnalyzer::DecodeHtmlEntities(CString& text)
{
    if (text.Find(u'&') < 0)
        return;
    CString decoded;
    int at = 0;
    const int length = text.GetLength();
    while (at < length) {
        const int amp = text.Find(u'&', at);
        if (amp < 0) {
            decoded += text.Mid(at);
            break;
        }
        decoded += text.Mid(at, amp - at);
        // The semicolon must follow 2 to 10 places after the ampersand, which allows names of 1 to
        // 9 characters; for "&amp;" the distance is 4. A missing semicolon gives -1 and fails the
        // same test.
        const int semicolon = text.Find(u';', amp);
        const char16_t character =
            semicolon > amp + 1 && semicolon - amp <= 10 ? EntityCharacter(text.Mid(amp + 1, semicolon - amp - 1)) : 0;
        if (character) {
            decoded += static_cast<WCHAR>(character);
            // Reading goes on behind the reference, so a decoded character is not decoded again:
            // "&amp;lt;" becomes "&lt;", not "<".
            at = semicolon + 1;
        } else {
            decoded += u'&';
            // Only the ampersand is passed, so a reference right behind it is still found: "&&lt;"
            // becomes "&<".
            at = amp + 1;
        }
    }
    text = decoded;
}

int CHtmlFileAnalyzer::Load(const CString& path)
{
    m_loaded = 0;
    CString file(path);
    // A path may come in quotation marks, which would make the existence test fail.
    RemoveQuotes(file);
    if (!FileExists(file))
        return 0;
    m_pageText.Empty();
    m_loaded = ReadUnicodeTextFile(file, m_pageText) > 0 ? 1 : 0;
    // Path and folder are set even when the file gave no text.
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
    // The tag's ">" is left out of the search so that a body tag with attributes is found too.
    const int bodyStart = upper.Find(CString("<BODY"));
    if (bodyStart > 0) {
        head = text.Left(bodyStart);
        const CString closing("</BODY>");
        // Searching from the body tag ignores a closing tag in front of it. In "x<body>a</BODY>y"
        // the positions are 1 and 8, the end is 15 and the tail is "y".
        const int bodyEnd = upper.Find(closing, bodyStart);
        if (bodyEnd >= 0) {
            const int end = bodyEnd + closing.GetLength();
            body = text.Mid(bodyStart, end - bodyStart);
            tail = text.Mid(end);
        }
    }
    return !head.IsEmpty() && !body.IsEmpty() && !tail.IsEmpty();
}

// "a<b>c" gives the three pieces "a", "<b>" and "c"; no empty piece is added between adjoining
// tags.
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
        // Moved to the "<" before looking for its end, so that an unclosed tag is kept whole by
        // the last step.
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
    CString search(searchText);
    if (ignoreCase)
        search.MakeLower();
    CString head, body, tail;
    if (!SplitBody(m_pageText, head, body, tail))
        return 0;
    CTextList pieces;
    SplitTags(body, pieces);
    int count = 0;
    CString piece;
    pieces.Rewind();
    while (pieces.GetNextLine(piece)) {
        piece.Trim();
        // Tested before decoding, so a text that begins with "&lt;" is not mistaken for a tag. An
        // unclosed tag at the end is skipped as well.
        if (piece.IsEmpty() || piece[0] == u'<')
            continue;
        // Lower-cased after decoding, so "&Auml;" matches "ä" when case is ignored.
        DecodeHtmlEntities(piece);
        if (ignoreCase)
            piece.MakeLower();
        if (piece.Find(search) >= 0)
            ++count;
    }
    return count;
}
