/*
 * Checks the file layer against real files in a temporary folder: that a path finds an existing
 * entry whatever its letter case, and that a fault rule on that entry stops the operation. A table
 * drives the first case, which runs each operation once with its rule and once without. The other
 * cases cover gathered writes of many pieces, temporary files made beside a target, and exact
 * paths, which skip the letter case match but not the rules. Operations return 0 or an errno
 * value, so a rule's code can be compared directly.
 */
#include "platform/core/OsFiles.h"
#include "platform/core/FaultInjector.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <vector>

#include <unistd.h>

using namespace zumo;

namespace {

using OsFilesTest = test::TempFolderFixture;

// Every operation reaches an existing entry named in another letter case, and a fault rule of its kind
// on that entry makes it fail with the rule's errno before it changes anything.
TEST_F(OsFilesTest, OperationsResolveLetterCaseAndObeyTheirFaultRule)
{
    struct Case {
        const char* what;
        FaultOp op;
        const char* ruleOn; // the entry the rule names, as on disk
        std::function<int()> run;
        // Tells from the disk or from the filled variables whether the operation took effect. It
        // must be false after a faulted run, which shows that the failure came before any change.
        std::function<bool()> happened;
    };
    // The lambdas below capture these by reference, so they are declared before the table and
    // reset before each run; a result left from an earlier run would make a failed one look done.
    QByteArray bytes;
    std::vector<std::string> names;
    os::Space space;
    // The rule need not name the entry being made: one on "Dir" stops the making of Dir/Sub, and
    // one on File.txt stops a write to the temporary file beside it.
    const Case cases[] = {
        {"read all", FaultOp::OpenRead, "Dir/File.txt", [&] { return os::ReadAll(P("dir/FILE.TXT"), bytes); },
         [&] { return bytes == "abc"; }},
        {"write all", FaultOp::OpenWrite, "Dir/File.txt", [&] { return os::WriteAll(P("DIR/file.txt"), "new"); },
         [&] { return Read("Dir/File.txt") == "new"; }},
        {"write", FaultOp::Write, "Dir/File.txt",
         [&] {
             os::File f;
             // The rule is for Write, not OpenWrite, so opening succeeds even in the faulted run
             // and the error comes from the write. Append puts "def" after "abc".
             const int err = f.Open(P("dir/file.TXT"), os::ForWriting | os::Append);
             return err ? err : f.Write("def", 3);
         },
         [&] { return Read("Dir/File.txt") == "abcdef"; }},
        {"truncate", FaultOp::Write, "Dir/File.txt",
         [&] {
             os::File f;
             const int err = f.Open(P("DIR/FILE.TXT"), os::ForWriting);
             return err ? err : f.Truncate(1);
         },
         [&] { return Read("Dir/File.txt") == "a"; }},
        {"write beside the target", FaultOp::Write, "Dir/File.txt",
         [&] {
             os::File f;
             os::Path temp;
             int err = f.CreateBeside(P("dir/file.txt"), temp);
             if (!err)
                 err = f.Write("x", 1);
             f.Close();
             // In the faulted run the temporary file already exists when the write fails. Removing
             // it brings the folder back to two entries, while success leaves three: File.txt,
             // Empty and the new file.
             if (err)
                 os::RemoveFile(temp);
             return err;
         },
         [&] { return Entries("Dir").size() == 3; }},
        {"gathered write", FaultOp::Write, "Dir/File.txt",
         [&] {
             os::File f;
             const int err = f.Open(P("DIR/File.TXT"), os::ForWriting);
             // The write starts at offset 1: "a" stays, "x" replaces "b", and "yz" replaces "c"
             // and extends the file, giving "axyz".
             return err ? err : f.WriteGatheredAt({{"x", 1}, {"yz", 2}}, 1);
         },
         [&] { return Read("Dir/File.txt") == "axyz"; }},
        {"rename", FaultOp::Rename, "Dir/File.txt",
         [&] { return os::Rename(P("dir/file.txt"), P("Dir/Moved.txt"), os::Replace::No); },
         [&] { return QFileInfo::exists(Q("Dir/Moved.txt")) && !QFileInfo::exists(Q("Dir/File.txt")); }},
        {"make a folder", FaultOp::Mkdir, "Dir", [&] { return os::MakeFolder(P("DIR/Sub")); },
         [&] { return QFileInfo(Q("Dir/Sub")).isDir(); }},
        {"remove a file", FaultOp::Delete, "Dir/File.txt", [&] { return os::RemoveFile(P("dir/file.txt")); },
         [&] { return !QFileInfo::exists(Q("Dir/File.txt")); }},
        {"remove a folder", FaultOp::Delete, "Dir/Empty", [&] { return os::RemoveFolder(P("dir/EMPTY")); },
         [&] { return !QFileInfo::exists(Q("Dir/Empty")); }},
        {"list a folder", FaultOp::OpenRead, "Dir", [&] { return os::ListFolder(P("dir"), names); },
         [&] { return names.size() == 2; }},
        {"free space", FaultOp::FreeSpace, "Dir", [&] { return os::FreeSpace(P("DIR"), space); },
         [&] { return space.total > 0; }},
    };
    for (const Case& c : cases) {
        for (const bool faulted : {true, false}) {
            // Rules last until they are cleared, so the one from the faulted run has to go before
            // the run that should succeed. The folder is then rebuilt with exactly File.txt and
            // Empty, the two names the listing expects.
            FaultInjector::Clear();
            QDir(Q("Dir")).removeRecursively();
            Touch("Dir/File.txt", "abc");
            QDir(Q("Dir")).mkpath("Empty");
            bytes.clear();
            names.clear();
            space = os::Space();
            if (faulted)
                FaultInjector::Fail(c.op, P(c.ruleOn), EROFS);
            EXPECT_EQ(c.run(), faulted ? EROFS : 0) << c.what << (faulted ? " with its rule" : "");
            EXPECT_EQ(c.happened(), !faulted) << c.what << (faulted ? " with its rule" : "");
        }
    }
}

// More pieces than one system call takes, empty ones among them: the file holds them one after
// another from the offset on, and the Write rule is asked once for the whole write.
TEST_F(OsFilesTest, AGatheredWriteHoldsItsPiecesInOrderAcrossBatches)
{
    Touch("File.txt", "HEAD-");
    const QByteArray source = QByteArray("0123456789abcdef").repeated(400);
    std::vector<os::File::Piece> pieces;
    QByteArray expected = "HEAD-";
    for (qsizetype at = 0, i = 0; at < source.size(); ++i) {
        const qsizetype size = std::min<qsizetype>(i % 4, source.size() - at); // 0, 1, 2, 3, 0, ...
        // A piece only points into the source, so the source must stay alive and unchanged until
        // the writes are done.
        pieces.push_back({source.constData() + at, static_cast<std::size_t>(size)});
        expected += source.mid(at, size);
        at += size;
    }
    // The sizes 0 to 3 spend 6 bytes per four pieces, so 6400 bytes give 4268 pieces. Linux takes
    // at most 1024 in one call, which makes several batches certain.
    ASSERT_GT(pieces.size(), 2000u);
    // Only the second Write fails. If each batch asked the rule, the first gathered write would
    // already end with ENOSPC.
    FaultInjector::FailNth(FaultOp::Write, P("File.txt"), 2, ENOSPC);
    os::File f;
    ASSERT_EQ(f.Open(P("File.txt"), os::ForWriting), 0);
    EXPECT_EQ(f.WriteGatheredAt(pieces, 5), 0);
    EXPECT_EQ(f.WriteGatheredAt(pieces, 5), ENOSPC) << "the second write is the second Write operation";
    f.Close();
    EXPECT_EQ(Read("File.txt"), expected);
}

// The new file lies in its target's folder under a hidden name of its own, and carries the target's
// text, so the target's fault rules reach it.
TEST_F(OsFilesTest, AFileMadeBesideItsTargetLiesInTheTargetsFolder)
{
    Touch("Dir/File.txt", "abc");
    const std::string dir = Q("Dir").toStdString();
    // The exact paths carry surplus slashes: trailing ones must not lead to an empty file name,
    // and a doubled one must not show up in the folder part.
    const struct {
        os::Path target;
        std::string folder;
    } cases[] = {
        {os::Path(P("dir/file.txt")), dir + "/"},
        {os::Path::Exact(dir + "/File.txt//"), dir + "/"},
        {os::Path::Exact(dir + "//File.txt"), dir + "/"},
    };
    const std::string pid = std::to_string(::getpid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.Os());
        os::File f;
        os::Path temp;
        ASSERT_EQ(f.CreateBeside(c.target, temp), 0);
        f.Close();
        const std::string& made = temp.Os();
        const std::string start = c.folder + ".File.txt." + pid + "-";
        EXPECT_EQ(made.substr(0, start.size()), start);
        // The strict comparison demands at least one character between the dash and ".tmp".
        EXPECT_TRUE(made.size() > start.size() + 4 && made.substr(made.size() - 4) == ".tmp");
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(made)));
        // A target without given text hands on its system path instead, so the new file has a text
        // for the rules in either case.
        EXPECT_EQ(temp.Given(),
                  c.target.Given().IsEmpty() ? CString(QString::fromStdString(c.target.Os())) : c.target.Given());
        EXPECT_EQ(os::RemoveFile(temp), 0);
    }
    FaultInjector::Fail(FaultOp::OpenWrite, P("Dir/File.txt"), EROFS);
    os::File f;
    os::Path temp;
    EXPECT_EQ(f.CreateBeside(os::Path(P("dir/file.txt")), temp), EROFS);
    EXPECT_EQ(Entries("Dir"), QStringList{"File.txt"});
}

TEST_F(OsFilesTest, ExactPathsAreTakenAsTheyStandButStillObeyFaultRules)
{
    Touch("Dir/File.txt", "abc");
    const std::string exact = os::Path(P("dir/file.txt")).Os();
    EXPECT_EQ(exact, Q("Dir/File.txt").toStdString()) << "resolved to the name on disk";

    os::FileInfo info;
    // The same spelling resolves through P() above, but an exact path is not matched to the name
    // on disk, so nothing is found.
    EXPECT_EQ(os::Stat(os::Path::Exact(Q("dir/FILE.TXT").toStdString()), info), ENOENT);
    EXPECT_EQ(os::MakeFolder(os::Path::Exact(Q("dir").toStdString())), 0) << "a new folder beside \"Dir\"";
    EXPECT_EQ(Entries().size(), 2);

    // A rule set without an errno fails with EACCES.
    FaultInjector::Fail(FaultOp::OpenRead, P("Dir/File.txt"));
    QByteArray bytes;
    EXPECT_EQ(os::ReadAll(os::Path::Exact(exact), bytes), EACCES);
}

} // namespace
