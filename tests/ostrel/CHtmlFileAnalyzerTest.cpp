/*
 * Checks how a page is loaded, split into head, body and tail, cut into tags and text, and
 * searched. The counting tests go the whole way from a file in a temporary folder to the number of
 * matches, while the split tests pass text straight to the static functions. Loading ends each
 * line with CR LF, which matters to the split because a body needs some text after it.
 */
#include "ostrel/CHtmlFileAnalyzer.h"

#include "support/LineListReading.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zumo::test::Lines;

class HtmlFileAnalyzerTest : public zumo::test::TempFolderFixture {
protected:
    // Each call writes the page anew and uses a fresh analyzer, so no state passes from one count
    // to the next.
    int Count(const QByteArray& page, const char* search, bool ignoreCase)
    {
        Write("page.htm", page);
        CHtmlFileAnalyzer analyzer;
        EXPECT_EQ(analyzer.Load(P("page.htm")), 1);
        return analyzer.CountMatches(search, ignoreCase);
    }
};

TEST_F(HtmlFileAnalyzerTest, CountsBodyTextPiecesThatHoldTheSearchText)
{
    const QByteArray page = "<html><head><title>Archive</title></head>\r\n"
                            "<body bgcolor=\"archive\">\r\n"
                            "<p>Archive one, Archive two</p>\r\n"
                            "<p>the Archive</p>\r\n"
                            "<p>an <b>arch</b>ive split by a tag</p>\r\n"
                            "</body></html>\r\n";
    EXPECT_EQ(Count(page, "archive", true), 2); // pieces, not occurrences; head and tags not searched
    // The only unbroken lower-case "archive" is in the bgcolor attribute, and the one in the last
    // paragraph is split by a tag into "arch" and "ive".
    EXPECT_EQ(Count(page, "archive", false), 0);
    EXPECT_EQ(Count(page, "Archive", false), 2);
    EXPECT_EQ(Count(page, "bgcolor", true), 0);
}

TEST_F(HtmlFileAnalyzerTest, APageWithoutHeadOrClosingBodyHasNothingToFind)
{
    struct Case {
        QByteArray page;
        int count;
    };
    // Text is found only when something stands before the body tag, the body is closed and
    // something follows it. The first page has nothing before the tag and the second never closes
    // it.
    const Case cases[] = {
        {"<body>word</body>\r\n", 0},
        {"<html><body>word\r\n", 0},
        {"<html><BODY>word</Body>", 1}, // the reader's line end makes the tail
        {"<html><BoDy>word</bOdY>x\r\n", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Count(c.page, "word", false), c.count) << c.page.toStdString();
}

TEST_F(HtmlFileAnalyzerTest, LoadKeepsPathAndFolderAndFailsWithoutText)
{
    CHtmlFileAnalyzer analyzer;
    EXPECT_EQ(analyzer.Load(P("missing.htm")), 0);
    Write("empty.htm", "");
    EXPECT_EQ(analyzer.Load(P("empty.htm")), 0);

    Write("two.htm", "a\nb");
    // The path is passed in quotes, yet GetPagePath gives it back without them.
    EXPECT_EQ(analyzer.Load("\"" + P("two.htm") + "\""), 1);
    EXPECT_EQ(analyzer.GetPageText(), "a\r\nb\r\n");
    EXPECT_EQ(analyzer.GetPagePath(), P("two.htm"));
    // The folder is kept without its closing separator, so the last character of P("") is cut off
    // for the comparison.
    EXPECT_EQ(analyzer.GetPageFolder(), P("").Left(P("").GetLength() - 1));
}

TEST(HtmlSplitTest, SplitBodyCutsTheGivenTextAtTagsOfAnyCase)
{
    CString head, body, tail;
    // An upper-cased "ß" is two letters: the cut positions must still fit the given text.
    ASSERT_TRUE(CHtmlFileAnalyzer::SplitBody(u"<p>Stra\u00DFe</p><Body a=1>x</BODY>y", head, body, tail));
    EXPECT_EQ(head, u"<p>Stra\u00DFe</p>");
    EXPECT_EQ(body, "<Body a=1>x</BODY>");
    EXPECT_EQ(tail, "y");

    // Each of these lacks one part: the head, the tail, then the closing tag.
    EXPECT_FALSE(CHtmlFileAnalyzer::SplitBody("<body>x</body>y", head, body, tail));
    EXPECT_FALSE(CHtmlFileAnalyzer::SplitBody("h<body>x</body>", head, body, tail));
    EXPECT_FALSE(CHtmlFileAnalyzer::SplitBody("h<body>x", head, body, tail));
    // A failed split still changes its outputs: the last call leaves "h" in head and empties body.
    // Callers must go by the return value.
    EXPECT_EQ(head, "h");
    EXPECT_EQ(body, "");
}

TEST(HtmlSplitTest, SplitTagsSeparatesTagsFromText)
{
    struct Case {
        const char* text;
        std::vector<CString> pieces;
    };
    // A tag runs from the first "<" to the next ">", so "<y<z>" is one piece. An unclosed tag
    // takes the rest of the text, and a ">" outside a tag is plain text.
    const Case cases[] = {
        {"a<b>c", {"a", "<b>", "c"}}, {"<b><i>", {"<b>", "<i>"}}, {"x<y<z>w", {"x", "<y<z>", "w"}},
        {"a<b c", {"a", "<b c"}},     {"a>b", {"a>b"}},           {"", {}},
    };
    for (const Case& c : cases) {
        CTextList list;
        // This line must be gone afterwards, as SplitTags replaces what the list held.
        list.AddLine("old");
        CHtmlFileAnalyzer::SplitTags(c.text, list);
        EXPECT_EQ(Lines(list), c.pieces) << c.text;
    }
}

} // namespace
