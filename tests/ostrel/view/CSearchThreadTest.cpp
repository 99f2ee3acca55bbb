// The full-text search of the help pages: the page search and the worker, run on its thread with a
// recording target (also built with ThreadSanitizer).
#include "ostrel/CSearchThread.h"
#include "ostrel/CSearchText.h"
#include "ostrel/CStatusObj.h"

#include "support/LineListReading.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace zumo::test {
namespace {

QByteArray Page(const QByteArray& body)
{
    return "<html><head><title>Archiv Titel</title></head><body>" + body + "</body></html>";
}

TEST(CSearchText, MatchesOnlyTheBodyTextAsAReaderSeesIt)
{
    const QString folder = MakeTempFolder();
    WriteAll(folder + "/page.htm",
             Page("<p class=\"archive\">The Archive &amp; its &lt;parts&gt;</p><p>Gr&ouml;&szlig;e &#228;</p>"
                  "<a href=\"archive.htm\">more</a><p>archive</p>"));
    const CString path(folder + "/page.htm");
    const struct {
        const char* text;
        bool ignoreCase;
        int count;
    } cases[] = {
        {"archive", true, 2},  // two text pieces; the attribute, the link target and the head do not count
        {"archive", false, 1}, // exact case
        {"Archive", false, 1},
        {"Titel", true, 0}, // the head's title is not searched
        {"class", true, 0}, // nor a tag
        {"amp", true, 0},   // references are compared as their characters
        {"& its <parts>", true, 1},
        {"\xC3\xB6\xC3\x9F"
         "e",
         true, 1},             // "öße"
        {"\xC3\x84", true, 1}, // "Ä" finds "&#228;" when case is ignored
        {"\xC3\x84", false, 0},
    };
    CSearchText search;
    for (const auto& c : cases)
        EXPECT_EQ(search.SearchFile(CString::FromUtf8(c.text), path, c.ignoreCase), c.count) << c.text;
    EXPECT_EQ(search.SearchFile("archive", CString(folder + "/missing.htm"), true), 0);
}

TEST(CSearchText, DamagedPagesGiveNoHitAndNoCrash)
{
    const QString folder = MakeTempFolder();
    const QByteArray damaged[] = {
        "",
        "archive",                                              // no body at all
        "<html><body>archive",                                  // no closing body tag
        "<body>archive</body>",                                 // nothing before the body
        Page("<p archive"),                                     // an unclosed tag
        Page("&#; &#x; &#99999999; &#xD800; &unknown archive"), // broken references
        QByteArray("\xFF\xFE<\0b\0", 6),                        // a cut UTF-16 page
        QByteArray(4096, '<'),
        QByteArray(4096, '&'),
    };
    CSearchText search;
    int n = 0;
    for (const QByteArray& bytes : damaged) {
        const QString path = folder + QString("/d%1.htm").arg(n++);
        WriteAll(path, bytes);
        const int count = search.SearchFile("archive", CString(path), true);
        EXPECT_LE(count, 1) << n;
    }
    // The broken references stay text: the word after them is still found.
    EXPECT_EQ(search.SearchFile("archive", CString(folder + "/d5.htm"), true), 1);
    EXPECT_EQ(search.SearchFile("&unknown", CString(folder + "/d5.htm"), true), 1);
    EXPECT_EQ(search.SearchFile("archive", CString(folder + "/d2.htm"), true), 0);
}

class Commands {
public:
    CStatusObj::Target Target()
    {
        return [this](UINT command) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_commands.push_back(command);
        };
    }
    std::vector<UINT> Take()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return std::move(m_commands);
    }

private:
    std::mutex m_lock;
    std::vector<UINT> m_commands;
};

class CSearchThreadTest : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        Touch("a.htm", Page("<p>Archive</p>"));
        Touch("sub/b.htm", Page("<p>nothing here</p>"));
        Touch("sub/c.htm", Page("<p>archive</p>"));
        status.m_target = commands.Target();
    }
    std::vector<CString> Hits()
    {
        CTextList moved;
        status.TakeHits(moved);
        return zumo::test::Lines(moved);
    }
    static void Fill(CTextList& list, std::initializer_list<const char*> lines)
    {
        for (const char* line : lines)
            list.AddLine(line);
    }

    CString Root() const { return CString(m_root); }

    Commands commands;
    CStatusObj status;
};

TEST_F(CSearchThreadTest, ReportsEachMatchingLineInOrderThenTheEnd)
{
    CTextList files;
    Fill(files, {"A?a.htm", "?a.htm", "no mark a.htm", "B?sub\\b.htm", "What? C?sub\\c.htm", "A again?a.htm",
                 "Gone?gone.htm"});
    CSearchThread search;
    ASSERT_TRUE(search.StartSearch(Root(), "archive", true, files, status));
    search.Wait();
    EXPECT_FALSE(search.IsRunning());

    // The page in two lines is reported twice; the lines without a page after a "?" are skipped.
    EXPECT_EQ(Hits(), (std::vector<CString>{"A?a.htm", "What? C?sub\\c.htm", "A again?a.htm"}));
    EXPECT_EQ(commands.Take(), (std::vector<UINT>{324, 324, 324, 325}));
    EXPECT_TRUE(Hits().empty());

    // Case-sensitive: "Archive" in a.htm no longer matches.
    ASSERT_TRUE(search.StartSearch(Root(), "archive", false, files, status));
    search.Wait();
    EXPECT_EQ(Hits(), (std::vector<CString>{"What? C?sub\\c.htm"}));
    EXPECT_EQ(commands.Take(), (std::vector<UINT>{324, 325}));
}

TEST_F(CSearchThreadTest, TheListIsTheWorkersOwnCopyAndAStartWhileRunningIsRefused)
{
    CTextList files;
    for (int i = 0; i < 200; ++i)
        files.AddLine("A?a.htm");
    CSearchThread search;
    ASSERT_TRUE(search.StartSearch(Root(), "archive", true, files, status));
    files.RemoveAll(); // the caller's list may change at once
    CTextList other;
    Fill(other, {"C?sub\\c.htm"});
    EXPECT_FALSE(search.StartSearch(Root(), "archive", true, other, status));
    search.Stop();
    EXPECT_FALSE(search.IsRunning());

    // Stopped after the page in hand: fewer hits than lines, and no end command.
    const std::vector<UINT> posted = commands.Take();
    EXPECT_LT(posted.size(), 200u);
    EXPECT_EQ(std::count(posted.begin(), posted.end(), 325u), 0);
    EXPECT_EQ(Hits().size(), posted.size());

    // A stopped search may be followed by a new one.
    ASSERT_TRUE(search.StartSearch(Root(), "archive", true, other, status));
    search.Wait();
    EXPECT_EQ(commands.Take(), (std::vector<UINT>{324, 325}));
}

TEST_F(CSearchThreadTest, HitsTakenWhileTheWorkerRunsAreNeitherLostNorDoubled)
{
    CTextList files;
    for (int i = 0; i < 40; ++i)
        files.AddLine(CString::Formatted("Page %d?a.htm", i));
    CSearchThread search;
    ASSERT_TRUE(search.StartSearch(Root(), "archive", true, files, status));
    std::vector<CString> taken;
    while (search.IsRunning()) {
        const std::vector<CString> some = Hits();
        taken.insert(taken.end(), some.begin(), some.end());
    }
    search.Wait();
    const std::vector<CString> rest = Hits();
    taken.insert(taken.end(), rest.begin(), rest.end());
    ASSERT_EQ(taken.size(), 40u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(taken[static_cast<std::size_t>(i)], CString::Formatted("Page %d?a.htm", i));
}

TEST_F(CSearchThreadTest, DestroyingARunningSearchEndsItsWorker)
{
    CTextList files;
    for (int i = 0; i < 500; ++i)
        files.AddLine("A?a.htm");
    {
        CSearchThread search;
        ASSERT_TRUE(search.StartSearch(Root(), "archive", true, files, status));
    }
    const std::vector<UINT> posted = commands.Take();
    EXPECT_LT(posted.size(), 500u);
    // Nothing is posted after the object is gone.
    EXPECT_TRUE(commands.Take().empty());
}

} // namespace
} // namespace zumo::test
