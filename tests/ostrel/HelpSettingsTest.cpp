/*
 * Feeds configuration texts to the section and key parser, then to the function that fills the
 * help settings from such a text. The parser tests fix how odd lines are stored and looked up; the
 * settings tests build on those rules and add defaults, the protection flag and the check of the
 * help name. One shared text with deliberately untidy lines serves both halves, so a change to it
 * affects the expected values in both.
 */
#include "ostrel/HelpSettings.h"

#include <gtest/gtest.h>

namespace {

const char* const CONFIGURATION = "; written by the authoring program\r\n"
                                  "NAME=before-any-section\r\n"
                                  "junk [APP] trailing\r\n"
                                  "NAME=UserGuide\r\n"
                                  "NAME=second\r\n"
                                  "  [options]  \r\n"
                                  "default TOPIC=Public\\start.htm\r\n"
                                  "title= Leading blank\r\n"
                                  "=no key\r\n"
                                  "just text\r\n"
                                  "[OPTIONS]\r\n"
                                  "title=second title\r\n"
                                  "[window\r\n"
                                  "x=-5\r\n"
                                  "y=12px\r\n"
                                  "Width = 800\r\n"
                                  "height=50\r\n"
                                  "EXPLWIDTH=wide\r\n"
                                  "[A=B]\r\n"
                                  "K=v\r\n";

TEST(MemProfileTest, LooksUpKeysAsTheViewerReadsThem)
{
    CMemProfile profile;
    profile.Parse(CONFIGURATION);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // A section may open in the middle of a line, as in "junk [APP] trailing", and names match in
    // any case. "[A=B]" is a section although it holds an equals sign, and the line "=no key"
    // stores nothing that an empty key could find.
    const Case cases[] = {
        {"APP", "NAME", "UserGuide"}, // text before the first "[" ignored; first wins
        {"Options", "Default topic", "Public\\start.htm"},
        {"OPTIONS", "title", " Leading blank"}, // value untrimmed, first of the merged section
        {"WINDOW", "x", "-5"},                  // missing "]" added
        {"WINDOW", "Width", "fallback"},        // stored as "WIDTH "
        {"WINDOW", "Width ", " 800"},
        {"A=B", "K", "v"},
        {"-", "NAME", "fallback"},
        {"OPTIONS", "", "fallback"},
    };
    for (const Case& c : cases) {
        // The old content shows that GetString overwrites the result in the fallback cases too.
        CString value("stale");
        const int length = profile.GetString(c.key, c.section, "fallback", value);
        EXPECT_EQ(value, c.value) << c.section << "/" << c.key;
        EXPECT_EQ(length, value.GetLength());
    }
    // Number reading stops at the first character that doesn't fit: "12px" gives 12. A key that is
    // present without digits gives 0, and only a missing key gives the default, as "width" does
    // because it was stored with a trailing blank.
    EXPECT_EQ(profile.GetWindowInt("x", 7), -5);
    EXPECT_EQ(profile.GetWindowInt("y", 7), 12);
    EXPECT_EQ(profile.GetWindowInt("EXPLWIDTH", 7), 0);
    EXPECT_EQ(profile.GetWindowInt("width", 7), 7);
}

TEST(MemProfileTest, ParseReplacesEntriesAndCutsLongValues)
{
    CMemProfile profile;
    profile.Parse("[APP]\nNAME=" + CString(WCHAR(u'n'), CMemProfile::MAX_VALUE_LENGTH + 10));
    CString value;
    EXPECT_EQ(profile.GetString("NAME", "APP", "", value), CMemProfile::MAX_VALUE_LENGTH);

    // This text has no section, so nothing is stored, and the entries of the first Parse must be
    // gone as well. The 4 below is the length of the fallback "none".
    profile.Parse("NAME=x\n");
    EXPECT_EQ(profile.GetEntries().GetCount(), 0);
    EXPECT_EQ(profile.GetString("NAME", "APP", "none", value), 4);
}

TEST(ReadHelpConfigurationTest, ATextWithoutSectionsGivesEveryDefault)
{
    HelpSettings settings;
    // A value set beforehand must give way to the default 640; the "width=10" in the text stands
    // before any section and doesn't count.
    settings.windowWidth = 80;
    ReadHelpConfiguration(settings, "NAME=x\nwidth=10\n");
    EXPECT_EQ(settings.helpName, "TMP-APP");
    EXPECT_EQ(settings.defaultTopic, "");
    EXPECT_EQ(settings.titleOption, "");
    EXPECT_EQ(settings.windowX, 0);
    EXPECT_EQ(settings.windowY, 0);
    EXPECT_EQ(settings.windowWidth, 640);
    EXPECT_EQ(settings.windowHeight, 480);
    EXPECT_EQ(settings.paneWidth, 215);
    EXPECT_FALSE(settings.isProtected);
}

TEST(ReadHelpConfigurationTest, ReadsEveryKeyAndTheLastConfigurationWins)
{
    HelpSettings settings;
    ReadHelpConfiguration(settings, CONFIGURATION);
    EXPECT_EQ(settings.helpName, "UserGuide");
    EXPECT_EQ(settings.defaultTopic, "Public\\start.htm");
    EXPECT_EQ(settings.titleOption, " Leading blank");
    EXPECT_EQ(settings.helpTitle, " Leading blank");
    EXPECT_EQ(settings.windowX, -5);
    // "Width = 800" is stored under a key with a trailing blank, so the default 640 applies. The
    // pane width is 0 rather than its default 215, because EXPLWIDTH is present but not a number.
    EXPECT_EQ(settings.windowWidth, 640);
    EXPECT_EQ(settings.windowHeight, 50);
    EXPECT_EQ(settings.paneWidth, 0);

    // The same settings object is filled again: keys missing from the new text fall back to their
    // defaults instead of keeping the values of the previous call, with the help title as the
    // exception.
    ReadHelpConfiguration(settings, "[OPTIONS]\nPW=1234567890\ntitle=Other\n");
    EXPECT_EQ(settings.helpName, "TMP-APP");
    EXPECT_EQ(settings.helpTitle, " Leading blank"); // a help title already set stays
    EXPECT_EQ(settings.pwValue, "1234567890");
    EXPECT_TRUE(settings.isProtected);

    ReadHelpConfiguration(settings, "[OPTIONS]\n");
    EXPECT_EQ(settings.pwValue, "");
    EXPECT_FALSE(settings.isProtected);
}

TEST(ReadHelpConfigurationTest, OnlyAPwValueLongerThanFiveCharactersProtects)
{
    // The limit lies between five and six characters; "12345" is the longest value here that
    // doesn't protect.
    const std::pair<const char*, bool> cases[] = {{"", false}, {"12345", false}, {"123456", true}};
    for (const auto& [pw, isProtected] : cases) {
        HelpSettings settings;
        ReadHelpConfiguration(settings, CString("[OPTIONS]\nPW=") + pw + "\n");
        EXPECT_EQ(settings.isProtected, isProtected) << pw;
    }
}

TEST(ReadHelpConfigurationTest, AHelpNameThatIsNoPlainFolderNameIsRefused)
{
    // Separators, a drive colon and the names "." and ".." lead to the default name. Dots inside a
    // name are no reason to refuse it, so "a..b" stays.
    const std::pair<const char*, const char*> cases[] = {
        {"..", "TMP-APP"},     {"../../etc", "TMP-APP"}, {"a\\b", "TMP-APP"},    {"/tmp/x", "TMP-APP"},
        {"C:Help", "TMP-APP"}, {".", "TMP-APP"},         {"My Help", "My Help"}, {"a..b", "a..b"},
    };
    for (const auto& [name, expected] : cases) {
        HelpSettings settings;
        ReadHelpConfiguration(settings, CString("[APP]\nNAME=") + name + "\n");
        EXPECT_EQ(settings.helpName, expected) << name;
    }
}

} // namespace
