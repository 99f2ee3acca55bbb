// The copy tool's search and copy workers, run on their threads with a recording poster.
#include "companions/jostal/CFileSearchThread.h"
#include "companions/jostal/CJostalThread.h"

#include "foundation/PathHelpers.h"
#include "platform/core/FaultInjector.h"

#include "support/TempFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace {

using zumo::FaultInjector;
using zumo::FaultOp;

// Records the commands that the workers post. The posts come from worker threads while the test
// thread counts them, so both sides take the lock.
class Posts {
public:
    // The returned function keeps a pointer to this object, so the recorder has to outlive each
    // worker that was given it. As a fixture member it outlives the threads declared in a test
    // body.
    CFileSearchThread::Poster Poster()
    {
        return [this](UINT command) {
            std::lock_guard<std::mutex> guard(m_lock);
            m_commands.push_back(command);
        };
    }
    // Counts all posts since the fixture was set up; nothing clears the list between two runs in
    // one test.
    int Count(UINT command)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return static_cast<int>(std::count(m_commands.begin(), m_commands.end(), command));
    }

private:
    std::mutex m_lock;
    std::vector<UINT> m_commands;
};

class JostalThreads : public zumo::test::TempFolderFixture {
protected:
    // Runs a whole search and returns its list once the thread has ended. The check for exactly
    // one end post means that a test can call this only once, because the recorder keeps adding
    // up; Copy calls it too.
    std::vector<CString> Search(const CString& masks = CString("*.*"), const CString& exclusion = CString(),
                                BOOL subFolders = TRUE)
    {
        CFileSearchThread search;
        EXPECT_TRUE(search.Start(m_posts.Poster(), P("src"), subFolders, masks, exclusion));
        search.Wait();
        EXPECT_EQ(m_posts.Count(CFileSearchThread::kSearchDone), 1);
        return search.GetFound();
    }
    // Search and copy everything into dst; the copy thread stays for inspection.
    void Copy(CJostalThread& copy, BOOL onlyNewer = FALSE, const CString& exclusion = CString())
    {
        // The destination has to exist before the start, since a copy into a missing folder is
        // refused.
        QDir().mkpath(Q("dst"));
        // The search has ended before the copy starts, so the worker gets a finished list here. A
        // failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(copy.Start(m_posts.Poster(), Search(CString("*.*"), exclusion), P("src"), P("dst"), onlyNewer));
        copy.Wait();
        EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 1);
    }
    void SetTime(const QString& relative, const QDateTime& time)
    {
        // The file must be open for its time to be set, and ReadWrite keeps its content, which the
        // tests read afterwards.
        QFile file(Q(relative));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    Posts m_posts;
};

TEST_F(JostalThreads, CopiesTheTreeWithEmptyFoldersAndDropsExcludedExtensions)
{
    Touch("src/c.txt");
    // Upper case on disk against "bak" in the exclusion list: the extension is compared without
    // regard to case.
    Touch("src/a.BAK");
    Touch("src/sub/b.tmp");
    Touch("src/sub/noext");
    Touch("src/dot.d/plain");
    QDir().mkpath(Q("src/empty/inner"));
    CJostalThread copy;
    Copy(copy, FALSE, CString("bak|tmp"));
    EXPECT_TRUE(QFileInfo(Q("dst/c.txt")).isFile());
    EXPECT_TRUE(QFileInfo(Q("dst/sub/noext")).isFile());
    EXPECT_TRUE(QFileInfo(Q("dst/dot.d/plain")).isFile()); // a dotted folder gives no extension
    EXPECT_FALSE(QFileInfo::exists(Q("dst/a.BAK")));
    EXPECT_FALSE(QFileInfo::exists(Q("dst/sub/b.tmp")));
    EXPECT_TRUE(QFileInfo(Q("dst/empty/inner")).isDir());
    // c.txt, noext and plain. The empty folders are created in the destination but do not count as
    // copied files.
    EXPECT_EQ(copy.GetProgressCount(), 3);
    EXPECT_EQ(m_posts.Count(CJostalThread::kFileCopied), 1); // nobody read the list after the first post
    EXPECT_EQ(copy.GetErrorCount(), 0);
}

TEST_F(JostalThreads, AnEmptyItemInTheExclusionListDropsFilesWithoutExtension)
{
    Touch("src/noext");
    Touch("src/a.txt");
    // The list splits into "bak", an empty item and "tmp". A file without an extension has an
    // empty one, so the middle item matches noext and only a.txt remains.
    const std::vector<CString> found = Search(CString("*.*"), CString("bak||tmp"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].Right(5) == "a.txt");
}

TEST_F(JostalThreads, FolderFoundIsPostedOncePerFolderAndAMaskLimitsTheFoldersEntered)
{
    Touch("src/a.txt");
    Touch("src/b.txt");
    Touch("src/x.txt.d/c.txt");
    Touch("src/other/d.txt");
    const std::vector<CString> found = Search(CString("*.txt"));
    EXPECT_EQ(found.size(), 2u); // "other" does not match the mask, "x.txt.d" does not either
    // a.txt and b.txt lie in the same folder, so the second file brings no further post.
    EXPECT_EQ(m_posts.Count(CFileSearchThread::kFolderFound), 1);
}

TEST_F(JostalThreads, AFolderChangeIsPostedAgainOnlyOnceTheLastFolderWasRead)
{
    for (const char* file : {"src/a/1.txt", "src/a/2.txt", "src/b/3.txt", "src/c/4.txt", "src/c/5.txt"})
        Touch(file);
    // A reader that looks at the last folder on each post, as the view does, sees each folder once;
    // without one, the first post stands for all three.
    for (const bool reader : {true, false}) {
        SCOPED_TRACE(reader);
        CFileSearchThread search;
        int posts = 0;
        QStringList shown;
        // The callback runs on the search thread and changes plain local variables, so the test
        // reads them only after Wait has returned.
        ASSERT_TRUE(search.Start(
            [&](UINT command) {
                if (command != CFileSearchThread::kFolderFound)
                    return;
                ++posts;
                if (reader) {
                    CString name;
                    // The last folder is read from inside the post, so the search must not hold
                    // the lock of its list while it posts, or this call would block its own
                    // thread.
                    GetFileNamePart(search.GetLastFolder(), name);
                    shown << name.toQString();
                }
            },
            P("src"), TRUE, CString("*.*"), CString()));
        search.Wait();
        EXPECT_EQ(posts, reader ? 3 : 1);
        EXPECT_EQ(shown, reader ? QStringList({"a", "b", "c"}) : QStringList());
    }
}

TEST_F(JostalThreads, LinkedFoldersAreNotFollowed)
{
    Touch("outside/secret.txt");
    Touch("src/a.txt");
    // The link points to a folder beside the source. If the walk entered it, secret.txt would end
    // up in dst/link.
    ASSERT_TRUE(QFile::link(Q("outside"), Q("src/link")));
    CJostalThread copy;
    Copy(copy);
    EXPECT_TRUE(QFileInfo(Q("dst/a.txt")).isFile());
    EXPECT_FALSE(QFileInfo::exists(Q("dst/link")));
}

// The contents tell which files were written: sources hold "new", targets hold "old". A target of
// the same age stays, one that is 60 seconds older is replaced, and a missing one is always
// copied, which makes two copies.
TEST_F(JostalThreads, CopyOnlyNewerFilesComparesModificationTimes)
{
    const QDateTime now = QDateTime::currentDateTime();
    Touch("src/same.txt", "new");
    Touch("src/older-target.txt", "new");
    Touch("src/missing-target.txt", "new");
    Touch("dst/same.txt", "old");
    Touch("dst/older-target.txt", "old");
    // Both times are set from one value, because files touched one after the other could differ
    // slightly and make the equal case depend on chance.
    SetTime("src/same.txt", now);
    SetTime("dst/same.txt", now);
    SetTime("src/older-target.txt", now);
    SetTime("dst/older-target.txt", now.addSecs(-60));
    CJostalThread copy;
    Copy(copy, TRUE);
    EXPECT_EQ(Read("dst/same.txt"), "old");
    EXPECT_EQ(Read("dst/older-target.txt"), "new");
    EXPECT_EQ(Read("dst/missing-target.txt"), "new");
    EXPECT_EQ(copy.GetProgressCount(), 2);
    EXPECT_EQ(copy.GetErrorCount(), 0);
}

TEST_F(JostalThreads, AFailedFileIsRecordedAndTheOthersAreStillCopied)
{
    Touch("src/a.txt");
    Touch("src/sub/b.txt");
    Touch("src/sub/c.txt");
    // The fault is tied to the target path, so reading the source works and only the opening of
    // this one target fails.
    FaultInjector::Fail(FaultOp::OpenWrite, P("dst/sub/b.txt"));
    CJostalThread copy;
    Copy(copy);
    // a.txt and c.txt. The failed b.txt appears in the error list and not in the progress count.
    EXPECT_EQ(copy.GetProgressCount(), 2);
    const std::vector<CFileRecord> errors = copy.GetErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].m_strFileName, "b.txt");
    EXPECT_TRUE(QFileInfo(Q("dst/sub/c.txt")).isFile());
}

TEST_F(JostalThreads, ASourceWithTrailingSeparatorsWritesInsideTheDestination)
{
    Touch("src/sub/a.txt");
    QDir().mkpath(Q("dst"));
    CFileSearchThread search;
    // Search and copy both get the source with its two trailing separators, so the found items
    // have to be matched against the same untidy folder name.
    ASSERT_TRUE(search.Start(m_posts.Poster(), P("src//"), TRUE, CString("*.*"), CString()));
    search.Wait();
    CJostalThread copy;
    ASSERT_TRUE(copy.Start(m_posts.Poster(), search.GetFound(), P("src//"), P("dst"), FALSE));
    copy.Wait();
    EXPECT_TRUE(QFileInfo(Q("dst/sub/a.txt")).isFile());
    // Lists the temporary folder itself. A relative part that lost its separator would be joined
    // to the destination's name and leave something like "dstsub" beside dst.
    EXPECT_EQ(Entries(), QStringList({"dst", "src"}));
}

TEST_F(JostalThreads, StartsAreRefusedWithoutFoldersOrWhileRunning)
{
    Touch("src/a.txt");
    QDir().mkpath(Q("dst"));
    CFileSearchThread search;
    // Three reasons to refuse a search, one per line: an empty source, a source that does not
    // exist, and no poster.
    EXPECT_FALSE(search.Start(m_posts.Poster(), CString(), TRUE, CString("*.*"), CString()));
    EXPECT_FALSE(search.Start(m_posts.Poster(), P("missing"), TRUE, CString("*.*"), CString()));
    EXPECT_FALSE(search.Start(nullptr, P("src"), TRUE, CString("*.*"), CString()));
    CJostalThread copy;
    const std::vector<CString> list{P("src/a.txt")};
    EXPECT_FALSE(copy.Start(m_posts.Poster(), list, P("src"), P("missing"), FALSE));
    EXPECT_FALSE(copy.Start(m_posts.Poster(), list, CString(), P("dst"), FALSE));
    // A worker held inside its first post: a second start meanwhile is refused.
    std::mutex gate;
    // Locked before the start, so that the worker is sure to block in its first post.
    gate.lock();
    bool entered = false;
    std::mutex enteredLock;
    ASSERT_TRUE(copy.Start(
        [&](UINT) {
            {
                // The flag has its own lock, released before the worker waits at the gate. With
                // the gate itself as the guard, the loop below could never read the flag.
                std::lock_guard<std::mutex> guard(enteredLock);
                entered = true;
            }
            std::lock_guard<std::mutex> hold(gate);
        },
        list, P("src"), P("dst"), FALSE));
    // Polls until the worker is inside its post. The guard ends with each pass, which gives the
    // worker its chance to take the lock. From here until the gate opens the copy is certain to be
    // running.
    for (;;) {
        std::lock_guard<std::mutex> guard(enteredLock);
        if (entered)
            break;
    }
    EXPECT_FALSE(copy.Start(m_posts.Poster(), list, P("src"), P("dst"), FALSE));
    // Has to come before Wait, because the worker cannot end while its post is held.
    gate.unlock();
    copy.Wait();
    // The running copy posts to the function above and not to the recorder, so a count of 0 shows
    // that the refused start did not run anything or swap the poster. The progress of 1 shows that
    // it added no work either.
    EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 0);
    EXPECT_EQ(copy.GetProgressCount(), 1);
}

// A search held inside its first post (its first file was found): that file is copied, and the copy
// waits for the rest instead of ending.
class HeldSearch {
public:
    // A mutex has to be unlocked by the thread that locked it, so the object is created and
    // released on the test thread.
    HeldSearch() { m_gate.lock(); }
    // Opens the gate if the test has not done so, since a mutex must not be destroyed while it is
    // locked.
    ~HeldSearch() { Release(); }
    CFileSearchThread::Poster Poster(Posts& posts)
    {
        // The post is recorded before the wait, so the test can see it while the walk is held. The
        // function refers to this object and to the recorder, and both have to outlive the search.
        return [this, inner = posts.Poster()](UINT command) {
            inner(command);
            // Only folder posts are counted, and only the first one stops. The guard ends with the
            // statement, so the walk goes on as soon as the gate opens and later posts pass
            // straight through.
            if (command == CFileSearchThread::kFolderFound && ++m_folders == 1)
                std::lock_guard<std::mutex> hold(m_gate);
        };
    }
    void Release()
    {
        // The exchange lets the unlock happen once, even though a test calls Release and the
        // destructor calls it again. Unlocking a mutex that is not held is undefined.
        if (!m_released.exchange(true))
            m_gate.unlock();
    }

private:
    std::mutex m_gate;
    std::atomic<int> m_folders{0};
    std::atomic<bool> m_released{false};
};

TEST_F(JostalThreads, ACopyStartedWithTheSearchCopiesWhatIsFoundWhileTheWalkGoesOn)
{
    Touch("src/a/1.txt");
    Touch("src/b/2.txt");
    Touch("src/b/3.txt");
    QDir().mkpath(Q("src/empty"));
    QDir().mkpath(Q("dst"));
    HeldSearch held;
    CFileSearchThread search;
    ASSERT_TRUE(search.Start(held.Poster(m_posts), P("src"), TRUE, CString("*.*"), CString()));
    CJostalThread copy;
    // This start takes the search itself instead of a list, so the copy draws items from it while
    // the walk still runs. The search is declared first and therefore outlives the copy.
    ASSERT_TRUE(copy.Start(m_posts.Poster(), search, P("src"), P("dst"), FALSE));
    // Waits at most 2000 times 5 ms, about ten seconds, so a copy that makes no progress fails the
    // checks below instead of hanging the test.
    for (int i = 0; i < 2000 && copy.GetProgressCount() < 1; ++i)
        QThread::msleep(5);
    // Only a/1.txt has been found so far. The copy has handled it and must stay alive without an
    // end post, because the walk may still bring more.
    EXPECT_EQ(copy.GetProgressCount(), 1);
    EXPECT_TRUE(copy.IsRunning());
    EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 0);
    // The gate opens before either Wait: the walk is stuck behind it, and the copy waits for the
    // walk.
    held.Release();
    search.Wait();
    copy.Wait();
    EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 1);
    // The three files; src/empty is created in the destination without being counted.
    EXPECT_EQ(copy.GetProgressCount(), 3);
    EXPECT_TRUE(QFileInfo(Q("dst/b/3.txt")).isFile());
    EXPECT_TRUE(QFileInfo(Q("dst/empty")).isDir());
}

TEST_F(JostalThreads, ACopyFedByASearchEndsWhenThereIsNoWalkOrItIsDestroyedWaiting)
{
    Touch("src/a/1.txt");
    Touch("src/b/2.txt");
    QDir().mkpath(Q("dst"));
    CFileSearchThread idle; // never started: nothing to wait for
    {
        CJostalThread copy;
        ASSERT_TRUE(copy.Start(m_posts.Poster(), idle, P("src"), P("dst"), FALSE));
        // A search that was never started counts as finished, so the copy ends at once with
        // nothing copied and still posts its end.
        copy.Wait();
        EXPECT_EQ(copy.GetProgressCount(), 0);
        EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 1);
    }
    HeldSearch held;
    CFileSearchThread search;
    ASSERT_TRUE(search.Start(held.Poster(m_posts), P("src"), TRUE, CString("*.*"), CString()));
    {
        CJostalThread copy;
        ASSERT_TRUE(copy.Start(m_posts.Poster(), search, P("src"), P("dst"), FALSE));
        for (int i = 0; i < 2000 && copy.GetProgressCount() < 1; ++i)
            QThread::msleep(5);
        EXPECT_EQ(copy.GetProgressCount(), 1); // all that the held walk has found
    }                                          // destroyed while it waits for the held walk
    // One end post from the copy on the idle search and one from the copy just destroyed. The gate
    // is still closed here, so the destructor has to break off the wait for the walk and cannot
    // wait for the walk's end.
    EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 2);
    held.Release();
    search.Wait();
    // The walk is not disturbed by the loss of its reader and finds both files.
    EXPECT_EQ(search.GetFoundCount(), 2);
}

TEST_F(JostalThreads, TheListsMayBeReadWhileTheWorkersFillThem)
{
    for (int i = 0; i < 300; ++i)
        Touch(QString("src/d%1/f%2.txt").arg(i % 7).arg(i));
    QDir().mkpath(Q("dst"));
    CFileSearchThread search;
    ASSERT_TRUE(search.Start(m_posts.Poster(), P("src"), TRUE, CString("*.*"), CString()));
    std::size_t seenFolders = 0;
    // The values do not matter here. The loop is there to call the read methods as often as
    // possible while the worker adds to the same lists.
    while (search.IsRunning())
        seenFolders += search.GetLastFolder().IsEmpty() ? 0 : 1, search.GetFoundCount();
    search.Wait();
    ASSERT_EQ(search.GetFoundCount(), 300);

    CJostalThread copy;
    ASSERT_TRUE(copy.Start(m_posts.Poster(), search.GetFound(), P("src"), P("dst"), FALSE));
    int shown = 0; // as the view shows new progress lines
    // GetProgress returns the lines from the given index on, so adding their number moves to the
    // first line not yet shown. IsRunning is asked first: once it is false the count no longer
    // grows, and the second condition fetches the lines that came in last.
    while (copy.IsRunning() || shown < copy.GetProgressCount())
        shown += static_cast<int>(copy.GetProgress(shown).size()), copy.GetErrorCount();
    copy.Wait();
    EXPECT_EQ(shown, 300);
    // A post for each file that found the previous one read, never more than one per file.
    EXPECT_GE(m_posts.Count(CJostalThread::kFileCopied), 1);
    EXPECT_LE(m_posts.Count(CJostalThread::kFileCopied), 300);
    (void)seenFolders;
}

// The files are copied in parallel, yet progress and errors have to come out as if they had been
// copied one after the other. Both lists are therefore compared item by item and not just by size.
TEST_F(JostalThreads, FilesCopiedAtOnceAreListedInTheOrderOfTheList)
{
    std::vector<CString> list;
    std::vector<CString> expectedProgress;
    std::vector<CString> expectedErrors;
    for (int i = 0; i < 400; ++i) {
        // 40 files to a folder, so 400 files fill d0 to d9. The sizes run from 1 byte for i % 7 ==
        // 0 to 120001 bytes for i % 7 == 6.
        const QString relative = QString("src/d%1/f%2.txt").arg(i / 40).arg(i);
        // Files of different sizes, so that later ones often end first.
        Touch(relative, QByteArray((i % 7) * 20000 + 1, 'x'));
        list.push_back(P(relative));
        // True for 5, 58, 111 and so on up to 376: eight files fail, spread over the list, and 392
        // are copied.
        if (i % 53 == 5) {
            FaultInjector::Fail(FaultOp::OpenWrite, P(QString("dst/d%1/f%2.txt").arg(i / 40).arg(i)));
            expectedErrors.push_back(CString(QString("f%1.txt").arg(i)));
        } else {
            expectedProgress.push_back(list.back());
        }
    }
    QDir().mkpath(Q("dst"));
    CJostalThread copy;
    ASSERT_TRUE(copy.Start(m_posts.Poster(), list, P("src"), P("dst"), FALSE));
    copy.Wait();
    EXPECT_EQ(m_posts.Count(CJostalThread::kCopyDone), 1);
    EXPECT_EQ(copy.GetProgress(), expectedProgress);
    std::vector<CString> errorNames;
    for (const CFileRecord& record : copy.GetErrors())
        errorNames.push_back(record.m_strFileName);
    EXPECT_EQ(errorNames, expectedErrors);
    // The last item of the list: 399 / 40 gives folder d9, and 399 % 7 is 0, so the file is one
    // byte long.
    EXPECT_EQ(Read("dst/d9/f399.txt").size(), Read("src/d9/f399.txt").size());
}

TEST_F(JostalThreads, NamesThatDifferOnlyInCaseGoToOneTargetInListOrder)
{
    // On a case-sensitive disk both sources exist; their target is one file, and the later item of
    // the list wins as with one file copied after the other.
    std::vector<CString> list;
    for (int i = 0; i < 60; ++i) {
        const QString folder = QString("src/d%1/").arg(i);
        // The first file of each pair is much larger than the second. If both were copied at once,
        // the small one would tend to finish first and then be overwritten by the 'a' content,
        // which the check at the end would catch.
        Touch(folder + "a.txt", QByteArray(30000, 'a'));
        Touch(folder + "A.txt", QByteArray(10, 'B'));
        list.push_back(P(folder + "a.txt"));
        list.push_back(P(folder + "A.txt"));
    }
    QDir().mkpath(Q("dst"));
    CJostalThread copy;
    ASSERT_TRUE(copy.Start(m_posts.Poster(), list, P("src"), P("dst"), FALSE));
    copy.Wait();
    EXPECT_EQ(copy.GetErrorCount(), 0);
    for (int i = 0; i < 60; ++i) {
        const QString folder = QString("dst/d%1").arg(i);
        // One file is left, under the name that was written first, while its content comes from
        // the later item.
        ASSERT_EQ(Entries(folder), QStringList({"a.txt"})) << folder.toStdString();
        EXPECT_EQ(Read(folder + "/a.txt"), QByteArray(10, 'B')) << folder.toStdString();
    }
}

} // namespace
