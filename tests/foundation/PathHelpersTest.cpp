/*
 * Checks the helpers that split, join, compare and search paths and web addresses given as text.
 * Most tests run a table of inputs through one helper and name the input when a row fails. Both
 * "\" and "/" count as separators, so Windows and Unix paths appear side by side. The edge cases
 * matter most: outputs left untouched, prefixes that end inside a longer name, and blanks that may
 * or may not end a path.
 */
#include "foundation/PathHelpers.h"

#include <gtest/gtest.h>

namespace {

TEST(PathHelpers, SplittingAPath)
{
    struct Case {
        const char* path;
        const char* folder; // "-" when the output stays as it was
        const char* name;
        const char* title;
        const char* extension;
    } cases[] = {
        {"C:\\x\\Photo.JPG", "C:\\x", "Photo.JPG", "Photo", "JPG"},
        {"/home/u/a.tar.gz", "/home/u", "a.tar.gz", "a.tar", "gz"},
        {"/home/u\\mixed/file", "/home/u\\mixed", "file", "file", ""},
        {"\\x", "-", "\\x", "\\x", ""},                          // the only separator at index 0
        {"C:\\a.b\\file", "C:\\a.b", "file", "file", "b\\file"}, // the extension is searched in the whole path
        {".profile", "-", ".profile", "", ""},
        {"name", "-", "name", "name", ""},
    };
    for (const Case& c : cases) {
        // The outputs start with old text to show a difference: GetFolderPart leaves its output
        // alone when there is no folder, while GetFileExtension empties its output when there is
        // no extension. In ".profile" the dot at index 0 starts no extension but still ends the
        // title, so both come out empty.
        CString folder = "unchanged";
        CString name;
        CString title;
        CString extension = "old";
        GetFolderPart(c.path, folder);
        GetFileNamePart(c.path, name);
        GetFileTitlePart(c.path, title);
        GetFileExtension(c.path, extension);
        EXPECT_EQ(folder, CString(std::string(c.folder) == "-" ? "unchanged" : c.folder)) << c.path;
        EXPECT_EQ(name, CString(c.name)) << c.path;
        EXPECT_EQ(title, CString(c.title)) << c.path;
        EXPECT_EQ(extension, CString(c.extension)) << c.path;
    }
}

TEST(PathHelpers, BuildPathAlwaysInsertsTheSeparator)
{
    CString path;
    BuildPath("E:", "Autorun.inf", path);
    EXPECT_EQ(path, CString("E:\\Autorun.inf"));
    // A folder that already ends in a separator gets a second one, so callers should pass it
    // without.
    BuildPath("C:\\P\\", "a", path);
    EXPECT_EQ(path, CString("C:\\P\\\\a"));
}

TEST(PathHelpers, TestsOnPaths)
{
    // A drive letter needs a separator after the colon: "C:x" is relative to the current folder of
    // that drive.
    struct {
        const char* path;
        bool full;
    } full[] = {{"C:\\x", true}, {"c:/x", true}, {"\\\\server\\share", true}, {"/home/u", true}, {"x\\y", false},
                {"C:x", false},  {"", false}};
    for (const auto& c : full)
        EXPECT_EQ(IsFullPath(c.path), c.full) << c.path;

    // The extension may be given with or without its dot and in either case. It must end the path
    // and follow a non-empty name, so "\.jpg" does not count.
    struct {
        const char* path;
        const char* extension;
        bool has;
    } extensions[] = {{"C:\\x\\Photo.JPG", "jpg", true}, {"C:\\x\\Photo.JPG", ".Jpg", true},
                      {"C:\\x\\.jpg", "jpg", false},     {"/p/a.jpg.bak", "jpg", false},
                      {"/p/a.jpg.jpg", "jpg", true},     {"/p.jpg/a", "jpg", false}};
    for (const auto& c : extensions)
        EXPECT_EQ(HasFileExtension(c.path, c.extension), c.has) << c.path << " " << c.extension;

    EXPECT_TRUE(StartsWithNoCase("Hello", "hEL"));
    EXPECT_TRUE(StartsWithNoCase("Hello", ""));
    EXPECT_FALSE(StartsWithNoCase("He", "Hello"));

    // The scheme must open the text; "http" further on does not count.
    struct {
        const char* text;
        bool http;
    } urls[] = {{"HTTP://a.b", true}, {"https://x", true}, {"ftp://http", false}, {"xhttp://a", false}};
    for (const auto& c : urls)
        EXPECT_EQ(IsHttpUrl(c.text), c.http) << c.text;
}

TEST(PathHelpers, UrlNames)
{
    CString name;
    CString title;
    GetUrlFileName("http://a.b/c/setup.exe", name);
    EXPECT_EQ(name, CString("setup.exe"));
    // Without a slash the whole text is the name.
    GetUrlFileName("plain", name);
    EXPECT_EQ(name, CString("plain"));
    GetUrlFileTitle("http://a.b/c/setup.exe", title);
    EXPECT_EQ(title, CString("setup"));
}

TEST(PathHelpers, MakeRelativePathMatchesWholeFolderParts)
{
    // The path is changed in place: on a match the folder and the separator after it are cut off,
    // and otherwise the text stays as it was. The folder must end where a path part ends, so
    // "/p/Proj" does not match "/p/Project2/a". An empty folder contains nothing, but the root "/"
    // contains "/p/x".
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
        const char* result;
    } cases[] = {
        {"C:\\Proj\\files\\a.png", "c:\\proj", true, "files\\a.png"},
        {"C:\\Proj\\files\\a.png", "C:\\Proj\\", true, "files\\a.png"},
        {"/p/Proj/files/a.png", "/p/Proj", true, "files\\a.png"}, // stored with "\"
        {"/p/Project2/a", "/p/Proj", false, "/p/Project2/a"},     // not a prefix of a longer name
        {"/p/Proj", "/p/Proj", true, ""},
        {"/p/x", "", false, "/p/x"},
        {"/p/x", "/", true, "p\\x"},
    };
    for (const Case& c : cases) {
        CString path = c.path;
        EXPECT_EQ(MakeRelativePath(path, c.folder), c.inside) << c.path << " in " << c.folder;
        EXPECT_EQ(path, CString(c.result)) << c.path << " in " << c.folder;
    }
}

TEST(PathHelpers, FindFolderInTextOnlyAtWholePathParts)
{
    struct Case {
        const char* text;
        const char* folder;
        int at;
    } cases[] = {
        {"/p/Proj/a.png", "/p/Proj", 0},
        {"<C:\\P\\a.txt> /x", "C:\\P", 1},
        {"/p/Project2/a.png", "/p/Proj", -1},
        {"/x/p/Proj/a", "/p/Proj", -1},           // inside another path
        {"/p/Project2 /p/Proj/a", "/p/Proj", 12}, // the first whole occurrence
        {"C:\\P", "C:\\P", 0},
        {"C:/P/a", "C:\\P\\", 0},  // separators alike, trailing separator ignored
        {"c:\\p\\a", "C:\\P", -1}, // case-sensitive
        {"\"C:\\P\";x", "C:\\P", 1},
        {"/p/Proj /q", "/p/Proj", 0},          // a blank before a switch ends the path
        {"/p/Proj x/p/Proj/a", "/p/Proj", -1}, // a blank inside a name does not
        {"/p/Proj>", "/p/Proj", 0},
        {"/x", "/", 0},
        {"", "/p", -1},
        {"/p/Proj", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindFolderInText(c.text, c.folder), c.at) << c.text << " / " << c.folder;
        // A folder prepared for many texts finds the same place and length.
        int length = -1, preparedLength = -1;
        // Both lengths start at -1, so the two ways of searching must also treat the output alike
        // when nothing is found.
        FindFolderInText(c.text, c.folder, &length);
        EXPECT_EQ(FolderInText(CString(c.folder)).FindIn(QString::fromLatin1(c.text), &preparedLength), c.at)
            << c.text << " / " << c.folder;
        EXPECT_EQ(preparedLength, length) << c.text << " / " << c.folder;
        // A borrowed text ends where its view ends, whatever follows it in memory.
        const QString text = QString::fromLatin1(c.text);
        // The added text would lengthen the last name: "C:\P" becomes "C:\Px/y;z", where the
        // folder no longer ends at a whole part. Reading past the view would turn the expected 0
        // into -1.
        const QString longer = text + QStringLiteral("x/y;z");
        EXPECT_EQ(FindFolderInText(QStringView(longer).first(text.size()), QString::fromLatin1(c.folder)), c.at)
            << c.text << " / " << c.folder;
    }
    const QString command = QStringLiteral("C:\\P\\run.exe /q|more");
    EXPECT_EQ(FindPathEnd(QStringView(command), 0), 12); // a blank before a switch
    // Cut after the blank, the view shows no switch behind it, so the blank counts as part of the
    // path and the end is the view's end. The last two calls start at the "/" of "/q" and stop at
    // the bar, at 15, or at the end of the shorter view.
    EXPECT_EQ(FindPathEnd(QStringView(command).first(13), 0), 13);
    EXPECT_EQ(FindPathEnd(QStringView(command), 13), 15);
    EXPECT_EQ(FindPathEnd(QStringView(command).first(14), 13), 14);
}

TEST(PathHelpers, MakeValidFileNameReplacesReservedCharacters)
{
    // The blank becomes "_", and each of the nine reserved characters becomes "~".
    CString text = "a b\\c/d:e*f?g\"h<i>j|k";
    MakeValidFileName(text);
    EXPECT_EQ(text, CString("a_b~c~d~e~f~g~h~i~j~k"));
}

} // namespace
