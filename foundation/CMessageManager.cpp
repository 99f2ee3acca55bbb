/*
 * Turns a category and number into a text and shows it in a message box. SetLanguage has to run
 * before AddCategory, because the table is chosen when it is added and texts already in the map
 * keep their language. The methods that take a number fetch their text through GetMessageText and
 * show no box when it finds none.
 */
#include "foundation/CMessageManager.h"

#include "platform/core/MessageBox.h"

namespace {

int ShowApplicationMessageBox(const CString& text, UINT type)
{
    return AfxMessageBox(text, type);
}

} // namespace

void CMessageManager::SetLanguage(const CString& language)
{
    m_strLanguage = language;
    m_strLanguage.MakeUpper();
    // Only the first letter counts, after upper-casing: "german" gives G, and an empty text gives
    // 0 and so English.
    m_chLanguage = m_strLanguage.IsEmpty() ? 0 : m_strLanguage.GetAt(0);
    if (m_chLanguage == u'G') {
        m_strErrorPrefix = CString("Fehler\n\n");
        m_strNotePrefix = CString("Hinweis\n\n");
    } else {
        m_strErrorPrefix = CString("Error\n\n");
        m_strNotePrefix = CString("Please note\n\n");
    }
}

void CMessageManager::AddCategory(const CString& category, const MessageTableEntry* german,
                                  const MessageTableEntry* english)
{
    const MessageTableEntry* table = m_chLanguage == u'G' ? german : english;
    if (!table)
        return;
    // An entry numbered 0 ends the table, so 0 cannot serve as a message number. Category
    // "PROJECT" and number 1 give the key "PROJECT-1"; GetMessageText must build its key in the
    // same form.
    for (; table->nNumber != 0; ++table) {
        CString key;
        key.Format(CString("%s-%d"), category, table->nNumber);
        m_map.Add(key, CString(table->pszText));
    }
}

bool CMessageManager::GetMessageText(const CString& category, int number, CString& text) const
{
    CString key;
    key.Format(CString("%s-%d"), category, number);
    CString value;
    if (!m_map.Lookup(key, value) || value.IsEmpty())
        return false;
    // The markers are expanded on each fetch, in a copy; the map keeps the raw text.
    ExpandMessageMarkers(value);
    text = value;
    return true;
}

void CMessageManager::ShowError(const CString& category, int number) const
{
    CString text;
    if (GetMessageText(category, number, text))
        ShowApplicationMessageBox(m_strErrorPrefix + text, MB_OK);
}

void CMessageManager::ShowErrorArg(const CString& category, int number, const CString& argument) const
{
    CString text;
    if (!GetMessageText(category, number, text))
        return;
    ShowApplicationMessageBox(m_strErrorPrefix + InsertMessageArgument(text, argument), MB_OK);
}

int CMessageManager::Ask(const CString& category, int number, UINT type) const
{
    CString text;
    if (!GetMessageText(category, number, text))
        return IDCANCEL;
    return ShowApplicationMessageBox(m_strNotePrefix + text, type);
}

int CMessageManager::AskProject(int number) const
{
    CString text;
    if (!GetMessageText(CString("PROJECT"), number, text))
        return IDCANCEL;
    return ShowApplicationMessageBox(text, MB_YESNO | MB_ICONQUESTION);
}

int CMessageManager::AskText(const CString& text, UINT type) const
{
    return ShowApplicationMessageBox(m_strNotePrefix + text, type);
}

void CMessageManager::ShowErrorText(const CString& text) const
{
    ShowApplicationMessageBox(m_strErrorPrefix + text, MB_OK);
}
