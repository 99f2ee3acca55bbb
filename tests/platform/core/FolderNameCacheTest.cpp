#include "platform/core/FolderNameCache.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <time.h>

using namespace zumo;

namespace {

class FolderNameCacheTest : public test::TempFolderFixture {
protected:
    // The resolved path below the case's folder, and whether it exists.
    QString Resolve(const QString& relative, bool& exists) const
    {
        return path::ResolvePath(P(relative), &exists).toQString().mid(m_root.size() + 1);
    }
    static std::size_t Listings() { return os::FolderNameCache::Shared().Listings(); }
    struct timespec FolderTime(const QString& relative) const
    {
        struct stat st {};
        EXPECT_EQ(::stat(Q(relative).toUtf8().constData(), &st), 0);
        return st.st_mtim;
    }
    // Gives the folder a modification time, as a file system with a coarse clock keeps it.
    void SetFolderTime(const QString& relative, struct timespec time) const
    {
        const struct timespec times[2] = {time, time};
        ASSERT_EQ(::utimensat(AT_FDCWD, Q(relative).toUtf8().constData(), times, 0), 0);
    }
    // The folder, with a time a coarse clock may give a later change again, and a file src/a.bin.
    void MakeFolderStampedWithinTheTick(const QString& relative) const
    {
        Touch("src/a.bin", "a");
        QDir().mkpath(Q(relative));
        SetFolderTime(relative, TickMinus(300));
    }
    // A time `ms` milliseconds before the clock's tick.
    static struct timespec TickMinus(long ms)
    {
        struct timespec now;
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        const long long ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec - ms * 1'000'000LL;
        return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    }
};

// Each step changes the folder behind the layer's back (as another program would) right after a
// look-up that kept its listing; the next look-up must see the change.
TEST_F(FolderNameCacheTest, ChangesMadeByAnotherProgramAreSeenAtTheNextLookUp)
{
    Touch("dir/keep.txt");
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* lookUp;
        const char* resolved;
        bool exists;
    };
    const Step steps[] = {
        {"nothing yet", [] {}, "dir/New.Txt", "dir/New.Txt", false},
        {"a case variant created", [&] { Write("dir/NEW.TXT", "n"); }, "dir/new.txt", "dir/NEW.TXT", true},
        {"renamed", [&] { QFile::rename(Q("dir/NEW.TXT"), Q("dir/Other.txt")); }, "dir/new.txt", "dir/new.txt", false},
        {"its new name", [] {}, "dir/OTHER.TXT", "dir/Other.txt", true},
        {"deleted", [&] { QFile::remove(Q("dir/Other.txt")); }, "dir/other.txt", "dir/other.txt", false},
        {"a second variant beside the first",
         [&] {
             Write("dir/b.TXT", "1");
             Write("dir/B.txt", "2");
         },
         "dir/b.txt", "dir/B.txt", true},
        {"the folder replaced by another of the same name",
         [&] {
             QDir(Q("dir")).removeRecursively();
             Touch("dir/Fresh.txt");
         },
         "dir/FRESH.TXT", "dir/Fresh.txt", true},
        {"the old names are gone with it", [] {}, "dir/KEEP.TXT", "dir/KEEP.TXT", false},
    };
    for (const Step& step : steps) {
        step.change();
        bool exists = !step.exists;
        EXPECT_EQ(Resolve(step.lookUp, exists), QString(step.resolved)) << step.what;
        EXPECT_EQ(exists, step.exists) << step.what;
    }
}

// The layer's own changes update the kept names: every look-up after them answers as a fresh
// listing would.
TEST_F(FolderNameCacheTest, OwnChangesAreFollowed)
{
    Touch("dir/start.txt");
    bool exists = false;
    Resolve("dir/Data.bin", exists); // keeps the listing
    ASSERT_TRUE(fs::WriteFileBytes(P("dir/Data.bin"), "d"));
    EXPECT_EQ(Resolve("dir/DATA.BIN", exists), QString("dir/Data.bin"));
    EXPECT_TRUE(exists);

    ASSERT_TRUE(MoveFileExW(P("dir/DATA.BIN"), P("dir/Moved.bin"), 0));
    EXPECT_EQ(Resolve("dir/data.bin", exists), QString("dir/data.bin"));
    EXPECT_FALSE(exists);
    EXPECT_EQ(Resolve("dir/MOVED.BIN", exists), QString("dir/Moved.bin"));
    EXPECT_TRUE(exists);

    ASSERT_TRUE(CopyFileW(P("dir/moved.bin"), P("dir/Copy.bin"), TRUE));
    ASSERT_TRUE(CreateHardLinkW(P("dir/Link.bin"), P("dir/copy.bin")));
    ASSERT_TRUE(CreateDirectoryW(P("dir/Sub")));
    EXPECT_EQ(Resolve("dir/COPY.BIN", exists), QString("dir/Copy.bin"));
    EXPECT_EQ(Resolve("dir/link.BIN", exists), QString("dir/Link.bin"));
    EXPECT_EQ(Resolve("dir/SUB/x", exists), QString("dir/Sub/x"));

    ASSERT_TRUE(DeleteFileW(P("dir/moved.bin")));
    ASSERT_TRUE(DeleteFileW(P("dir/link.bin")));
    ASSERT_TRUE(RemoveDirectoryW(P("dir/sub")));
    for (const char* gone : {"dir/MOVED.BIN", "dir/LINK.BIN", "dir/SUB"}) {
        EXPECT_EQ(Resolve(gone, exists), QString(gone));
        EXPECT_FALSE(exists) << gone;
    }
    EXPECT_EQ(Resolve("dir/copy.BIN", exists), QString("dir/Copy.bin"));
    EXPECT_TRUE(exists);
}

// A folder stamped within the coarse clock's granularity cannot tell a second change in the same tick
// apart; the copies into it are the layer's own changes, so its listing is read once, not per file.
// A copy step slower than kFreshNs (a busy machine) lists the folder again, which is right but not
// what is measured here: of three folders, one must be listed once.
TEST_F(FolderNameCacheTest, CopiesIntoAFolderStampedWithinTheTickListItOnce)
{
    std::size_t fewest = SIZE_MAX;
    for (int attempt = 0; attempt < 3 && fewest != 1; ++attempt) {
        const QString folder = QString("dst%1").arg(attempt);
        MakeFolderStampedWithinTheTick(folder);
        const std::size_t before = Listings();
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(CopyFileW(P("src/a.bin"), P(QString("%1/File%2.bin").arg(folder).arg(i)), TRUE)) << i;
        fewest = std::min(fewest, Listings() - before);
        bool exists = false;
        EXPECT_EQ(Resolve(folder + "/FILE7.BIN", exists), folder + "/File7.bin");
        EXPECT_TRUE(exists);
    }
    EXPECT_EQ(fewest, 1u);
}

// Another program's change in the same tick as one of ours may keep the folder's time on a coarse
// file system; it shows once that time is older than the coarsest granularity.
TEST_F(FolderNameCacheTest, AChangeInTheTickOfOurOwnShowsOnceTheStampHasAged)
{
    MakeFolderStampedWithinTheTick("dst");
    ASSERT_TRUE(CopyFileW(P("src/a.bin"), P("dst/Own.bin"), TRUE));
    const struct timespec afterOurs = FolderTime("dst");
    Write("dst/Other.TXT", "o");
    SetFolderTime("dst", afterOurs);

    const auto aged = [&] {
        const struct timespec tick = TickMinus(0);
        return (tick.tv_sec - afterOurs.tv_sec) * 1'000'000'000LL + (tick.tv_nsec - afterOurs.tv_nsec) >
               2'100'000'000LL;
    };
    while (!aged())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    bool exists = false;
    EXPECT_EQ(Resolve("dst/other.txt", exists), QString("dst/Other.TXT"));
    EXPECT_TRUE(exists);
    EXPECT_EQ(Resolve("dst/OWN.BIN", exists), QString("dst/Own.bin"));
}

// Our copy leaves the folder's new status to the next look-up; a change another program makes after
// that moment is not taken for ours.
TEST_F(FolderNameCacheTest, AnotherProgramsChangeRightAfterOurCopyIsSeen)
{
    Touch("src/a.bin", "a");
    QDir().mkpath(Q("dst"));
    bool exists = false;
    Resolve("dst/x", exists); // keeps the listing
    ASSERT_TRUE(CopyFileW(P("src/a.bin"), P("dst/Own.bin"), TRUE));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Write("dst/Other.TXT", "o");
    EXPECT_EQ(Resolve("dst/other.txt", exists), QString("dst/Other.TXT"));
    EXPECT_TRUE(exists);
    EXPECT_EQ(Resolve("dst/OWN.BIN", exists), QString("dst/Own.bin"));
    EXPECT_TRUE(exists);
}

} // namespace
