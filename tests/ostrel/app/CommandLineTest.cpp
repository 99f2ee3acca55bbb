// The help viewer's command line: its switches and the parts of the help argument.
#include "ostrel/CMyCommandLineInfo.h"
#include "ostrel/HelpArgument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts from a fresh object for each call, so fields that no argument touches show their initial
// values, such as -1 for the help ID.
CMyCommandLineInfo Parse(const std::vector<CString>& arguments)
{
    CMyCommandLineInfo info;
    ParseCommandLine(info, arguments);
    return info;
}

struct IdCase {
    const char* argument;
    int helpId;
};

class HelpIdSwitch : public ::testing::TestWithParam<IdCase> {};

// At most five digits are read, so 123456 gives 12345, and then the low 16 bits are kept: 70000 -
// 65536 = 4464. Reading stops at the first other character, and no digits give 0. That differs
// from -1, which means that no such switch was given.
TEST_P(HelpIdSwitch, GivesTheLow16BitsOfAtMostFiveDigits)
{
    EXPECT_EQ(Parse({GetParam().argument}).m_nHelpId, GetParam().helpId);
}

INSTANTIATE_TEST_SUITE_P(Values, HelpIdSwitch,
                         ::testing::Values(IdCase{"/id=123456", 12345}, IdCase{"/ID=70000", 4464}, IdCase{"-ID=42", 42},
                                           IdCase{"/ID=7x", 7}, IdCase{"/ID=", 0}, IdCase{"/ID=abc", 0},
                                           IdCase{"Help.qbvf", -1}));

TEST(OstrelCommandLine, TakesTheTitleInItsCaseAndTheRequestsAtTheStartOfAFlag)
{
    // Request names match in any case and may be followed by more text, as the "NOW" shows. The
    // last flag is kept in its own case without the leading slash.
    const CMyCommandLineInfo info = Parse({"/T=Our Help Pages", "/getfiles", "-GETCONFIGURATIONNOW", "/Zumo-User"});
    EXPECT_EQ(info.m_strTitle, CString("Our Help Pages"));
    EXPECT_TRUE(info.m_bGetFiles);
    EXPECT_TRUE(info.m_bGetConfiguration);
    EXPECT_TRUE(info.m_bReadableDump);
    EXPECT_EQ(info.m_strLastFlag, CString("Zumo-User"));
    EXPECT_FALSE(info.m_bPlainArgument);
    EXPECT_EQ(info.m_nHelpId, -1);
}

TEST(OstrelCommandLine, TheLastPlainArgumentWinsAndAPathIsNoSwitch)
{
    const CMyCommandLineInfo info = Parse({"first.qbvf", "/home/u/Help.qbvf?Public/a.htm", "/TITLE.txt"});
    EXPECT_TRUE(info.m_bPlainArgument);
    // "/TITLE.txt" starts with "T" but not with "T=": a plain argument too.
    EXPECT_EQ(info.m_strPlainArgument, CString("/TITLE.txt"));
    EXPECT_TRUE(info.m_strTitle.IsEmpty());
    // Parsed alone, because in the list above the later plain argument has replaced it. A leading
    // slash doesn't make a switch of a path.
    EXPECT_EQ(Parse({"/home/u/Help.qbvf?Public/a.htm"}).m_strPlainArgument, CString("/home/u/Help.qbvf?Public/a.htm"));
}

struct ArgumentCase {
    const char* argument;
    const char* container;
    const char* topic;
    const char* fragment;
};

class HelpArgumentParts : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(HelpArgumentParts, SplitIntoContainerTopicAndFragment)
{
    // The old texts show that all three results are written, also when a part is missing and has
    // to come out empty.
    CString container = "old", topic = "old", fragment = "old";
    SplitHelpArgument(CString::FromUtf8(GetParam().argument), container, topic, fragment);
    EXPECT_EQ(container, CString::FromUtf8(GetParam().container));
    EXPECT_EQ(topic, CString::FromUtf8(GetParam().topic));
    EXPECT_EQ(fragment, CString::FromUtf8(GetParam().fragment));
}

// The extension marks the container in any case of letters. Slashes become backslashes in the
// topic only, and the fragment keeps its "#". The check of the page's kind concerns text after
// "?": image.gif is dropped there, while notes.txt standing alone stays a topic. A bare ".qbvf"
// has no name before the extension and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Forms, HelpArgumentParts,
    ::testing::Values(ArgumentCase{"", "", "", ""},
                      ArgumentCase{"C:\\Help\\Help.qbvf?Public/guide-archive.htm", "C:\\Help\\Help.qbvf",
                                   "Public\\guide-archive.htm", ""},
                      ArgumentCase{"/opt/help/Help.QBVF?a/b/page.html#part2", "/opt/help/Help.QBVF", "a\\b\\page.html",
                                   "#part2"},
                      // A page of another kind is dropped with its fragment; the container stays.
                      ArgumentCase{"Help.qbvf?Public/image.gif", "Help.qbvf", "", ""},
                      ArgumentCase{"Help.qbvf?Public/image.gif#x", "Help.qbvf", "", ""},
                      ArgumentCase{"Help.qbvf", "Help.qbvf", "", ""}, ArgumentCase{"index.htm", "", "index.htm", ""},
                      ArgumentCase{"Public\\archive.htm#top", "", "Public\\archive.htm", "#top"},
                      ArgumentCase{"notes.txt", "", "notes.txt", ""},
                      // Text before "?" that is no container: its page counts, the rest is dropped.
                      ArgumentCase{"start.htm?Other.qbvf", "", "start.htm", ""}, ArgumentCase{".qbvf", "", "", ""},
                      ArgumentCase{"Help.qbvf?", "Help.qbvf", "", ""}));

} // namespace
