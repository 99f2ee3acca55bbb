/*
 * Checks a list of text lines: its loading and saving in the ANSI code page, its reading position,
 * and its merging, copying, joining and splitting. The file tests work in a temporary folder and
 * compare exact bytes, with a write fault injected for the failing save. The others need no files
 * and compare whole lists through Lines. Many start from an "old" or "stale" value to show that a
 * call replaces what was there.
 */
#include "ostrel/CTextList.h"

#include "support/LineListReading.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zumo::FaultInjector;
using zumo::FaultOp;

using zumo::test::Lines;

void Fill(CTextList& list, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        list.AddLine(line);
}

class TextListFileTest : public zumo::test::TempFolderFixture {};

TEST_F(TextListFileTest, LoadingSplitsAtLineFeedsAndDropsCarriageReturns)
{
    struct Case {
        QByteArray bytes;
        std::vector<CString> lines;
    };
    // Only a line feed ends a line, and carriage returns vanish even when doubled: "\r\nx\r\r\n"
    // gives "" and "x". Text after the last line feed is still a line, but a closing line feed
    // adds no empty one.
    const Case cases[] = {
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\nx\r\r\n", {"", "x"}},
        {"", {}},
        {"Preis \x80 5\r\n", {"Preis \u20AC 5"}}, // ANSI code page
    };
    for (const Case& c : cases) {
        Write("list.txt", c.bytes);
        CTextList list;
        ASSERT_TRUE(list.LoadFromFile(P("list.txt"))) << c.bytes.toStdString();
        EXPECT_EQ(Lines(list), c.lines) << c.bytes.toStdString();
    }
}

TEST_F(TextListFileTest, LoadingAMissingFileFailsAndEmptiesTheList)
{
    CTextList list;
    Fill(list, {"old"});
    EXPECT_FALSE(list.LoadFromFile(P("missing.txt")));
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(TextListFileTest, SavingWritesCrLfLinesOrJoinedText)
{
    CTextList list;
    Fill(list, {"a", "", "\u20AC"});
    ASSERT_TRUE(list.SaveToFile(P("feeds.txt"), true));
    // The euro sign is the single byte 0x80 in this code page, and the empty line keeps its own CR
    // LF.
    EXPECT_EQ(Read("feeds.txt"), QByteArray("a\r\n\r\n\x80\r\n"));
    ASSERT_TRUE(list.SaveToFile(P("joined.txt"), false));
    // Without line ends the empty line leaves no trace, so this form cannot be loaded back into
    // the same lines.
    EXPECT_EQ(Read("joined.txt"), QByteArray("a\x80"));

    CTextList again;
    ASSERT_TRUE(again.LoadFromFile(P("feeds.txt")));
    EXPECT_EQ(Lines(again), Lines(list));
}

TEST_F(TextListFileTest, SavingAnEmptyListCreatesNoFile)
{
    CTextList list;
    // The result is left unchecked; what counts is that no file appears.
    list.SaveToFile(P("empty.txt"), true);
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(TextListFileTest, AFailedSaveReportsFailureAndKeepsTheOldFile)
{
    Write("list.txt", "old\r\n");
    // Writes in the temporary folder fail from here until Clear.
    FaultInjector::Fail(FaultOp::Write, P(""));
    CTextList list;
    Fill(list, {"new"});
    EXPECT_FALSE(list.SaveToFile(P("list.txt"), true));
    FaultInjector::Clear();
    // The old bytes must survive, so saving may not empty the target before the new content has
    // been written.
    EXPECT_EQ(Read("list.txt"), QByteArray("old\r\n"));
}

TEST(TextListTest, ReadingPastTheEndGivesEmptyLinesUntilRewound)
{
    CTextList list;
    Fill(list, {"one", ""});
    CString line;
    EXPECT_TRUE(list.GetNextLine(line));
    EXPECT_EQ(line, "one");
    EXPECT_TRUE(list.GetNextLine(line)); // an empty line is still a line
    EXPECT_EQ(line, "");
    // Shows that a failed read also clears the line passed in.
    line = "stale";
    EXPECT_FALSE(list.GetNextLine(line));
    EXPECT_EQ(line, "");
    list.AddLine("three");
    // Once the end has been reached, an added line does not resume the reading; only Rewind does.
    EXPECT_FALSE(list.GetNextLine(line));
    list.Rewind();
    EXPECT_TRUE(list.GetNextLine(line));
    EXPECT_EQ(line, "one");

    CTextList empty;
    EXPECT_FALSE(empty.GetNextLine(line));
}

TEST(TextListTest, AddMissingAddsEachNewLineOnceAndMatchesLetterCase)
{
    CTextList list;
    Fill(list, {"a.htm"});
    CTextList other;
    // "a.htm" is already in the list and the second "b.htm" repeats one just added, so both are
    // skipped. "A.htm" differs in letter case and counts as new.
    Fill(other, {"b.htm", "a.htm", "b.htm", "A.htm"});
    list.AddMissing(other);
    EXPECT_EQ(Lines(list), (std::vector<CString>{"a.htm", "b.htm", "A.htm"}));
    EXPECT_TRUE(list.Contains("A.htm"));
    EXPECT_FALSE(list.Contains("a.HTM"));

    // Here the list read is also the list written: it must add nothing and come to an end.
    list.AddMissing(list);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(TextListTest, CopyFromReplacesTheLinesAndReadsTheOtherListWhole)
{
    CTextList list;
    Fill(list, {"old"});
    CTextList other;
    Fill(other, {"x", "y"});
    CString line;
    other.GetNextLine(line); // a half-read list is still copied from its first line
    list.CopyFrom(other);
    EXPECT_EQ(Lines(list), (std::vector<CString>{"x", "y"}));

    // Copying a list onto itself must not empty it before its lines are read.
    list.CopyFrom(list);
    EXPECT_EQ(Lines(list), (std::vector<CString>{"x", "y"}));
}

TEST(TextListTest, GetTextEndsEveryLineWithALineFeed)
{
    CTextList list;
    CString text("stale");
    list.GetText(text);
    EXPECT_EQ(text, "");
    // The last line is empty but gets its line feed too, so two lines give two line feeds.
    Fill(list, {"a", ""});
    list.GetText(text);
    EXPECT_EQ(text, "a\n\n");
}

TEST(TextListTest, SplitCutsAtEverySeparator)
{
    struct Case {
        const char* text;
        const char* separator;
        std::vector<CString> lines;
    };
    // A separator at the start gives an empty first line, but one at the end adds none. Empty text
    // gives no lines, and an empty separator leaves the text whole.
    const Case cases[] = {
        {"one\n\ntwo", "\n", {"one", "", "two"}},
        {"one\n", "\n", {"one"}},
        {"\none", "\n", {"", "one"}},
        {"", "\n", {}},
        {"a--b--", "--", {"a", "b"}},
        {"a-b", "", {"a-b"}},
    };
    for (const Case& c : cases) {
        CTextList list;
        Fill(list, {"old"});
        list.Split(c.text, c.separator);
        EXPECT_EQ(Lines(list), c.lines) << c.text << " / " << c.separator;
    }
}

} // namespace
