/*
 * Exercises file, folder and environment helpers on real files in the fixture's folder. P builds a
 * full path below that folder, while Write, Read and Entries prepare and inspect its content by
 * relative name. To reach failure paths, a test registers a failing operation for a path with
 * FaultInjector and then calls the helper; where later steps must work again, it clears the fault
 * first. Beyond the return value, the tests look at what a failure leaves behind: old file
 * content, output strings and stray files.
 */
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using zumo::FaultInjector;
using zumo::FaultOp;

namespace {

using FileHelpersTest = zumo::test::TempFolderFixture;

TEST_F(FileHelpersTest, FileExistsForFilesAndFoldersInAnyLetterCase)
{
    Write("Menu.exe", "x");
    EXPECT_TRUE(FileExists(P("Menu.exe")));
    // The name on disk is Menu.exe; the lookup has to find it in another case even where the file
    // system itself is case-sensitive.
    EXPECT_TRUE(FileExists(P("MENU.EXE")));
    EXPECT_TRUE(FileExists(CString(m_root)));
    EXPECT_FALSE(FileExists(P("missing")));
    EXPECT_FALSE(FileExists(""));
}

TEST_F(FileHelpersTest, CreateSubFolderGrowsTheBaseWithoutChangingTheCurrentFolder)
{
    CString before;
    GetCurrentDirectoryW(before);

    CString base = CString(m_root);
    // One call creates just the first part of the relative path and extends the base by it; "two"
    // and "three" are left for further calls.
    EXPECT_TRUE(CreateSubFolder(base, "one\\two\\three"));
    EXPECT_EQ(base, CString(m_root) + "\\one");
    EXPECT_TRUE(zumo::fs::IsDirectory(base));
    EXPECT_FALSE(FileExists(P("one/two")));

    CString withSlash = CString(m_root) + "/";
    EXPECT_TRUE(CreateSubFolder(withSlash, "one")); // already there
    EXPECT_EQ(withSlash, CString(m_root) + "/one");

    // An empty name, a name that begins with a separator, a base that does not exist and an empty
    // base are refused, and the base keeps its value.
    struct {
        CString base;
        const char* rest;
    } refused[] = {{CString(m_root), ""}, {CString(m_root), "\\x"}, {P("missing"), "x"}, {CString(), "x"}};
    for (auto& c : refused) {
        CString b = c.base;
        EXPECT_FALSE(CreateSubFolder(b, c.rest)) << c.rest;
        EXPECT_EQ(b, c.base);
    }

    FaultInjector::Fail(FaultOp::Mkdir, P("blocked"));
    CString blocked = CString(m_root);
    EXPECT_FALSE(CreateSubFolder(blocked, "blocked"));
    EXPECT_EQ(blocked, CString(m_root));

    CString after;
    GetCurrentDirectoryW(after);
    EXPECT_EQ(after, before);
}

TEST_F(FileHelpersTest, CreateFolderPathCreatesEveryLevelOfAFullPath)
{
    EXPECT_TRUE(CreateFolderPath(P("a/b\\c")));
    EXPECT_TRUE(zumo::fs::IsDirectory(P("a/b/c")));
    EXPECT_TRUE(CreateFolderPath(P("a/b/c/"))); // exists already, trailing separator
    // A relative path is refused, and so is a network path that names a server but no share.
    EXPECT_FALSE(CreateFolderPath("relative\\folder"));
    EXPECT_FALSE(CreateFolderPath("\\\\x"));

    FaultInjector::Fail(FaultOp::Mkdir, P("d/e"));
    // Levels made before the failure are not removed: d stays, d/e is missing.
    EXPECT_FALSE(CreateFolderPath(P("d/e/f")));
    EXPECT_TRUE(zumo::fs::IsDirectory(P("d")));
    EXPECT_FALSE(FileExists(P("d/e")));
}

TEST_F(FileHelpersTest, CopiesCheckTheSizes)
{
    QDir(m_root).mkpath("src");
    QDir(m_root).mkpath("dst");
    Write("src/a.txt", "hello");
    // Longer than the new content, so an overwrite that did not shorten the file would leave a
    // tail after "hello".
    Write("dst/a.txt", "old content");
    EXPECT_TRUE(CopyFileToFolder("a.txt", P("src"), P("dst")));
    EXPECT_EQ(Read("dst/a.txt"), QByteArray("hello"));
    EXPECT_TRUE(IsSameFileSize(P("src/a.txt"), P("dst/a.txt")));
    EXPECT_FALSE(IsSameFileSize(P("src/a.txt"), P("dst/none")));
    EXPECT_FALSE(CopyFileToFolder("none.txt", P("src"), P("dst")));

    EXPECT_TRUE(CopyFileOver(P("src/a.txt"), P("dst/b.txt")));
    EXPECT_TRUE(MoveFileToFolder(P("dst/b.txt"), P("src")));
    EXPECT_FALSE(FileExists(P("dst/b.txt")));
    EXPECT_EQ(Read("src/b.txt"), QByteArray("hello"));
}

TEST_F(FileHelpersTest, BufferedCopyResultCodes)
{
    QDir(m_root).mkpath("src");
    QDir(m_root).mkpath("dst");
    const QByteArray content(100000, 'z');
    Write("src/f.bin", content);
    Write("dst/f.bin", "previous");
    CString error = "old";

    EXPECT_EQ(CopyFileToFolderBuffered("f.bin", P("src"), P("dst"), error), 0);
    EXPECT_EQ(error, CString());
    EXPECT_EQ(Read("dst/f.bin"), content);

    EXPECT_EQ(CopyFileToFolderBuffered("none", P("src"), P("dst"), error), 1);
    EXPECT_EQ(error, CString("Quelldatei kann nicht geöffnet werden"));

    // A target path of 259 characters is refused before anything is touched.
    const CString longFolder = P("dst/") + CString(u'x', 259 - (P("dst/").GetLength() + 1 + 5));
    CString target;
    // The x's fill the path up: the dst/ part, the x's, one separator and the 5 characters of
    // f.bin add up to 259, which the next line confirms before the length is relied on.
    BuildPath(longFolder, "f.bin", target);
    ASSERT_EQ(target.GetLength(), 259);
    EXPECT_EQ(CopyFileToFolderBuffered("f.bin", P("src"), longFolder, error), 7);
    EXPECT_EQ(error, CString("Pfad- Dateiname der Zieldatei zu lang (max. 255 Char)"));

    Write("dst/g.bin", "keep me");
    Write("src/g.bin", content);
    FaultInjector::Fail(FaultOp::OpenWrite, P("dst"));
    EXPECT_EQ(CopyFileToFolderBuffered("g.bin", P("src"), P("dst"), error), 3);
    EXPECT_EQ(error, CString("Zieldatei kann nicht erstellt werden"));
    FaultInjector::Clear();

    EXPECT_EQ(Read("dst/g.bin"), QByteArray("keep me"));

    // A write that fails half-way leaves no partial file.
    Write("src/h.bin", content);
    FaultInjector::Fail(FaultOp::Write, P("dst"));
    EXPECT_EQ(CopyFileToFolderBuffered("h.bin", P("src"), P("dst"), error), 5);
    EXPECT_FALSE(error.IsEmpty());
    FaultInjector::Clear();
    // Neither h.bin nor a temporary file remains; g.bin is there from the step before.
    EXPECT_EQ(Entries("dst"), (QStringList{"f.bin", "g.bin"}));
}

TEST_F(FileHelpersTest, DeleteFileCheckedReportsTheFailure)
{
    Write("gone.txt", "x");
    EXPECT_TRUE(DeleteFileChecked(P("gone.txt")));
    EXPECT_FALSE(FileExists(P("gone.txt")));
    CString error;
    EXPECT_FALSE(DeleteFileChecked(P("gone.txt"), &error));
    EXPECT_EQ(error, "Fehler:\nDatei: " + P("gone.txt") + " kann nicht gelöscht werden\n");
    EXPECT_FALSE(DeleteFileChecked(P("gone.txt")));
}

TEST_F(FileHelpersTest, EnvironmentFolders)
{
    qputenv("ZUMO_CASE_FOLDER", m_root.toUtf8());
    QDir(m_root).mkpath("Sub");
    CString folder;
    // The variable's own folder is returned; what follows the closing percent sign is dropped.
    EXPECT_TRUE(GetEnvironmentFolder("%ZUMO_CASE_FOLDER%\\sub", folder));
    EXPECT_EQ(folder, CString(m_root));
    CString path = "old";
    EXPECT_TRUE(ExpandEnvironmentPath("%ZUMO_CASE_FOLDER%\\sub", path));
    EXPECT_EQ(zumo::path::ToSlashes(path), CString(m_root) + "/sub");
    CString display;
    // SUB takes the spelling Sub found on disk, while "missing", which has no counterpart there,
    // stays as typed.
    EXPECT_TRUE(GetDisplayPath(CString(m_root) + "/SUB\\missing", display)); // names as on disk
    EXPECT_EQ(zumo::path::ToSlashes(display), CString(m_root) + "/Sub/missing");
    EXPECT_FALSE(GetDisplayPath("nofolder", display));
    EXPECT_TRUE(ExpandEnvironmentPath("%ZUMO_CASE_FOLDER%", path));
    EXPECT_TRUE(zumo::path::SamePath(path, CString(m_root)));

    // An unset variable, no percent signs, an empty name and a missing closing sign: each fails
    // and empties the output.
    for (const char* text : {"%ZUMO_NOT_SET_ANYWHERE%\\x", "ZUMO_CASE_FOLDER", "%%x", "%ZUMO_CASE_FOLDER"}) {
        path = "old";
        EXPECT_FALSE(ExpandEnvironmentPath(text, path)) << text;
        EXPECT_EQ(path, CString()) << text;
    }
    qputenv("ZUMO_CASE_FOLDER", (m_root + "/missing").toUtf8());
    EXPECT_FALSE(GetEnvironmentFolder("%ZUMO_CASE_FOLDER%", folder));
    qunsetenv("ZUMO_CASE_FOLDER");

    EXPECT_TRUE(GetEnvironmentFolder("%APPDATA%", folder));
}

TEST_F(FileHelpersTest, TemporaryFolderIsThePrivateOne)
{
    CString folder;
    CString display;
    ASSERT_TRUE(GetTempFolder(folder, display));
    CString layerTemp;
    GetTempPathW(layerTemp);
    EXPECT_TRUE(zumo::path::SamePath(folder, layerTemp));
    EXPECT_TRUE(zumo::path::SamePath(display, folder));

    CString path;
    ASSERT_TRUE(GetTempFilePath("job\\more/deep", path));
    // The folder levels are created, with both kinds of separator accepted, and the file name
    // zumo_.tmp is added.
    EXPECT_TRUE(zumo::path::SamePath(path, folder + "/job/more/deep/zumo_.tmp"));
    EXPECT_TRUE(zumo::fs::IsDirectory(folder + "/job/more/deep"));
    // A level that cannot be made fails the whole path.
    FaultInjector::Fail(FaultOp::Mkdir, folder + "/job/other");
    EXPECT_FALSE(GetTempFilePath("job\\other\\deep", path));
    EXPECT_FALSE(zumo::fs::Exists(folder + "/job/other"));

    // A folder in which no file can be opened for writing counts as unusable: both outputs are
    // emptied, and GetTempFilePath fails as well.
    FaultInjector::Fail(FaultOp::OpenWrite, folder);
    folder = "old";
    display = "old";
    EXPECT_FALSE(GetTempFolder(folder, display));
    EXPECT_EQ(folder, CString());
    EXPECT_EQ(display, CString());
    EXPECT_FALSE(GetTempFilePath("job", path));
}

TEST_F(FileHelpersTest, WriteFileReplacingKeepsTheOldFileOnFailure)
{
    Write("data.txt", "old");
    EXPECT_TRUE(WriteFileReplacing(P("DATA.TXT"), "new")); // the existing name in another case
    EXPECT_EQ(Read("data.txt"), QByteArray("new"));

    FaultInjector::Fail(FaultOp::OpenWrite, P("data.txt"));
    EXPECT_FALSE(WriteFileReplacing(P("data.txt"), "newer"));
    FaultInjector::Clear();
    // The new content takes the target's name by a rename as the last step, so a failure there
    // leaves the old file whole.
    FaultInjector::Fail(FaultOp::Rename, P("data.txt"));
    EXPECT_FALSE(WriteFileReplacing(P("data.txt"), "newer"));
    FaultInjector::Clear();
    FaultInjector::Fail(FaultOp::Write, CString(m_root));
    EXPECT_FALSE(WriteFileReplacing(P("other.txt"), "x"));
    FaultInjector::Clear();

    EXPECT_EQ(Read("data.txt"), QByteArray("new"));
    // The single entry shows that writing to DATA.TXT made no second file and that the failed
    // attempts left no temporary ones.
    EXPECT_EQ(Entries(), QStringList{"data.txt"});
}

// The OS cuts a name at U+0000: no temporary name is made from it, and nothing is written.
TEST_F(FileHelpersTest, NameWithNulGetsNoTemporaryName)
{
    Write("START", "old");
    // The length 6 is given because the text starts with U+0000, where a length found from the
    // terminator would be 0.
    const CString cut = P("START") + CString(u"\u0000.MENU", 6);
    EXPECT_EQ(MakeTempPathBeside(cut), CString());
    EXPECT_FALSE(WriteFileReplacing(cut, "new"));
    // Cut at the NUL, the path would name START itself, so a write that went ahead would have
    // replaced this file.
    EXPECT_EQ(Read("START"), QByteArray("old"));
    EXPECT_EQ(Entries(), QStringList{"START"});
    EXPECT_NE(MakeTempPathBeside(P("START")), CString());
}

} // namespace
