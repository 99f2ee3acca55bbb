// The main frame's search commands: starting from the contents tree, taking the hits into the
// results tree, counting them, and the status texts in both languages.
#include "FakeHelpTree.h"

#include "ostrel/CSearchRun.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace zumo::test {
namespace {

class CSearchRunTest : public TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        Touch("a.htm", "<html><head></head><body><p>Archive</p></body></html>");
        Touch("b.htm", "<html><head></head><body><p>other</p></body></html>");
        settings.workingFolder = CString(m_root);
        run.Attach(
            &settings,
            [this](UINT command) {
                std::lock_guard<std::mutex> guard(lock);
                posted.push_back(command);
            },
            [this](const CString& text) { statusTexts.push_back(text); });
        CTextList lines;
        for (const char* line : {"Help\\*?", "Alpha?a.htm", "Beta?b.htm", "Alpha twice?a.htm"})
            lines.AddLine(line);
        contents.LoadFromList(lines);
    }

    HelpSettings settings;
    CSearchRun run;
    FakeHelpTree contents;
    FakeHelpTree results;
    std::mutex lock;
    std::vector<UINT> posted;
    std::vector<CString> statusTexts;
};

TEST_F(CSearchRunTest, HitsFillTheResultsBelowTheHeaderAndEveryReportCounts)
{
    settings.uiLanguageText = "ENGLISH";
    ASSERT_TRUE(run.OnStartSearch("archive", false, contents, results, "My Help"));
    run.Wait();
    ASSERT_EQ(results.items.size(), 1u);
    EXPECT_EQ(results.items[0].text, CString("My Help - Search results\\*"));
    EXPECT_EQ(posted, (std::vector<UINT>{324, 324, 325}));

    // The two reports arrive with one 324; the second finds nothing and changes nothing.
    EXPECT_EQ(run.OnSearchHit(results), 2);
    EXPECT_EQ(run.OnSearchHit(results), 0);
    run.OnSearchFinished();
    // The page of two contents lines is listed once, and counted twice.
    ASSERT_EQ(results.items.size(), 2u);
    EXPECT_EQ(results.items[1].text, CString("Alpha"));
    EXPECT_EQ(results.items[1].page, CString("a.htm"));
    EXPECT_EQ(run.GetHitCount(), 2);
    EXPECT_EQ(statusTexts, (std::vector<CString>{"Search files for: \"archive\"", "Search completed, found 2 files"}));

    // The next search clears the results and the count.
    ASSERT_TRUE(run.OnStartSearch("ARCHIVE", true, contents, results, "My Help"));
    run.Wait();
    run.OnSearchHit(results);
    EXPECT_EQ(results.items.size(), 1u);
    EXPECT_EQ(run.GetHitCount(), 0);
}

TEST_F(CSearchRunTest, GermanTexts)
{
    settings.uiLanguageText = "GERMAN";
    ASSERT_TRUE(run.OnStartSearch("other", false, contents, results, "Hilfe"));
    run.Wait();
    run.OnSearchHit(results);
    run.OnSearchFinished();
    EXPECT_EQ(results.items[0].text, CString("Hilfe - Suchergebnisse\\*"));
    EXPECT_EQ(statusTexts,
              (std::vector<CString>{"Dateien durchsuchen nach: \"other\"", "Suche beendet, 1 Dateien gefunden"}));
}

TEST_F(CSearchRunTest, NoTextOrNoPagesStartsNothingAndChangesNothing)
{
    results.items.push_back({"earlier", "x.htm"});
    EXPECT_FALSE(run.OnStartSearch("", false, contents, results, "T"));
    FakeHelpTree empty;
    EXPECT_FALSE(run.OnStartSearch("archive", false, empty, results, "T"));
    EXPECT_EQ(results.items.size(), 1u);
    EXPECT_TRUE(statusTexts.empty());
    EXPECT_FALSE(run.IsRunning());
}

} // namespace
} // namespace zumo::test
