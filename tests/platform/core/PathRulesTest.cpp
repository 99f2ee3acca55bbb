/*
 * Checks how Windows-style path text is understood on a file system that tells letter cases apart.
 * The first tests are tables of literal cases for pure text functions and touch no file. The
 * PathResolution tests create real entries in a temporary folder, ask for them in another letter
 * case and compare the returned path and the exists flag with what lies on disk. The last test
 * checks which folder a fixed Windows place is mapped to.
 */
#include "platform/core/PathRules.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/OsFiles.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace zumo;

namespace {

// Each function exchanges separators and leaves the rest of the text alone, so mixed input such as
// C:\a\b/c comes out uniform.
TEST(PathRules, SeparatorConversion)
{
    EXPECT_EQ(path::ToSlashes("C:\\a\\b/c"), CString("C:/a/b/c"));
    EXPECT_EQ(path::ToBackslashes("sub/dir\\x.png"), CString("sub\\dir\\x.png"));
    EXPECT_EQ(path::ToOsPath("\\home\\u\\a.txt"), std::string("/home/u/a.txt"));
    // The expected literal is split after \x9f because a hex escape swallows every hex digit
    // behind it, and the next letter of the name, e, is one.
    EXPECT_EQ(path::ToOsPath("/home/u/Größe.txt"), std::string("/home/u/Gr\xc3\xb6\xc3\x9f"
                                                               "e.txt"));
}

// A drive letter makes a full path only with a separator behind it: C:\x is full, C:x is not. A
// leading placeholder such as %CURRENTDIR% does not count as full either, since the check looks at
// the text as it stands.
TEST(PathRules, FullPathText)
{
    struct Case {
        const char* path;
        bool full;
    } cases[] = {
        {"/home/u/a", true}, {"\\\\server\\share", true},
        {"C:\\x", true},     {"c:/x", true},
        {"C:x", false},      {"a\\b", false},
        {"", false},         {"%CURRENTDIR%\\a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path::IsFullPathText(c.path), c.full) << c.path;
}

TEST(PathRules, FolderPrefixOnlyAtSeparatorBoundary)
{
    struct Case {
        const char* path;
        const char* folder;
        // Characters of the path covered by the folder, or -1 where the path does not lie in it.
        int length;
    } cases[] = {
        {"/p/Proj/a.png", "/p/Proj", 7},
        {"/p/Project2/a.png", "/p/Proj", -1},
        {"/p/Proj", "/p/Proj", 7},
        {"/p/Proj", "/p/Proj/", 7},
        {"/p/Proj/", "/p/Proj", 7},
        {"/P/PROJ/files/a.png", "/p/proj", 7},
        {"C:\\Proj\\files\\a.png", "c:\\proj", 7},
        {"C:\\Proj\\files\\a.png", "c:/proj/", 7},
        {"C:/Proj/files", "C:\\Proj", 7},
        {"/p", "/p/Proj", -1},
        {"/anything", "/", 1},
        {"C:\\x", "C:\\", 3},
        {"/p/Proj", "", -1},
        {"/p/Projx", "/p/Proj", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path::FolderPrefixLength(c.path, c.folder), c.length) << c.path << " in " << c.folder;
        // The two functions must agree. The folder itself counts as inside (7, so true), while an
        // empty folder name holds nothing (-1, so false).
        EXPECT_EQ(path::IsInsideFolder(c.path, c.folder), c.length >= 0) << c.path << " in " << c.folder;
    }
}

// Separator style, letter case and a trailing separator make no difference, but the last name is
// compared whole: b is not bc.
TEST(PathRules, SamePath)
{
    EXPECT_TRUE(path::SamePath("C:\\Proj\\", "c:/proj"));
    EXPECT_TRUE(path::SamePath("/a/B", "/A/b"));
    EXPECT_FALSE(path::SamePath("/a/b", "/a/bc"));
}

// Two dots are refused only as a whole component, as in sub\.. or sub/../evil; within a longer
// name, as in a..b.txt or x\..y, they are ordinary characters. Rooted names, drive prefixes and
// the empty name are refused too.
TEST(PathRules, SafeRelativeNames)
{
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"a.txt", true},        {"sub\\a.txt", true}, {"sub/a.txt", true}, {"a..b.txt", true}, {"..\\evil", false},
        {"sub/../evil", false}, {"sub\\..", false},   {"\\abs", false},    {"/abs", false},    {"C:\\x", false},
        {"C:x", false},         {"", false},          {"...\\x", true},    {"x\\..y", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path::IsSafeRelativeName(c.name), c.safe) << c.name;
}

TEST(PathRules, WindowsWildcards)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"a.txt", "*.*", true},
        {"README", "*.*", true},
        {".", "*.*", true},
        {"a.txt", "*", true},
        {"a.TXT", "*.txt", true},
        {"A.txt", "a.*", true},
        {"a.txt", "*.jpg", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abc.def", "*.d?f", true},
        {"Menu.exe", "MENU.EXE", true},
        {"README", "*.", true},
        {".", "*.", true},
        {"..", "*.", true},
        {".", "*.txt", false},
        {"a.txt", "*.", false},
        {"abc", "abc*.*", true},
        {"abcd.x", "abc*.*", true},
        {"x.tar.gz", "*.gz", true},
        {"x.tar.gz", "*.tar", false},
        {"", "*", true},
        {"photo.JPG", "*.jpg", true},
        {"Übung.txt", "übung.*", true},
        {"ab", "a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path::MatchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

// The one-argument Touch hides the base class's version, so a test that needs other content has to
// call TempFolderFixture::Touch by its full name.
class PathResolution : public test::TempFolderFixture {
protected:
    // Each file holds its own relative name.
    void Touch(const QString& rel) const { TempFolderFixture::Touch(rel, rel.toUtf8()); }
};

TEST_F(PathResolution, SingleCaseVariantIsFound)
{
    Touch("Bin/MENU.EXE");
    bool exists = false;
    const CString resolved = path::ResolvePath(P("bin\\Menu.exe"), &exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(resolved, CString(m_root + "/Bin/MENU.EXE"));
}

TEST_F(PathResolution, ExactVariantWinsAmongSeveral)
{
    // The three variants are created in an order that is not byte order. MENU.EXE comes first in
    // byte order, because M (0x4D) precedes m and E (0x45) precedes e (0x65).
    Touch("dir/menu.exe");
    Touch("dir/MENU.EXE");
    Touch("dir/Menu.exe");
    bool exists = false;
    EXPECT_EQ(path::ResolvePath(P("dir/Menu.exe"), &exists), CString(m_root + "/dir/Menu.exe"));
    EXPECT_TRUE(exists);
    EXPECT_EQ(path::ResolvePath(P("dir/MENU.EXE")), CString(m_root + "/dir/MENU.EXE"));
    // No exact variant: a stable choice (the first in byte order).
    EXPECT_EQ(path::ResolvePath(P("dir/mEnU.ExE"), &exists), CString(m_root + "/dir/MENU.EXE"));
    EXPECT_TRUE(exists);
}

TEST_F(PathResolution, NewNameKeepsTheGivenCaseBelowResolvedFolders)
{
    Touch("Project/RESOURCE/x.txt");
    // Starts as true so that the check below proves the call resets the flag for a missing name.
    bool exists = true;
    EXPECT_EQ(path::ResolvePath(P("project\\resource\\NewFile.Txt"), &exists),
              CString(m_root + "/Project/RESOURCE/NewFile.Txt"));
    EXPECT_FALSE(exists);
    // A missing folder level keeps its name and everything after it.
    EXPECT_EQ(path::ResolvePath(P("project/NewDir/Sub/a.txt"), &exists), CString(m_root + "/Project/NewDir/Sub/a.txt"));
    EXPECT_FALSE(exists);
    // In a folder given in its exact case only the last name is looked up, with the same results.
    EXPECT_EQ(path::ResolvePath(P("Project/RESOURCE/X.TXT"), &exists), CString(m_root + "/Project/RESOURCE/x.txt"));
    EXPECT_TRUE(exists);
    EXPECT_EQ(path::ResolvePath(P("Project/RESOURCE/New.txt"), &exists), CString(m_root + "/Project/RESOURCE/New.txt"));
    EXPECT_FALSE(exists);
    // The trailing separator asks for a folder. The name still gets its case from disk and keeps
    // the separator, but the flag is false because x.txt is a plain file.
    EXPECT_EQ(path::ResolvePath(P("Project/RESOURCE/X.TXT/"), &exists), CString(m_root + "/Project/RESOURCE/x.txt/"));
    EXPECT_FALSE(exists) << "a file is no folder";
}

TEST_F(PathResolution, DotComponentsAndTrailingSeparator)
{
    Touch("A/b.txt");
    bool exists = false;
    // The dot component is neither removed nor looked up as a name; it stays in the result while
    // the names around it get their case from disk.
    EXPECT_EQ(path::ResolvePath(P("a/./B.TXT"), &exists), CString(m_root + "/A/./b.txt"));
    EXPECT_TRUE(exists);
    EXPECT_EQ(path::ResolvePath(P("a\\"), &exists), CString(m_root + "/A/"));
    EXPECT_TRUE(exists);
}

// The status the resolution hands out from its own look-up is the one LinkStat gives for the path it
// resolved to, whichever way the path was found (as given, by its folder's listing, by the walk).
TEST_F(PathResolution, LinkStatusFromTheResolutionIsTheEntrysOwn)
{
    TempFolderFixture::Touch("Dir/File.txt", "twelve bytes");
    ::chmod(Q("Dir/File.txt").toUtf8().constData(), 0640);
    // The target is relative to the link's own folder, so it resolves wherever the temporary
    // folder lies.
    ASSERT_EQ(::symlink("File.txt", Q("Dir/link").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink("gone.txt", Q("Dir/dangling").toUtf8().constData()), 0);
    const char* const cases[] = {
        "Dir/File.txt", // as given
        "Dir/FILE.TXT", // in a folder given in its case
        "dir/file.txt", // by the walk
        "Dir/new.txt",  "dir/New/x.txt", "Dir/", "dir\\", "Dir/link", "DIR/Dangling", "Dir/File.txt/",
    };
    for (const char* rel : cases) {
        bool exists = false;
        os::FileInfo status;
        status.exists = true; // overwritten either way
        const std::string resolved = path::ResolveOsPath(P(rel), &exists, &status);
        os::FileInfo expected;
        // A separate look-up of the resolved path serves as the yardstick, so the table needs no
        // expected values and covers found and missing names alike.
        os::LinkStat(os::Path::Exact(resolved), expected);
        EXPECT_EQ(exists, expected.exists) << rel;
        EXPECT_EQ(status.exists, expected.exists) << rel;
        EXPECT_EQ(status.isRegular, expected.isRegular) << rel;
        EXPECT_EQ(status.isDirectory, expected.isDirectory) << rel;
        EXPECT_EQ(status.isSymlink, expected.isSymlink) << rel;
        EXPECT_EQ(status.mode, expected.mode) << rel;
        EXPECT_EQ(status.size, expected.size) << rel;
        EXPECT_EQ(status.inode, expected.inode) << rel;
        EXPECT_EQ(status.osPath, expected.osPath) << rel;
        // Without `exists` asked for, the status is the same.
        os::FileInfo alone;
        EXPECT_EQ(path::ResolveOsPath(P(rel), nullptr, &alone), resolved) << rel;
        EXPECT_EQ(alone.exists, expected.exists) << rel;
        EXPECT_EQ(alone.inode, expected.inode) << rel;
    }
}

// The override folder is recognised by whole components and without regard to case: c:/zumo/x maps
// into it, but C:\ZUMOX\a does not and lands under / like other paths on C:. Another drive keeps
// its letter, so D:\ZUMO\a becomes D:/ZUMO/a.
TEST(PathRulesFixedPlaces, OverrideFilesMapToTheConfigFolder)
{
    const CString overrideFolder = places::OverrideFolder();
    EXPECT_EQ(CString(path::ToOsPath("C:\\ZUMO\\ZUMO-Vandora\\Settings.ini").c_str()),
              overrideFolder + "/ZUMO-Vandora/Settings.ini");
    EXPECT_EQ(CString(path::ToOsPath("c:/zumo/x").c_str()), overrideFolder + "/x");
    EXPECT_EQ(CString(path::ToOsPath("C:\\ZUMOX\\a").c_str()), CString("/ZUMOX/a")); // the system drive
    EXPECT_EQ(CString(path::ToOsPath("D:\\ZUMO\\a").c_str()), CString("D:/ZUMO/a"));
}

} // namespace
