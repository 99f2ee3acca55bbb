/*
 * Picks German or English from the system language and lets a string resource override that
 * choice.
 */
#include "companions/shared/CLanguage.h"

#include "platform/core/SystemLanguage.h"
#include "platform/ui/StringTable.h"

namespace companion {

CLanguage::CLanguage()
{
    // The low byte drops the regional part: 0x0407 and 0x0807 both give 7, German.
    m_nLanguageId = static_cast<WORD>(GetSystemDefaultLangID() & 0xFF);
    m_bGerman = m_nLanguageId == LANG_GERMAN;
    m_bEnglish = !m_bGerman;
    m_strLanguage = m_bGerman ? CString(u"GER") : CString(u"ENG");
}

void CLanguage::ReadFromResource(UINT resourceId)
{
    CString text;
    if (!LoadString(resourceId, text))
        return;
    // Only the flags and the text change here; the language id keeps the system's value.
    if (text.Left(3) == "GER") {
        m_bGerman = true;
        m_bEnglish = false;
        m_strLanguage = text;
    } else if (text.Left(2) == "EN") {
        m_bGerman = false;
        m_bEnglish = true;
        m_strLanguage = text;
    }
}

} // namespace companion
