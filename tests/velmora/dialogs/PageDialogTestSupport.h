// What the page and editor dialog tests share beside the authoring dialog setting: the language of
// the program's texts and the enabled state of a dialog's controls.
#pragma once

#include "AuthoringDialogFixture.h"

#include "platform/ui/CDialog.h"

#include <map>
#include <vector>

namespace pagedlg_test {

class DialogTest : public zumo::test::AuthoringDialogFixture {
protected:
    // The program's language text, its message texts and the dialogs' descriptions.
    void UseLanguage(const char* language)
    {
        m_state->SetUiLanguage(CString(language));
        m_state->m_messages.SetLanguage(CString(language));
        RegisterMessageCategories(m_state->m_messages);
        zumo::SetResourceLanguage(language[0] == 'G' ? LANG_GERMAN : LANG_ENGLISH);
    }
    CString Message(const char* category, int number) const
    {
        CString text;
        m_state->m_messages.GetMessageText(CString(category), number, text);
        return text;
    }
};

// Whether each of the controls is enabled.
inline std::map<int, bool> EnabledStates(const CDialog& dialog, const std::vector<int>& ids)
{
    std::map<int, bool> states;
    for (int id : ids)
        if (CWnd* control = dialog.GetDlgItem(id))
            states[id] = control->IsWindowEnabled() != FALSE;
    return states;
}

} // namespace pagedlg_test
