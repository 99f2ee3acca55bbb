/*
 * Checks the Windows-style file calls and the helpers around them on real files in a temporary
 * folder. Most tests create a file under one spelling, call the layer with other letter case or
 * backslashes, and then look at the disk through Qt or system calls, which need the exact name.
 * Error codes are read right after the failed call, before another call can change them.
 * Environment settings sit in blocks, so that they end before the next case starts.
 */
#include "platform/core/FileSystem.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/FixedPlaces.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace zumo;

namespace {

using test::ScopedEnv;
using FileSystemTest = test::TempFolderFixture;

TEST_F(FileSystemTest, AttributesOfFilesAndFolders)
{
    Touch("Data/File.TXT", "12345");
    Touch("Data/.hidden");
    EXPECT_EQ(GetFileAttributesW(P("data\\file.txt")), FILE_ATTRIBUTE_ARCHIVE);
    EXPECT_EQ(GetFileAttributesW(P("DATA")), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributesW(P("Data/.hidden")) & FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN);
    // The two errors differ by what is missing: here only the file, below the folder that should
    // hold it.
    EXPECT_EQ(GetFileAttributesW(P("Data/missing.txt")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetFileAttributesW(P("Nope/missing.txt")), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    // Setting read-only leaves the archive flag in place, and setting the normal attribute takes
    // read-only away again. The file then reports archive, not normal.
    EXPECT_TRUE(SetFileAttributesW(P("Data/File.TXT"), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(GetFileAttributesW(P("Data/File.TXT")), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetFileAttributesW(P("Data/File.TXT"), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetFileAttributesW(P("Data/File.TXT")), FILE_ATTRIBUTE_ARCHIVE);

    fs::FileInfo info;
    ASSERT_TRUE(fs::Stat(P("DATA/FILE.txt"), info));
    EXPECT_EQ(info.size, 5u);
    EXPECT_TRUE(info.isRegular);
    // The path given back has the spelling on disk, not the DATA/FILE.txt that was asked for.
    EXPECT_EQ(info.osPath, CString(Q("Data/File.TXT")));
    EXPECT_TRUE(fs::IsDirectory(P("data")));
    EXPECT_TRUE(fs::IsFile(P("data/file.txt")));
    EXPECT_FALSE(fs::Exists(P("data/none")));
}

TEST_F(FileSystemTest, CreateAndRemoveFolders)
{
    EXPECT_TRUE(CreateDirectoryW(P("New")));
    EXPECT_TRUE(QFileInfo(Q("New")).isDir());
    // Linux itself would allow New and NEW side by side, so the layer has to find the existing
    // folder and refuse.
    EXPECT_FALSE(CreateDirectoryW(P("NEW")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    // Only the last level is created; with a/b missing the call fails and makes nothing on the
    // way.
    EXPECT_FALSE(CreateDirectoryW(P("a/b/c")));
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(CreateDirectoryW(P("new\\Sub")));
    EXPECT_TRUE(QFileInfo(Q("New/Sub")).isDir());

    // Sub is still inside, so the folder must stay. It can go only after its content has gone.
    EXPECT_FALSE(RemoveDirectoryW(P("new")));
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_TRUE(RemoveDirectoryW(P("NEW/SUB")));
    EXPECT_TRUE(RemoveDirectoryW(P("new")));
    EXPECT_FALSE(QFileInfo::exists(Q("New")));
}

TEST_F(FileSystemTest, DeleteFiles)
{
    Touch("Dir/A.txt");
    EXPECT_FALSE(DeleteFileW(P("dir")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(DeleteFileW(P("dir/a.TXT")));
    EXPECT_FALSE(QFileInfo::exists(Q("Dir/A.txt")));
    EXPECT_FALSE(DeleteFileW(P("dir/a.TXT")));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// Between two volumes the copy cannot stay inside the kernel and goes through a buffer instead, with
// the same bytes, execute bit and time; the write rule applies on either way.
TEST_F(FileSystemTest, CopyAcrossVolumesAndItsWriteRule)
{
    QTemporaryDir other(QStringLiteral("/dev/shm/zumo-copy-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second volume at /dev/shm";
    // The 17 extra bytes keep the size off a round number, so the copy must handle a short last
    // piece. The bytes change from one to the next, for example 0, 7, 14, so lost or shifted data
    // shows.
    QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    Touch("src/big.bin", bytes);
    ::chmod(Q("src/big.bin").toUtf8().constData(), 0750);
    const CString across = CString(other.path()) + "/big.bin";
    ASSERT_TRUE(CopyFileW(P("src/big.bin"), across, FALSE));
    EXPECT_EQ(test::ReadAll(other.path() + "/big.bin"), bytes);
    struct stat st;
    ASSERT_EQ(::stat((other.path() + "/big.bin").toUtf8().constData(), &st), 0);
    // 0750 is not a mode a new file would normally get, so finding it on the target means it was
    // carried over.
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    ASSERT_TRUE(CopyFileW(across, P("back.bin"), FALSE));
    EXPECT_EQ(Read("back.bin"), bytes);

    // The first target is on the source's volume and the second on the other, so both ways of
    // copying meet a refused write. Neither may leave a partial file.
    for (const CString& target : {P("same.bin"), CString(other.path()) + "/again.bin"}) {
        FaultInjector::Fail(FaultOp::Write, target);
        EXPECT_FALSE(CopyFileW(P("src/big.bin"), target, FALSE)) << target.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target.toQString())) << target.toStdString();
        FaultInjector::Clear();
    }
}

TEST_F(FileSystemTest, CopyKeepsExecuteBitAndTime)
{
    // The literal is in two parts because the E would otherwise be read as another hex digit of
    // \x7f. The length 9 is one byte plus the eight of "ELF rest".
    Touch("src/Tool.exe", QByteArray("\x7f"
                                     "ELF rest",
                                     9));
    ::chmod(Q("src/Tool.exe").toUtf8().constData(), 0755);
    // Access and modification time, both set far in the past, so a target stamped with the time of
    // copying could not pass.
    struct utimbuf times {
        1000000000, 1000000000
    };
    ::utime(Q("src/Tool.exe").toUtf8().constData(), &times);
    QDir().mkpath(Q("dst"));
    ASSERT_TRUE(CopyFileW(P("SRC\\tool.EXE"), P("dst\\Tool.exe"), TRUE));
    struct stat st;
    ASSERT_EQ(::stat(Q("dst/Tool.exe").toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_EQ(test::ReadAll(Q("dst/Tool.exe")), QByteArray("\x7f"
                                                           "ELF rest",
                                                           9));

    // failIfExists finds the target in any letter case.
    EXPECT_FALSE(CopyFileW(P("src/Tool.exe"), P("DST/TOOL.EXE"), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    Touch("src/Tool.exe", "new");
    EXPECT_TRUE(CopyFileW(P("src/Tool.exe"), P("DST/TOOL.EXE"), FALSE));
    EXPECT_EQ(test::ReadAll(Q("dst/Tool.exe")), QByteArray("new"));
    // The copy went into the existing Tool.exe. A second file that differs only in letter case
    // would be possible on Linux and must not appear.
    EXPECT_FALSE(QFileInfo::exists(Q("dst/TOOL.EXE")));

    EXPECT_FALSE(CopyFileW(P("src/none"), P("dst/none"), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // The folder dst/missing does not exist, and a copy does not create it.
    EXPECT_FALSE(CopyFileW(P("src/Tool.exe"), P("dst/missing/x"), FALSE));
}

TEST_F(FileSystemTest, CopyMovesEveryByteOrNothing)
{
    QDir().mkpath(Q("dst"));
    // An empty file, a single byte, and sizes a few bytes above 1 MiB and 3 MiB, so that no large
    // copy ends on a round boundary.
    for (const int size : {0, 1, (1 << 20) + 3, (3 << 20) + 7}) {
        QByteArray bytes(size, Qt::Uninitialized);
        // The array starts uninitialized, so every byte is set here. The values run 0, 16, 32, 49
        // and so on, with uneven steps.
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 131) >> 3);
        const QString name = QString("f%1.bin").arg(size);
        Write(name, bytes);
        ASSERT_TRUE(CopyFileW(P(name), P("dst/" + name), TRUE)) << size;
        EXPECT_EQ(test::ReadAll(Q("dst/" + name)), bytes) << size;

        // A refused write leaves no target behind, for an empty file too.
        FaultInjector::Fail(FaultOp::Write, P("dst/failed-" + name));
        EXPECT_FALSE(CopyFileW(P(name), P("dst/failed-" + name), TRUE)) << size;
        EXPECT_FALSE(QFileInfo::exists(Q("dst/failed-" + name))) << size;
    }
    // A file the system makes up as it is read (its size is 0) is copied by what it reads.
    ASSERT_TRUE(CopyFileW("/proc/self/status", P("dst/status"), TRUE));
    // Only the start is compared, since the rest of this text can differ from one read to the
    // next.
    EXPECT_TRUE(test::ReadAll(Q("dst/status")).startsWith("Name:"));
}

TEST_F(FileSystemTest, ExactEntryIgnoresCaseVariantsOfTheNameOnly)
{
    Touch("Dir/.a.1234.part");
    EXPECT_TRUE(fs::HasExactEntry(P("dir"), ".a.1234.part")) << "the folder is resolved";
    EXPECT_TRUE(fs::HasExactEntry(P("DIR/"), ".a.1234.part"));
    EXPECT_FALSE(fs::HasExactEntry(P("Dir"), ".A.1234.PART")) << "a case variant of the name is not looked for";
    EXPECT_FALSE(fs::HasExactEntry(P("missing"), ".a.1234.part"));
    EXPECT_FALSE(fs::HasExactEntry(P("Dir"), ""));
}

TEST_F(FileSystemTest, MoveNeverReplaces)
{
    Touch("a.txt", "A");
    Touch("b.txt", "B");
    // B.TXT names the existing b.txt, so the move is refused and both files keep their content.
    EXPECT_FALSE(MoveFileW(P("a.txt"), P("B.TXT")));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(test::ReadAll(Q("b.txt")), QByteArray("B"));
    // With the replace flag the target takes the new content but keeps its spelling b.txt, and the
    // source is gone.
    EXPECT_TRUE(MoveFileExW(P("A.TXT"), P("b.txt"), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(test::ReadAll(Q("b.txt")), QByteArray("A"));
    EXPECT_FALSE(QFileInfo::exists(Q("a.txt")));

    EXPECT_TRUE(MoveFileW(P("b.txt"), P("c.txt")));
    EXPECT_EQ(test::ReadAll(Q("c.txt")), QByteArray("A"));
    // Only the letter case changes.
    EXPECT_TRUE(MoveFileW(P("c.txt"), P("C.TXT")));
    // The target name finds the source itself here, which must not count as an existing file. The
    // folder listing below shows that the old spelling is really gone.
    EXPECT_TRUE(QFileInfo::exists(Q("C.TXT")));
    EXPECT_FALSE(QDir(m_root).entryList(QDir::Files).contains("c.txt"));
    // Folders move too.
    QDir().mkpath(Q("Folder/inner"));
    EXPECT_TRUE(MoveFileW(P("folder"), P("Renamed")));
    EXPECT_TRUE(QFileInfo(Q("Renamed/inner")).isDir());
}

TEST_F(FileSystemTest, FreeSpace)
{
    ULONGLONG avail = 0, total = 0, free = 0;
    ASSERT_TRUE(GetDiskFreeSpaceExW(CString(m_root), &avail, &total, &free));
    EXPECT_GT(total, 0u);
    EXPECT_LE(avail, total);
    EXPECT_FALSE(GetDiskFreeSpaceExW(P("missing/dir"), &avail, nullptr, nullptr));

    // The set value is given for both the available and the free bytes, whatever the real volume
    // has.
    FaultInjector::SetFreeSpace(CString(m_root), 12345);
    ASSERT_TRUE(GetDiskFreeSpaceExW(CString(m_root), &avail, nullptr, &free));
    EXPECT_EQ(avail, 12345u);
    EXPECT_EQ(free, 12345u);
    // This rule is added while the set value is still in force, and the failure wins.
    FaultInjector::Fail(FaultOp::FreeSpace, CString(m_root));
    EXPECT_FALSE(GetDiskFreeSpaceExW(CString(m_root), &avail, nullptr, nullptr));
}

TEST_F(FileSystemTest, FaultInjectorMakesOperationsFail)
{
    Touch("Dir/a.txt", "abc");
    // A rule on a folder also covers what lies below it, so creating Dir/Sub fails while Other,
    // outside it, works.
    FaultInjector::Fail(FaultOp::Mkdir, P("dir"));
    EXPECT_FALSE(CreateDirectoryW(P("Dir/Sub")));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(CreateDirectoryW(P("Other")));

    FaultInjector::Fail(FaultOp::Rename, P("Dir\\a.txt"));
    EXPECT_FALSE(MoveFileW(P("dir/A.txt"), P("dir/b.txt")));
    EXPECT_TRUE(QFileInfo::exists(Q("Dir/a.txt")));

    FaultInjector::Fail(FaultOp::OpenRead, P("Dir/a.txt"));
    QByteArray bytes;
    EXPECT_FALSE(fs::ReadFileBytes(P("dir/a.txt"), bytes));
    // The copy fails on the same read rule, and it must not leave an empty copy.txt behind.
    EXPECT_FALSE(CopyFileW(P("dir/a.txt"), P("copy.txt"), FALSE));
    EXPECT_FALSE(QFileInfo::exists(Q("copy.txt")));

    FaultInjector::Fail(FaultOp::Write, P("Out"));
    // Made through Qt, which does not go through the fault rules, so the folder exists although
    // writes to it are refused.
    QDir().mkpath(Q("Out"));
    EXPECT_FALSE(fs::WriteFileBytes(P("out/w.bin"), "data"));
    EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
    // Mode 2 asks for write access and mode 0 only whether the folder exists. The write rule
    // therefore changes the first answer and not the second.
    EXPECT_NE(_waccess(P("out"), 2), 0);
    EXPECT_EQ(_waccess(P("out"), 0), 0);

    FaultInjector::Fail(FaultOp::Delete, P("Other"));
    EXPECT_FALSE(RemoveDirectoryW(P("other")));

    FaultInjector::Clear();
    EXPECT_TRUE(fs::ReadFileBytes(P("dir/a.txt"), bytes));
    EXPECT_EQ(bytes, QByteArray("abc"));
    EXPECT_EQ(_waccess(P("out"), 2), 0);
}

TEST_F(FileSystemTest, FaultInjectorFolderRuleMatchesOnlyAtBoundary)
{
    Touch("Proj/a.txt");
    // Project2 starts with the same letters as Proj. A plain text prefix test would wrongly make
    // it fail too.
    Touch("Project2/a.txt");
    FaultInjector::Fail(FaultOp::OpenRead, P("Proj"));
    QByteArray bytes;
    EXPECT_FALSE(fs::ReadFileBytes(P("proj/a.txt"), bytes));
    EXPECT_TRUE(fs::ReadFileBytes(P("project2/a.txt"), bytes));
}

TEST_F(FileSystemTest, FaultInjectorEnvironmentForm)
{
    Touch("envdir/a.txt");
    {
        // Rules are separated by a semicolon or a line break, and each is an operation, an equals
        // sign and a path. The free space rule carries its number after a colon, here 777.
        ScopedEnv env("ZUMO_FAULTS",
                      "mkdir=" + Q("envdir") + ";freespace:777=" + m_root + "\nopenread=" + Q("envdir/a.txt"));
        FaultInjector::ReloadEnvironment();
        EXPECT_FALSE(CreateDirectoryW(P("envdir/x")));
        ULONGLONG avail = 0;
        ASSERT_TRUE(GetDiskFreeSpaceExW(P("envdir"), &avail, nullptr, nullptr));
        EXPECT_EQ(avail, 777u);
        QByteArray bytes;
        EXPECT_FALSE(fs::ReadFileBytes(P("ENVDIR/A.TXT"), bytes));
    }
    // The variable is back to its former state, but the rules read from it stay until they are
    // loaded again.
    FaultInjector::ReloadEnvironment();
    EXPECT_TRUE(CreateDirectoryW(P("envdir/x")));
}

TEST_F(FileSystemTest, ListFolderSortsWithoutCase)
{
    Touch("L/b.txt", "12345");
    Touch("L/A.txt");
    Touch("L/c.txt");
    QDir().mkpath(Q("L/Sub"));
    // The link text is relative, so it is resolved from L, where the link lies. The next link
    // points to nothing.
    ASSERT_EQ(::symlink("Sub", Q("L/d-link").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink("gone", Q("L/e-dangling").toUtf8().constData()), 0);
    std::vector<fs::DirEntry> entries;
    ASSERT_TRUE(fs::ListFolder(P("l"), entries));
    // Without regard to case the order is A.txt, b.txt, c.txt, d-link, e-dangling, Sub. Sorted by
    // byte value, Sub would come before b.txt. The size must be right before the entries are
    // indexed.
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].name, CString("A.txt"));
    EXPECT_EQ(entries[1].name, CString("b.txt"));
    EXPECT_EQ(entries[1].info.size, 5u);
    EXPECT_EQ(entries[1].info.osPath, CString(Q("L/b.txt")));
    EXPECT_EQ(entries[2].name, CString("c.txt"));
    // A link is followed; a dangling one is the link itself.
    EXPECT_TRUE(entries[3].info.isDirectory && entries[3].info.isSymlink);
    EXPECT_TRUE(!entries[4].info.isDirectory && entries[4].info.isSymlink);
    EXPECT_EQ(entries[5].name, CString("Sub"));
    EXPECT_TRUE(entries[5].info.isDirectory);
    EXPECT_FALSE(fs::ListFolder(P("missing"), entries));
}

TEST_F(FileSystemTest, CurrentDirectory)
{
    // The current directory belongs to the whole process, so it is noted here and set back at the
    // end for the tests that follow.
    CString before;
    ASSERT_GT(GetCurrentDirectoryW(before), 0u);
    QDir().mkpath(Q("Cwd"));
    ASSERT_TRUE(SetCurrentDirectoryW(P("cwd")));
    CString now;
    GetCurrentDirectoryW(now);
    // The system reports the directory with links resolved, so the expected path must be resolved
    // as well.
    EXPECT_EQ(now, CString(QFileInfo(Q("Cwd")).canonicalFilePath()));
    EXPECT_FALSE(SetCurrentDirectoryW(P("none")));
    ASSERT_TRUE(SetCurrentDirectoryW(before));
}

TEST_F(FileSystemTest, TempFolderIsPrivate)
{
    const QString runtime = Q("runtime");
    QDir().mkpath(runtime);
    {
        ScopedEnv env("XDG_RUNTIME_DIR", runtime);
        const CString temp = places::TempFolder();
        EXPECT_EQ(temp, CString(runtime + "/zu-mo"));
        struct stat st;
        // lstat does not follow a link, and the mask 07777 includes the special mode bits, so the
        // mode must be exactly 0700.
        ASSERT_EQ(::lstat((runtime + "/zu-mo").toUtf8().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        CString tp;
        // The returned length counts the slash added at the end, hence one more than the folder's
        // own path.
        EXPECT_EQ(GetTempPathW(tp), static_cast<DWORD>(temp.GetLength() + 1));
        EXPECT_EQ(tp, temp + "/");
        CString env1, env2;
        EXPECT_GT(GetEnvironmentVariableW("TEMP", env1), 0u);
        EXPECT_GT(GetEnvironmentVariableW("TMP", env2), 0u);
        EXPECT_EQ(env1, temp);
        EXPECT_EQ(env2, temp);

        // A folder with the wrong mode is refused.
        ::chmod((runtime + "/zu-mo").toUtf8().constData(), 0755);
        // A refused folder gives an empty path with no fallback, and the temp path and TEMP fail
        // with it. Once the mode is put right the folder is accepted again, so the refusal is not
        // remembered.
        EXPECT_TRUE(places::TempFolder().IsEmpty());
        EXPECT_EQ(GetTempPathW(tp), 0u);
        EXPECT_EQ(GetEnvironmentVariableW("TEMP", env1), 0u);
        ::chmod((runtime + "/zu-mo").toUtf8().constData(), 0700);
        EXPECT_FALSE(places::TempFolder().IsEmpty());
    }
    {
        // A symbolic link is refused even when it points to a good folder.
        QDir().mkpath(Q("real"));
        ::chmod(Q("real").toUtf8().constData(), 0700);
        ASSERT_EQ(::symlink(Q("real").toUtf8().constData(), Q("link").toUtf8().constData()), 0);
        ScopedEnv env("ZUMO_TEMP_DIR", Q("link"));
        EXPECT_TRUE(places::TempFolder().IsEmpty());
    }
    {
        // A file in its place is refused.
        Touch("runtime2/zu-mo");
        ScopedEnv env("XDG_RUNTIME_DIR", Q("runtime2"));
        EXPECT_TRUE(places::TempFolder().IsEmpty());
    }
    {
        ScopedEnv env("XDG_RUNTIME_DIR", Q("no-such-folder"));
        // A missing runtime folder, unlike a refused one, leads to a fallback below /tmp. The user
        // id in the name keeps users apart.
        EXPECT_EQ(places::TempFolder(), CString::Formatted("/tmp/zu-mo-%u", static_cast<unsigned>(::geteuid())));
    }
}

TEST_F(FileSystemTest, ConfigPlacesAndEnvironment)
{
    ScopedEnv cfg("XDG_CONFIG_HOME", Q("cfg"));
    EXPECT_EQ(places::AppDataFolder(), CString(Q("cfg")));
    EXPECT_EQ(places::MakerFolder(), CString(Q("cfg/ZU-MO")));
    EXPECT_EQ(places::OverrideFolder(), CString(Q("cfg/ZU-MO/override")));
    EXPECT_EQ(places::RegistryFolder(), CString(Q("cfg/ZU-MO/registry")));
    CString value;
    EXPECT_GT(GetEnvironmentVariableW("APPDATA", value), 0u);
    EXPECT_EQ(value, CString(Q("cfg")));
    {
        // The slash at the end is dropped, and this folder takes the place of the one below the
        // config folder. Mapping swaps C:\ZUMO for it and leaves the backslashes in the rest as
        // they are.
        ScopedEnv o("ZUMO_OVERRIDE_DIR", Q("ovr/"));
        EXPECT_EQ(places::OverrideFolder(), CString(Q("ovr")));
        EXPECT_EQ(places::MapWindowsPath("C:\\ZUMO\\ZUMO-Vandora\\Settings.ini"),
                  CString(Q("ovr") + "\\ZUMO-Vandora\\Settings.ini"));
    }
    {
        ScopedEnv unset("XDG_CONFIG_HOME", "");
        ScopedEnv home("HOME", Q("home"));
        EXPECT_EQ(places::AppDataFolder(), CString(Q("home/.config")));
        EXPECT_EQ(places::HomeFolder(), CString(Q("home")));
        EXPECT_GT(GetEnvironmentVariableW("USERPROFILE", value), 0u);
        EXPECT_EQ(value, CString(Q("home")));
        // A return of 0 can mean a known variable with an empty value or an unknown name. Only the
        // last error tells them apart: success here, not found for the unset variable below.
        EXPECT_EQ(GetEnvironmentVariableW("HOMEDRIVE", value), 0u);
        EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
        EXPECT_TRUE(value.IsEmpty());
    }
    EXPECT_EQ(GetEnvironmentVariableW("ZUMO_SURELY_NOT_SET_VARIABLE", value), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
}

TEST_F(FileSystemTest, ModulePath)
{
    CString path;
    ASSERT_GT(GetModuleFileNameW(nullptr, path), 0u);
    EXPECT_TRUE(fs::IsFile(path));
    EXPECT_EQ(places::ProgramFolder(), path.Left(path.ReverseFind(u'/')));
    // The given path replaces the real one and has its backslashes turned into slashes. The
    // program folder follows from it, although no such file exists.
    ScopedEnv env("ZUMO_MODULE_PATH", "C:\\Prog\\Velmora.exe");
    GetModuleFileNameW(nullptr, path);
    EXPECT_EQ(path, CString("C:/Prog/Velmora.exe"));
    EXPECT_EQ(places::ProgramFolder(), CString("C:/Prog"));
}

TEST_F(FileSystemTest, RemovableVolumes)
{
    QDir().mkpath(Q("media/u/STICK"));
    QDir().mkpath(Q("media/u/apple"));
    Touch("media/u/notafolder");
    QDir().mkpath(Q("run/u/Disk2"));
    ScopedEnv env("ZUMO_MEDIA_ROOTS", Q("media/u") + ":" + Q("run/u") + ":" + Q("missing"));
    const auto volumes = places::RemovableVolumes();
    // Volumes keep the order of the roots and are sorted without case within each, so apple comes
    // before STICK. The plain file and the missing root add nothing.
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_EQ(volumes[0], CString(Q("media/u/apple")));
    EXPECT_EQ(volumes[1], CString(Q("media/u/STICK")));
    EXPECT_EQ(volumes[2], CString(Q("run/u/Disk2")));
}

} // namespace
