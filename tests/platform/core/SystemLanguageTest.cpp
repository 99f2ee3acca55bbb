#include "platform/core/SystemLanguage.h"

#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

using zumo::test::ScopedEnv;

namespace {

TEST(SystemLanguage, FollowsTheLocaleInItsOrderUnlessChosen)
{
    const struct {
        const char* forced;
        const char* all;
        const char* messages;
        const char* lang;
        WORD primary;
    } cases[] = {
        {"", "", "", "de_DE.UTF-8", LANG_GERMAN},
        {"", "", "", "en_US.UTF-8", LANG_ENGLISH},
        {"", "", "", "", LANG_ENGLISH},
        {"", "", "de_AT", "en_GB", LANG_GERMAN},       // LC_MESSAGES before LANG
        {"", "en_US", "de_DE", "de_DE", LANG_ENGLISH}, // LC_ALL before both
        {"", "C", "", "de_DE", LANG_ENGLISH},
        {"GERMAN", "en_US", "", "", LANG_GERMAN},
        {"ENGLISH", "de_DE", "", "", LANG_ENGLISH},
    };
    for (const auto& c : cases) {
        ScopedEnv forced("ZUMO_LANGUAGE", c.forced);
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        const LANGID id = GetUserDefaultUILanguage();
        EXPECT_EQ(PRIMARYLANGID(id), c.primary) << c.forced << "|" << c.all << "|" << c.messages << "|" << c.lang;
        EXPECT_EQ(SUBLANGID(id), SUBLANG_DEFAULT);
        EXPECT_EQ(GetUserDefaultLangID(), id);
        EXPECT_EQ(zumo::IsGermanUserInterface(), c.primary == LANG_GERMAN);
    }
}

} // namespace
