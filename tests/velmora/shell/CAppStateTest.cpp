/*
 * Checks the state object the shell code shares. It keeps the UI language text and derives the
 * German flag from it, takes its folders from the open project when UpdateProjectFolders runs, and
 * can be registered as the instance AppState() returns for as long as it lives.
 */
#include "velmora/shell/CAppState.h"

#include "foundation/MessageTexts.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(CAppState, LanguageTextChoosesGermanByItsFirstThreeLetters)
{
    const struct {
        const char* text;
        bool german;
    } cases[] = {{"GERMAN", true}, {"german", true}, {"ENGLISH", false}, {"", false}, {"GE", false}};
    // One state runs through all cases, so "ENGLISH" after "german" also shows that the flag is
    // cleared again.
    CAppState state;
    for (const auto& c : cases) {
        state.SetUiLanguage(CString(c.text));
        EXPECT_EQ(state.IsGerman(), c.german) << c.text;
        // The text is kept as given: "german" sets the flag yet comes back in lower case.
        EXPECT_EQ(state.GetUiLanguage(), CString(c.text));
    }
}

TEST(CAppState, FoldersFollowTheOpenProject)
{
    CAppState state;
    state.UpdateProjectFolders();
    EXPECT_TRUE(state.GetRootFolder().IsEmpty());
    EXPECT_FALSE(state.IsProjectOpen());

    state.m_messages.SetLanguage("ENGLISH");
    RegisterMessageCategories(state.m_messages);
    ASSERT_TRUE(state.m_project.Create(CString(zumo::test::MakeTempFolder()), "Demo", "021500", "ENGLISH"));
    state.UpdateProjectFolders();
    EXPECT_TRUE(state.IsProjectOpen());
    EXPECT_EQ(state.GetRootFolder(), state.m_project.GetRootPath());
    EXPECT_EQ(state.GetSetupFolder(), state.m_project.GetRootPath() + "\\Setup");
    EXPECT_FALSE(state.m_strFilesFolder.IsEmpty());
}

TEST(CAppState, RegisteredInstanceIsTheOneEveryCallerReaches)
{
    {
        CAppState state;
        SetAppState(&state);
        ASSERT_TRUE(HasAppState());
        EXPECT_EQ(&AppState(), &state);
    }
    EXPECT_FALSE(HasAppState()); // the instance unregisters itself when it goes
}
