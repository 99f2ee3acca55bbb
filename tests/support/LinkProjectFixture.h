// The setting of a test of links in the authoring program: a registered application state with an English
// user interface and message texts, a project "Demo" below "projects", and a program folder "prog" with the
// viewers and the PDF error pages. For the test programs that link velmora_shell.
#pragma once

#include "velmora/shell/CAppState.h"

#include "foundation/MessageTexts.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace zumo::test {

class LinkProjectFixture : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_state.SetUiLanguage("ENGLISH");
        m_state.m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_state.m_messages);
        ASSERT_TRUE(m_state.m_project.Create(P("projects"), "Demo", "021500", "ENGLISH"));
        m_state.UpdateProjectFolders();
        m_state.m_strProgramFolder = P("prog");
        SetAppState(&m_state);
        Touch("prog/Gaskel.exe", "gaskel");
        Touch("prog/Cobrin.exe", "cobrin");
        Touch("prog/pdf-error-de.htm", "<p>de</p>");
        Touch("prog/pdf-error-en.htm", "<p>en</p>");
    }
    void TearDown() override
    {
        SetAppState(nullptr);
        TempFolderFixture::TearDown();
    }

    CAppState m_state;
};

} // namespace zumo::test
