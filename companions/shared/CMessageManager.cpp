/*
 * Finds numbered texts in the table of the current language, turns their markers into placeholders
 * and shows them in a message box. SetLanguage decides which table the member lookup hands to the
 * static one.
 */
#include "companions/shared/CMessageManager.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

namespace companion {

// Only the pointers are kept, so both tables must outlive the manager.
CMessageManager::CMessageManager(const MessageTableEntry* german, const MessageTableEntry* english)
    : m_pGerman(german), m_pEnglish(english)
{
}

void CMessageManager::SetLanguage(const CString& language)
{
    m_strLanguage = language;
    m_bGerman = !language.IsEmpty() && language.GetAt(0) == u'G';
    m_bEnglish = !m_bGerman;
}

bool CMessageManager::LookupMessageText(CString& text, const MessageTableEntry* table, int number)
{
    if (!table || number == 0)
        return false;
    // The entry limit stops the search in a table that lacks its closing 0 entry.
    for (int i = 0; i < kMaxEntries && table[i].nNumber != 0; ++i) {
        if (table[i].nNumber != number)
            continue;
        text = CString(table[i].pszText);
        // An empty text still counts as found; there are no markers to expand.
        if (text.IsEmpty())
            return true;
        ExpandMessageMarkers(text);
        text.Replace(CString(u"§d"), CString(u"%d"));
        return true;
    }
    return false;
}

bool CMessageManager::LookupMessageText(CString& text, int number) const
{
    // A number missing from the chosen table is not looked for in the other language.
    return LookupMessageText(text, m_bGerman ? m_pGerman : m_pEnglish, number);
}

int CMessageManager::ShowMessage(int number, UINT style) const
{
    CString text;
    if (!LookupMessageText(text, number))
        return -1;
    return ShowMessageText(text, style);
}

int ShowMessageText(const CString& text, UINT style)
{
    const CString title = LoadString(kAppTitleResource);
    return title.IsEmpty() ? AfxMessageBox(text, style) : MessageBox(text, title, style);
}

} // namespace companion
