/*
 * Builds small folder trees on disk, runs CFileSearch over them and compares what it reports,
 * collects and copies with exact lists. A search given a callback hands it full paths one at a
 * time; a search without one keeps its hits for GetNextFound, GetResults and CopyFoundFiles, so
 * those calls come after Search. Since the lists are compared in order, the walk order is part of
 * what is checked: the files of a folder come before its sub-folders, and one mask is finished
 * before the next begins.
 */
#include "velmora/deploy/CFileSearch.h"

#include "platform/core/FaultInjector.h"
#include "support/TempFolderFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Reports = std::vector<CString>;

class CFileSearchTest : public zumo::test::TempFolderFixture {
protected:
    // Every report of a search of the root "R" with sub-folders.
    Reports ReportsOf(const CString& masks, std::vector<int>* fileCounts = nullptr)
    {
        Reports reports;
        CFileSearch search;
        // A return of 0 lets the search go on; CallbackStopsTheWholeSearch shows what another
        // value does. The reports hold full paths, and an empty folder comes with "<FOLDER>" in
        // front.
        search.Search(P("R"), TRUE, masks, 2999, 0, nullptr, [&](const CString& report, int, int files) {
            reports.push_back(report);
            if (fileCounts)
                fileCounts->push_back(files);
            return 0;
        });
        return reports;
    }
    // The collector's relative paths in order.
    Reports Collected(CFileSearch& search, const CString& masks, BOOL subFolders = TRUE)
    {
        search.Search(P("R"), subFolders, masks, 2999, 0, nullptr);
        Reports paths;
        // GetNextFound is called until it gives FALSE. Cutting off the length of the root keeps
        // the leading backslash, so a file a.txt in the root is listed as "\a.txt".
        for (CString path; search.GetNextFound(path);)
            paths.push_back(path.Mid(P("R").GetLength()));
        return paths;
    }
};

TEST_F(CFileSearchTest, FilesAndEmptyFoldersAreReportedAndCopied)
{
    Touch("R/a.txt", "A");
    Touch("R/sub/b.txt", "B");
    QDir().mkpath(Q("R/e"));
    const CString r = P("R");
    // The folder "sub" gets no report of its own, because it holds a file; only "e", which holds
    // nothing, is named.
    EXPECT_EQ(ReportsOf("*.*"), (Reports{r + "\\a.txt", "<FOLDER>" + r + "\\e", r + "\\sub\\b.txt"}));

    CFileSearch search;
    ASSERT_TRUE(search.SearchAndCopy(r, TRUE, "*.*", P("D"), nullptr));
    // The empty folder is neither in the result list nor in the count, though it is made in the
    // target below.
    EXPECT_EQ(search.GetResults(), "\\a.txt|\\sub\\b.txt|");
    EXPECT_EQ(search.GetFileCount(), 2);
    EXPECT_EQ(Read("D/a.txt"), "A");
    EXPECT_EQ(Read("D/sub/b.txt"), "B");
    EXPECT_TRUE(QFileInfo(Q("D/e")).isDir()) << "the empty folder reaches the copy";
    EXPECT_EQ(Entries("D"), (QStringList{"a.txt", "e", "sub"}));
}

TEST_F(CFileSearchTest, MasksRunInTurnAndTheFileCountRunsOn)
{
    Touch("R/b.htm");
    Touch("R/a.txt");
    Touch("R/more.txt/c.txt");
    Touch("R/more.txt/d.htm");
    CFileSearch search;
    // The folder more.txt is entered under "*.txt" because its own name matches that mask. Under
    // "*.htm" it is not entered, so d.htm is missing from the list.
    EXPECT_EQ(Collected(search, "*.txt|*.htm"), (Reports{"\\a.txt", "\\more.txt\\c.txt", "\\b.htm"}));
    EXPECT_EQ(search.GetFileCount(), 3) << "counted over both masks";
    ASSERT_TRUE(search.CopyFoundFiles(P("D")));
    EXPECT_EQ(Entries("D"), (QStringList{"a.txt", "b.htm", "more.txt"}));
    EXPECT_EQ(Entries("D/more.txt"), (QStringList{"c.txt"}));

    std::vector<int> counts;
    ReportsOf("*.txt|*.htm", &counts);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // The same object is searched again, and the hits of the search above must not show up in the
    // new list.
    EXPECT_EQ(Collected(search, "*.txt||*.htm"), (Reports{"\\a.txt", "\\more.txt\\c.txt"}))
        << "an empty mask ends the list";
}

TEST_F(CFileSearchTest, MaskWithAFolderAndMasksThatChooseTheFoldersEntered)
{
    Touch("R/top.txt");
    Touch("R/sub/b.txt");
    Touch("R/sub/deeper/c.txt");
    Touch("R/other/d.txt");
    Touch("R/x.zumoar");
    Touch("R/plain/y.zumoar");
    Touch("R/set.zumoar/z.zumoar");
    CFileSearch search;
    // The folder part of the mask moves the start of the walk to R\sub, but the paths stay
    // relative to R. The next call shows that a forward slash serves as well.
    EXPECT_EQ(Collected(search, "sub\\*.*"), (Reports{"\\sub\\b.txt", "\\sub\\deeper\\c.txt"}));
    EXPECT_EQ(Collected(search, "sub/*.*", FALSE), (Reports{"\\sub\\b.txt"}));
    EXPECT_EQ(Collected(search, "sub\\*.txt"), (Reports{"\\sub\\b.txt"})) << "deeper does not match the mask";
    EXPECT_EQ(Collected(search, "*.zumoar"), (Reports{"\\x.zumoar", "\\set.zumoar\\z.zumoar"}))
        << "folders whose names do not match are not entered";
    EXPECT_EQ(Collected(search, "*.TXT", FALSE), (Reports{"\\top.txt"}));
    EXPECT_TRUE(ReportsOf("*.txt").size() == 1) << "no empty-folder report for a mask that names files";
}

TEST_F(CFileSearchTest, WalkStaysInsideItsTree)
{
    Touch("outside/secret.txt");
    Touch("R/a.txt");
    // Following the first link would bring in secret.txt, and following the second would list
    // a.txt again and again; the exact count below rules out both.
    ASSERT_TRUE(QFile::link(Q("outside"), Q("R/link")));
    ASSERT_TRUE(QFile::link(Q("R"), Q("R/loop")));
    QString deep = "R";
    // One level more is made than the walk may enter. The expected kMaxDepth + 1 hits are a.txt
    // and one file for each level from 1 to kMaxDepth; the file of the deepest level is left out.
    for (int level = 1; level <= CFileSearch::kMaxDepth + 1; ++level) {
        deep += "/d";
        Touch(deep + QString("/level%1.txt").arg(level));
    }
    CFileSearch search;
    const Reports found = Collected(search, "*.*");
    ASSERT_EQ(found.size(), static_cast<size_t>(CFileSearch::kMaxDepth + 1));
    EXPECT_EQ(found.front(), "\\a.txt");
    EXPECT_TRUE(found.back().Find(QString("level%1.txt").arg(CFileSearch::kMaxDepth)) > 0);
}

TEST_F(CFileSearchTest, CallbackStopsTheWholeSearch)
{
    Touch("R/a/1.txt");
    Touch("R/a/2.txt");
    Touch("R/b/3.txt");
    Reports reports;
    CFileSearch search;
    // The 1 given back at the first hit ends the folder, its siblings and the second mask, so
    // 2.txt, 3.txt and the whole "*.txt" pass stay unreported.
    search.Search(P("R"), TRUE, "*.*|*.txt", 2999, 0, nullptr, [&](const CString& report, int, int) {
        reports.push_back(report);
        return 1;
    });
    EXPECT_EQ(reports, (Reports{P("R") + "\\a\\1.txt"}));
}

TEST_F(CFileSearchTest, CopyFailuresAndNothingToCopy)
{
    CFileSearch search;
    QDir().mkpath(Q("R"));
    EXPECT_FALSE(search.SearchAndCopy(P("R"), TRUE, "*.*", P("D"), nullptr)) << "an empty source";
    EXPECT_FALSE(search.SearchAndCopy(P("missing"), TRUE, "*.*", P("D"), nullptr));

    Touch("R/a.txt", "new a");
    Touch("R/b.txt", "new b");
    Touch("R/e/.hidden");
    Touch("D/a.txt", "old a");
    ASSERT_TRUE(search.SearchAndCopy(P("R"), TRUE, "*.*", P("D"), nullptr));
    EXPECT_EQ(Read("D/a.txt"), "new a") << "an existing file is overwritten";
    EXPECT_TRUE(QFileInfo(Q("D/e")).isDir());

    // With c.txt inside, "e" is no longer an empty folder, so D2/e comes from copying a file. That
    // file is listed after b.txt, whose copy is refused, and so proves that the loop went on.
    Touch("R/e/c.txt", "c");
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("D2/b.txt"));
    EXPECT_FALSE(search.SearchAndCopy(P("R"), TRUE, "*.*", P("D2"), nullptr));
    EXPECT_EQ(Entries("D2"), (QStringList{"a.txt", "e"})) << "the copy goes on after a failure";
    EXPECT_EQ(Read("D2/e/c.txt"), "c");

    // The fault for D2/b.txt is lifted first, so that the refused folder D3/f alone accounts for
    // the FALSE result.
    zumo::FaultInjector::Clear();
    QDir().mkpath(Q("R/f"));
    zumo::FaultInjector::Fail(zumo::FaultOp::Mkdir, P("D3/f"));
    EXPECT_FALSE(search.SearchAndCopy(P("R"), TRUE, "*.*", P("D3"), nullptr)) << "an empty folder not made";
}

TEST_F(CFileSearchTest, NamesThatDifferOnlyInCaseAreCopiedInListOrder)
{
    // On a case-sensitive disk both sources exist; their target is one file (the layer finds names
    // without regard to case), and the name listed later wins as with one file copied after the other, while other
    // files are copied beside them.
    for (int i = 0; i < 40; ++i) {
        // The two sources differ greatly in size: a wrong order would leave the wrong length, and
        // a short file written over a long one without truncating would leave bytes of 'a' behind.
        const QString folder = QString("R/d%1/").arg(i);
        Touch(folder + "a.txt", QByteArray(30000, 'a'));
        Touch(folder + "A.txt", QByteArray(10, 'B'));
        Touch(folder + "other.txt", "o");
    }
    CFileSearch search;
    ASSERT_TRUE(search.SearchAndCopy(P("R"), TRUE, "*.*", P("D"), nullptr));
    // Three sources in 40 folders give 120. Both spellings count, although only 80 files arrive.
    EXPECT_EQ(search.GetFileCount(), 120);
    const QString results = search.GetResults().toQString();
    for (int i = 0; i < 40; ++i) {
        const QString folder = QString("D/d%1").arg(i);
        // The test does not assume which spelling is listed last but reads it from the results.
        // The backslash after the number keeps d1 from matching d10.
        const bool upperLast =
            results.indexOf(QString("\\d%1\\A.txt").arg(i)) > results.indexOf(QString("\\d%1\\a.txt").arg(i));
        QStringList names = Entries(folder);
        ASSERT_EQ(names.size(), 2) << folder.toStdString();
        // What remains is the one merged target, whichever spelling its name took.
        ASSERT_TRUE(names.removeOne("other.txt"));
        EXPECT_EQ(Read(folder + "/" + names.front()), upperLast ? QByteArray(10, 'B') : QByteArray(30000, 'a'))
            << folder.toStdString();
        EXPECT_EQ(Read(folder + "/other.txt"), "o");
    }
}

} // namespace
