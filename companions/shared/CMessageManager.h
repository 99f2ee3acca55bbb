// The small message manager of the small programs: one table of numbered texts per language (the
// program's own static tables, see foundation/MessageTableEntry.h), looked up by number and shown in
// the standard message box. It lives in namespace companion beside the authoring program's larger
// manager of the same name.
//
// Rules callers rely on:
// - SetLanguage: a text whose first character is the capital "G" selects the German table, any other
//   (the empty text too) the English one. A new manager is German ("GER").
// - LookupMessageText stops at the first entry of the number; an entry numbered 0 ends the table, and
//   at most kMaxEntries entries are examined. A found text has "_CR_" turned into a line feed, "§s"
//   into "%s" in double quotes and "§d" into "%d"; the caller inserts its arguments. Missing: false,
//   the output unchanged.
// - ShowMessage shows a text without inserting anything and returns the box's answer, or -1 (and no
//   box) when the number is missing.
// - Every box carries the program's title (string 57344) as caption, the application name without one.
#pragma once

#include "foundation/MessageTableEntry.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace companion {

class CMessageManager : public CObject {
public:
    static constexpr int kMaxEntries = 1000;

    CMessageManager(const MessageTableEntry* german, const MessageTableEntry* english);

    void SetLanguage(const CString& language);
    const CString& GetLanguage() const { return m_strLanguage; }
    bool IsGerman() const { return m_bGerman; }

    static bool LookupMessageText(CString& text, const MessageTableEntry* table, int number);
    // The text of the current language's table.
    bool LookupMessageText(CString& text, int number) const;
    int ShowMessage(int number, UINT style) const;

private:
    CString m_strLanguage{u"GER"};
    bool m_bGerman = true;
    bool m_bEnglish = false;
    const MessageTableEntry* m_pGerman;
    const MessageTableEntry* m_pEnglish;
};

// The standard box of the small programs with the title caption.
int ShowMessageText(const CString& text, UINT style);
constexpr UINT kAppTitleResource = 57344;

} // namespace companion
