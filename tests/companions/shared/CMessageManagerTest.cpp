// The small programs' language choice and numbered message texts.
#include "companions/shared/CMessageManager.h"
#include "companions/shared/CLanguage.h"

#include "platform/core/MessageBox.h"
#include "platform/core/SystemLanguage.h"
#include "platform/ui/StringTable.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holds the special cases of the lookup: number 2 twice, an empty text, and an entry behind the
// end mark with number 0. The text markers are _CR_ for a line break, §s for a %s in quotes and §d
// for a plain %d.
const MessageTableEntry kGerman[] = {{2, "Zeile_CR__CR_§s und §d"}, {3, ""}, {2, "second"}, {0, ""}, {4, "behind"}};
const MessageTableEntry kEnglish[] = {{2, "Line"}, {0, ""}};

TEST(SmallLanguage, FollowsTheSystemLanguageThenTheLanguageResource)
{
    {
        // The inner block puts the variable back before the English one is set below.
        zumo::test::ScopedEnv language("ZUMO_LANGUAGE", "GERMAN");
        const companion::CLanguage german;
        // The system language gives the short form, whereas a resource gives the full word
        // "GERMAN" further down. IsGerman has to accept both.
        EXPECT_EQ(german.GetLanguage(), "GER");
        EXPECT_TRUE(german.IsGerman());
        EXPECT_FALSE(german.IsEnglish());
    }
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", "ENGLISH");
    companion::CLanguage english;
    EXPECT_EQ(english.GetLanguage(), "ENG");
    EXPECT_TRUE(english.IsEnglish());

    constexpr UINT kWord = 40101;
    constexpr UINT kOther = 40102;
    zumo::StringTable::Add(LANG_ENGLISH, {{kWord, "GERMAN"}, {kOther, "FRENCH"}});
    english.ReadFromResource(kOther); // neither word: nothing changes
    EXPECT_EQ(english.GetLanguage(), "ENG");
    english.ReadFromResource(40199); // missing
    EXPECT_TRUE(english.IsEnglish());
    english.ReadFromResource(kWord);
    EXPECT_EQ(english.GetLanguage(), "GERMAN");
    EXPECT_TRUE(english.IsGerman());
    EXPECT_FALSE(english.IsEnglish());
}

TEST(SmallMessages, LookupExpandsMarkersAndStopsAtTheEndEntry)
{
    CString text(u"unchanged");
    // Number 0 marks the end of a table, so it cannot be looked up as a message.
    EXPECT_FALSE(companion::CMessageManager::LookupMessageText(text, kGerman, 0));
    EXPECT_FALSE(companion::CMessageManager::LookupMessageText(text, kGerman, 4)); // behind the end entry
    EXPECT_FALSE(companion::CMessageManager::LookupMessageText(text, kGerman, 9));
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(companion::CMessageManager::LookupMessageText(text, kGerman, 2)); // the first of its number
    EXPECT_EQ(text, "Zeile\n\n\"%s\" und %d");
    ASSERT_TRUE(companion::CMessageManager::LookupMessageText(text, kGerman, 3));
    // An entry with an empty text counts as found, unlike a missing number, which returns FALSE
    // and leaves the text alone.
    EXPECT_TRUE(text.IsEmpty());
}

TEST(SmallMessages, LookupExaminesAtMostAThousandEntries)
{
    // Index 999 is the thousandth entry and is still found; index 1000 is one too many. The end
    // entry comes after both, so it is the limit that stops the search and not the end mark.
    std::vector<MessageTableEntry> table(1001, MessageTableEntry{1, "filler"});
    table[999] = {5, "last examined"};
    table[1000] = {6, "beyond"};
    table.push_back({0, ""});
    CString text;
    EXPECT_TRUE(companion::CMessageManager::LookupMessageText(text, table.data(), 5));
    EXPECT_FALSE(companion::CMessageManager::LookupMessageText(text, table.data(), 6));
}

TEST(SmallMessages, TheLanguageSelectsTheTableAndTheBoxCarriesTheTitle)
{
    companion::CMessageManager messages(kGerman, kEnglish);
    EXPECT_TRUE(messages.IsGerman());
    // The title is registered for both languages, so the caption does not depend on the resource
    // language in force.
    zumo::StringTable::Add(LANG_ENGLISH, {{companion::kAppTitleResource, "Tool"}});
    zumo::StringTable::Add(LANG_GERMAN, {{companion::kAppTitleResource, "Tool"}});
    zumo::MessageBoxInterceptor boxes;
    boxes.Answer(IDCANCEL);
    // Only the exact upper-case word selects German; an empty or lower-case name gives English.
    for (const char* language : {"ENGLISH", "", "german"}) {
        messages.SetLanguage(CString(language));
        EXPECT_FALSE(messages.IsGerman()) << language;
    }
    EXPECT_EQ(messages.ShowMessage(2, MB_OKCANCEL), IDCANCEL);
    // Number 7 is not in the English table. The result is -1 and no box appears, which is why only
    // two calls are recorded below.
    EXPECT_EQ(messages.ShowMessage(7, MB_OK), -1);
    messages.SetLanguage(CString("GERMAN"));
    messages.ShowMessage(2, MB_OK);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "Line");
    EXPECT_EQ(boxes.Calls()[0].caption, "Tool");
    EXPECT_EQ(boxes.Calls()[1].text, "Zeile\n\n\"%s\" und %d"); // shown as looked up
}

} // namespace
