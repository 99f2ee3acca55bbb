// What the page and editor dialog tests share: the authoring program's state with its message texts
// in one language, a fresh folder, and the enabled state of a dialog's controls.
#pragma once

#include "velmora/shell/CAppState.h"

#include "foundation/MessageTexts.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/StringTable.h"

#include "support/TempFolderFixture.h"

#include <map>
#include <vector>

namespace pagedlg_test {

class DialogTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        UseLanguage("ENGLISH");
        SetAppState(&m_state);
    }
    void TearDown() override
    {
        SetAppState(nullptr);
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    void UseLanguage(const char* language)
    {
        m_state.SetUiLanguage(CString(language));
        m_state.m_messages.SetLanguage(CString(language));
        RegisterMessageCategories(m_state.m_messages);
        zumo::SetResourceLanguage(language[0] == 'G' ? LANG_GERMAN : LANG_ENGLISH);
    }
    CString Message(const char* category, int number) const
    {
        CString text;
        m_state.m_messages.GetMessageText(CString(category), number, text);
        return text;
    }

    CAppState m_state;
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
