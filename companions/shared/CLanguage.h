// CLanguage: the interface language of the small programs (the copy tool and the tool programs).
//
// Rules callers rely on:
// - Construction takes the system language (GetSystemDefaultLangID, low eight bits): 7 is German
//   with the text "GER", anything else English with "ENG". Exactly one of German and English is set.
// - ReadFromResource reads the program's language word from its string table (resource 101 unless
//   the program names another): a word beginning with "GER" selects German, else one beginning with
//   "EN" English, and the whole word becomes the language text; a missing or other word changes
//   nothing.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace companion {

class CLanguage : public CObject {
public:
    static constexpr UINT kLanguageResource = 101;

    CLanguage();

    void ReadFromResource(UINT resourceId = kLanguageResource);
    CString GetLanguage() const { return m_strLanguage; }
    WORD GetLanguageId() const { return m_nLanguageId; }
    bool IsGerman() const { return m_bGerman; }
    bool IsEnglish() const { return m_bEnglish; }

private:
    WORD m_nLanguageId = 0;
    CString m_strLanguage{u" "};
    bool m_bGerman = false;
    bool m_bEnglish = false;
};

} // namespace companion
