/*
 * Keeps text lines in a linked list with a single read cursor, which all the reading methods
 * share. Rewind only sets a flag, and the next GetNextLine moves the cursor. A loop over
 * GetNextLine must therefore not call another reading method on the same list, as that would move
 * its place.
 */
#include "CTextList.h"

#include "TextListFiles.h"

#include "platform/core/MessageBox.h"

#include <new>

IMPLEMENT_DYNAMIC(CTextList, CObject)

CTextList::CTextList() : m_cursor(m_lines.cend()) {}

void CTextList::AddLine(const CString& line)
{
    if (static_cast<long long>(m_lines.size()) >= MAX_LINES) {
        AfxMessageBox(CString::Formatted("Max line count reached %d", INT_MAX), MB_ICONEXCLAMATION);
        return;
    }
    try {
        m_lines.push_back(line);
    } catch (const std::bad_alloc&) {
        AfxMessageBox("Out of memory", MB_ICONEXCLAMATION);
    }
}

void CTextList::RemoveAll()
{
    m_lines.clear();
    // Clearing invalidates an iterator to a line, so the cursor is set to the end.
    m_cursor = m_lines.cend();
}

bool CTextList::GetNextLine(CString& line)
{
    if (m_rewind) {
        m_rewind = false;
        m_cursor = m_lines.cbegin();
    }
    // The cursor stays at the end even if lines are added later; they are read only after a
    // Rewind.
    if (m_cursor == m_lines.cend()) {
        line.Empty();
        return false;
    }
    line = *m_cursor;
    ++m_cursor;
    return true;
}

void CTextList::CopyFrom(CTextList& other)
{
    // Emptying the target would empty the source as well.
    if (&other == this)
        return;
    RemoveAll();
    other.Rewind();
    CString line;
    while (other.GetNextLine(line))
        AddLine(line);
}

bool CTextList::Contains(const CString& text)
{
    Rewind();
    CString line;
    while (GetNextLine(line))
        if (line == text)
            return true;
    return false;
}

void CTextList::AddMissing(CTextList& other)
{
    // On the same list, Contains would move the cursor being read: with "a", "a" it would go back
    // behind the first line each time and the loop would never end.
    if (&other == this)
        return;
    other.Rewind();
    CString line;
    while (other.GetNextLine(line))
        if (!Contains(line))
            AddLine(line);
}

void CTextList::GetText(CString& text)
{
    text.Empty();
    Rewind();
    CString line;
    while (GetNextLine(line)) {
        text += line;
        text += u'\n';
    }
}

bool CTextList::SaveToFile(const CString& path, bool withLineFeeds)
{
    if (m_lines.empty())
        return true;
    CString text;
    Rewind();
    CString line;
    while (GetNextLine(line)) {
        text += line;
        if (withLineFeeds)
            text += u'\n';
    }
    return SaveTextFile(path, text);
}

bool CTextList::LoadFromFile(const CString& path)
{
    // Emptied before reading, so a failed load leaves no lines behind.
    RemoveAll();
    CString text;
    if (!LoadTextFile(path, text))
        return false;
    int start = 0;
    // "a\n\nb\n" gives "a", "" and "b"; after the last "\n" start equals the length, so no empty
    // line follows.
    while (start < text.GetLength()) {
        const int end = text.Find(u'\n', start);
        if (end < 0) {
            AddLine(text.Mid(start));
            break;
        }
        AddLine(text.Mid(start, end - start));
        start = end + 1;
    }
    return true;
}

void CTextList::Split(const CString& text, const CString& separator)
{
    RemoveAll();
    // An empty separator has no length by which the loop below could step on.
    if (separator.IsEmpty()) {
        if (!text.IsEmpty())
            AddLine(text);
        return;
    }
    int start = 0;
    while (start < text.GetLength()) {
        const int at = text.Find(separator, start);
        if (at < 0) {
            AddLine(text.Mid(start));
            break;
        }
        AddLine(text.Mid(start, at - start));
        start = at + separator.GetLength();
    }
}
