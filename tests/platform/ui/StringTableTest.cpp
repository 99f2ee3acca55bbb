// String tables and dialog descriptions follow the language rule, with the other language as fallback.
#include "platform/ui/StringTable.h"
#include "platform/ui/DialogTemplate.h"

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace {

// The tables and dialogs are registered once for the suite and stay in place, so the tests may
// only read them. The fixed language is also global, and each test must give it back.
class StringTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // 61403 exists in both languages, 61404 only in German and 61405 only in English, which
        // gives the fallback test a gap on either side.
        zumo::StringTable::Add(LANG_GERMAN, {{61403, "Bitte eine Sound-Datei angeben"}, {61404, "Nur deutsch"}});
        zumo::StringTable::Add(LANG_ENGLISH, {{61403, "Please specify a sound file."}, {61405, "English only"}});
        zumo::DialogTemplate english;
        english.id = 61312;
        english.caption = "Menu window properties";
        zumo::DialogTemplate::Register(english);
        // The copy keeps id 61312, so a lookup by id has to choose between the two by language.
        zumo::DialogTemplate german = english;
        german.language = LANG_GERMAN;
        german.caption = "Menüfenster Eigenschaften";
        zumo::DialogTemplate::Register(german);
    }
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_F(StringTableTest, TextsAndDialogsFollowTheUsersLanguageUnlessTheProgramFixesOne)
{
    // LANG_NEUTRAL leaves the choice to the environment variable, and any other value overrides
    // it. The last case passes a full identifier, 0x0409, so its primary language 9 must count
    // just as a bare LANG_ENGLISH does.
    struct Case {
        const char* env;
        WORD fixed;
        const char* text;
        const char* caption;
    } cases[] = {
        {"GERMAN", LANG_NEUTRAL, "Bitte eine Sound-Datei angeben", "Menüfenster Eigenschaften"},
        {"ENGLISH", LANG_NEUTRAL, "Please specify a sound file.", "Menu window properties"},
        {"ENGLISH", LANG_GERMAN, "Bitte eine Sound-Datei angeben", "Menüfenster Eigenschaften"},
        {"GERMAN", MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), "Please specify a sound file.", "Menu window properties"},
    };
    for (const Case& c : cases) {
        zumo::test::ScopedEnv language("ZUMO_LANGUAGE", c.env);
        zumo::SetResourceLanguage(c.fixed);
        EXPECT_EQ(LoadString(61403), CString(c.text)) << c.env << " " << c.fixed;
        ASSERT_NE(zumo::DialogTemplate::Find(61312), nullptr);
        EXPECT_EQ(zumo::DialogTemplate::Find(61312)->caption, CString(c.caption)) << c.env << " " << c.fixed;
    }
}

TEST_F(StringTableTest, MissingTextFallsBackToTheOtherLanguageThenToNothing)
{
    zumo::SetResourceLanguage(LANG_ENGLISH);
    EXPECT_EQ(LoadString(61404), CString("Nur deutsch"));
    zumo::SetResourceLanguage(LANG_GERMAN);
    EXPECT_EQ(LoadString(61405), CString("English only"));
    // The old content shows that a failed load empties the string instead of leaving it alone.
    CString text = "old";
    EXPECT_FALSE(LoadString(61406, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(zumo::DialogTemplate::Find(61999), nullptr);
}

} // namespace
