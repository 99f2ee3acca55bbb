/*
 * Checks that the two template folder getters return an empty string until their folder exists
 * below the program folder, and its backslash path afterwards. The fixture points the global
 * application state at a temporary program folder and clears that pointer again in TearDown.
 */
#include "velmora/deploy/TemplateFolders.h"

#include "velmora/shell/CAppState.h"

#include "support/TempFolderFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class TemplateFoldersTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_state.m_strProgramFolder = P("prog");
        SetAppState(&m_state);
    }
    void TearDown() override
    {
        SetAppState(nullptr);
        TempFolderFixture::TearDown();
    }
    CAppState m_state;
};

TEST_F(TemplateFoldersTest, FolderIsGivenOnlyWhenItExists)
{
    EXPECT_TRUE(GetButtonTemplateFolder().IsEmpty());
    EXPECT_TRUE(GetBackgroundTemplateFolder().IsEmpty());
    EXPECT_EQ(Entries(), QStringList()); // asking created nothing

    QDir().mkpath(Q("prog/ZUMO-Vandora-Templates/Button"));
    EXPECT_EQ(GetButtonTemplateFolder(), P("prog") + "\\ZUMO-Vandora-Templates\\Button");
    EXPECT_TRUE(GetBackgroundTemplateFolder().IsEmpty());

    QDir().mkpath(Q("prog/ZUMO-Vandora-Templates/Background"));
    // The form with an output parameter must overwrite what the caller passed in, so it starts
    // with a value that would show if left alone.
    CString folder = "stale";
    GetBackgroundTemplateFolder(folder);
    EXPECT_EQ(folder, P("prog") + "\\ZUMO-Vandora-Templates\\Background");
}

} // namespace
