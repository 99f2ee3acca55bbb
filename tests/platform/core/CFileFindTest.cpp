/*
 * Searches a temporary folder by pattern and checks which entries come back, in which order and
 * with which details. FindFile() starts a search and tells whether there is anything to read; each
 * FindNextFile() then loads one entry, which the getters describe until the next call or Close().
 */
#include "platform/core/CFileFind.h"
#include "platform/core/FaultInjector.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <vector>

using namespace zumo;

namespace {

using CFileFindTest = test::TempFolderFixture;

// Collects the names in the order found, with a slash behind folders so that one comparison checks
// both name and kind. The optional firstPath receives the full path of the first entry and stays
// untouched when nothing matches.
std::vector<CString> FindAll(const CString& pattern, CString* firstPath = nullptr)
{
    std::vector<CString> names;
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    bool first = true;
    while (more) {
        // The result tells whether another entry follows, not whether this one is valid, so the
        // name is stored even when it is FALSE.
        more = finder.FindNextFile();
        names.push_back(finder.GetFileName() + (finder.IsDirectory() ? "/" : ""));
        if (first && firstPath)
            *firstPath = finder.GetFilePath();
        first = false;
    }
    return names;
}

TEST_F(CFileFindTest, FindWithWildcards)
{
    Touch("Res/b.PNG");
    Touch("Res/A.png");
    Touch("Res/c.txt");
    Touch("Res/README");
    QDir().mkpath(Q("Res/Sub.d"));

    EXPECT_EQ(FindAll(P("res\\*.*")),
              (std::vector<CString>{"./", "../", "A.png", "b.PNG", "c.txt", "README", "Sub.d/"}));
    EXPECT_EQ(FindAll(P("RES/*.png")), (std::vector<CString>{"A.png", "b.PNG"}));
    EXPECT_EQ(FindAll(P("res/?.txt")), (std::vector<CString>{"c.txt"}));
    // A pattern ending in a dot finds names without an extension: README matches, Sub.d does not.
    EXPECT_EQ(FindAll(P("res/*.")), (std::vector<CString>{"./", "../", "README"}));
    EXPECT_EQ(FindAll(P("res/readme")), (std::vector<CString>{"README"}));
    EXPECT_TRUE(FindAll(P("res/*.jpg")).empty());
    EXPECT_TRUE(FindAll(P("nothere/*.*")).empty());

    CString path;
    FindAll(CString(m_root) + "\\Res\\*.png", &path);
    EXPECT_EQ(path, CString(m_root) + "\\Res\\A.png");
}

TEST_F(CFileFindTest, FindEntryDetails)
{
    Touch("D/Photo.Big.jpg", "1234");
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(P("d/*.JPG")));
    EXPECT_FALSE(finder.FindNextFile()); // the only entry: it is the last one
    EXPECT_EQ(finder.GetFileName(), CString("Photo.Big.jpg"));
    EXPECT_EQ(finder.GetFileTitle(), CString("Photo.Big"));
    // The root is spelled as in the pattern, d/, though the folder was made as D/.
    EXPECT_EQ(finder.GetRoot(), P("d/"));
    EXPECT_EQ(finder.GetLength(), 4u);
    EXPECT_FALSE(finder.IsDirectory());
    EXPECT_FALSE(finder.IsDots());
    EXPECT_TRUE(finder.IsArchived());
    std::time_t t = 0;
    EXPECT_TRUE(finder.GetLastWriteTime(t));
    EXPECT_GT(t, 0);
    finder.Close();
    EXPECT_TRUE(finder.GetFileName().IsEmpty());
}

TEST_F(CFileFindTest, FindHonoursTheFaultInjector)
{
    Touch("F/a.txt");
    // The fault is set on the folder, and in another letter case than the search uses.
    FaultInjector::Fail(FaultOp::OpenRead, P("f"));
    CFileFind finder;
    EXPECT_FALSE(finder.FindFile(P("F/*.*")));
}

} // namespace
