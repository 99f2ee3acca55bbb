/*
 * Checks the small helpers for paths, scrambled notices, text files and folders named by
 * environment variables. The scrambling tests compute their expected characters with
 * kNoticeScrambleValue, so they hold for whatever value it has. The file tests work in a temporary
 * folder and use FaultInjector where write access has to be refused.
 */
#include "ostrel/OstrelFileHelpers.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

namespace zumo::test {
namespace {

// A backslash is added only when the folder does not already end in a separator. An existing "/"
// is kept as it is.
TEST(OstrelBuildPath, PutsOneSeparatorBetweenFolderAndName)
{
    EXPECT_EQ(BuildPath("/help", "a.htm"), "/help\\a.htm");
    EXPECT_EQ(BuildPath("/help\\", "a.htm"), "/help\\a.htm");
    EXPECT_EQ(BuildPath("/help/", "a.htm"), "/help/a.htm");
}

TEST(NoticeScrambling, KeepsQuotesAndTurnsBrIntoLineBreaksAfterTheXor)
{
    CString stored;
    for (const char c : std::string("Line<BR>two"))
        stored += static_cast<WCHAR>(c ^ kNoticeScrambleValue);
    // The quote is stored unscrambled because unscrambling passes over it, and it must come out
    // unchanged.
    stored += '"';
    // A literal "<BR>" in the stored form is XORed away before the replacement.
    stored += "<BR>";
    UnscrambleMessageText(stored);
    CString expectedTail;
    for (const char c : std::string("<BR>"))
        expectedTail += static_cast<WCHAR>(c ^ kNoticeScrambleValue);
    EXPECT_EQ(stored, CString("Line\ntwo\"") + expectedTail);
}

TEST(NoticeScrambling, DumpTextIsFramedWithItsLength)
{
    CString empty;
    ScrambleDumpText(empty);
    // Even an empty text gets the frame, with its length as ten digits.
    EXPECT_EQ(empty, "<1-0000000000></1>");

    CString text("a'b");
    ScrambleDumpText(text);
    CString body;
    body += static_cast<WCHAR>('a' ^ kNoticeScrambleValue);
    body += '\'';
    body += static_cast<WCHAR>('b' ^ kNoticeScrambleValue);
    // The length counts all three characters of the body, including the quote that is not XORed.
    EXPECT_EQ(text, CString("<1-0000000003>") + body + "</1>");
}

class OstrelTextFileTest : public TempFolderFixture {};

TEST_F(OstrelTextFileTest, ReadTextLinesEndsEveryLineWithCrLf)
{
    Write("two.txt", "first\r\nsecond");
    CString text;
    // Quotes around the path are accepted, and the missing line end after "second" is added.
    EXPECT_TRUE(ReadTextLines(CString("\"") + P("two.txt") + "\"", text));
    EXPECT_EQ(text, "first\r\nsecond\r\n");

    Write("empty.txt", "");
    CString none;
    // An empty file gives the same result as a missing one, so callers cannot tell them apart.
    EXPECT_FALSE(ReadTextLines(P("empty.txt"), none));
    EXPECT_FALSE(ReadTextLines(P("missing.txt"), none));
}

TEST_F(OstrelTextFileTest, EnvironmentFolderNeedsWriteAccessToBeTaken)
{
    CString folder("old");
    CString display("old display");
    EXPECT_FALSE(GetEnvironmentFolder("ZUMO_TEST_HELP_FOLDER_UNSET", folder, display));
    // An unset variable clears both outputs, unlike the case without write access further down.
    EXPECT_TRUE(folder.IsEmpty() && display.IsEmpty());
    ScopedEnv set("ZUMO_TEST_HELP_FOLDER", m_root);
    EXPECT_TRUE(GetEnvironmentFolder("ZUMO_TEST_HELP_FOLDER", folder, display));
    EXPECT_EQ(folder, CString(m_root));
    EXPECT_FALSE(display.IsEmpty());

    folder = "kept";
    display = "kept too";
    // The fault is set for the root folder in both spellings, so the write check fails whichever
    // of them it uses.
    FaultInjector::Fail(FaultOp::OpenWrite, P(""));
    FaultInjector::Fail(FaultOp::OpenWrite, CString(m_root));
    // The variable exists, so the result is still true, but both outputs keep their old values.
    // The return value alone does not tell that the folder was taken.
    EXPECT_TRUE(GetEnvironmentFolder("ZUMO_TEST_HELP_FOLDER", folder, display));
    EXPECT_EQ(folder, "kept");
    EXPECT_EQ(display, "kept too");
}

} // namespace
} // namespace zumo::test
