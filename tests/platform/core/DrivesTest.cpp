/*
 * Checks how drive letters stand for the system root and the mounted volumes. The fixture builds
 * two media roots and names them in an environment variable; the tests then go from letter to
 * folder, from folder to letter, and through file calls that are given drive paths.
 */
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

namespace {

using namespace zumo::drives;

// Two media roots: the volumes are their sub-folders, the first root's ones first, by name.
class DrivesTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // STICK is created before ALPHA, yet ALPHA gets D: because names decide the order within a
        // root. CARD comes last as part of the second root, and the plain file gets no letter.
        Touch("media/STICK/menu.txt");
        Touch("media/ALPHA/a.txt");
        Touch("run/CARD/c.txt");
        Touch("media/not-a-volume.txt");
        m_roots = std::make_unique<zumo::test::ScopedEnv>("ZUMO_MEDIA_ROOTS", Q("media") + ":" + Q("run"));
    }
    // Kept as a member so that the setting outlives SetUp and holds during the test body.
    std::unique_ptr<zumo::test::ScopedEnv> m_roots;
};

TEST_F(DrivesTest, LettersNameTheSystemDriveThenTheVolumesInOrder)
{
    EXPECT_EQ(DriveRoot(u'C'), CString("/"));
    EXPECT_EQ(DriveRoot(u'd'), P("media/ALPHA"));
    EXPECT_EQ(DriveRoot(u'E'), P("media/STICK"));
    EXPECT_EQ(DriveRoot(u'F'), P("run/CARD"));
    // G lies past the last volume and A before the system drive, so both give an empty root.
    EXPECT_EQ(DriveRoot(u'G'), CString());
    EXPECT_EQ(DriveRoot(u'A'), CString());
    EXPECT_EQ(DriveLetterOf(P("media/STICK")), u'E');
    EXPECT_EQ(DriveLetterOf(P("media")), 0);
}

TEST_F(DrivesTest, DrivePathsMapToTheirFolders)
{
    // A drive is one letter and a colon at the very start, so EF:\x stays as it is. Mapping works
    // on the text alone: E:\Menu\Autorun.inf is mapped although no such file was made. Backslashes
    // turn into slashes only when the drive is known.
    const struct {
        const char* text;
        CString mapped;
    } cases[] = {
        {"C:\\", "/"},
        {"c:", "/"},
        {"C:\\Users\\x.txt", "/Users/x.txt"},
        {"E:", P("media/STICK")},
        {"e:\\", P("media/STICK")},
        {"E:\\Menu\\Autorun.inf", P("media/STICK/Menu/Autorun.inf")},
        {"F:/c.txt", P("run/CARD/c.txt")},
        {"G:\\nothing", "G:\\nothing"}, // no such drive: unchanged
        {"relative\\E:", "relative\\E:"},
        {"EF:\\x", "EF:\\x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapDrivePath(c.text), c.mapped) << c.text;
}

TEST_F(DrivesTest, FileFunctionsReachTheVolumeThroughItsLetter)
{
    EXPECT_EQ(_waccess("E:\\menu.txt", 0), 0);
    // D: is ALPHA, which has no menu.txt, so a hit here would mean the letter was ignored.
    EXPECT_EQ(_waccess("D:\\menu.txt", 0), -1);
    EXPECT_TRUE(CreateDirectoryW("E:\\Menu"));
    EXPECT_TRUE(QFileInfo(Q("media/STICK/Menu")).isDir());
}

TEST_F(DrivesTest, StoredDriveTextsBecomeMountPaths)
{
    EXPECT_EQ(StoredDriveText("E:"), P("media/STICK"));
    EXPECT_EQ(StoredDriveText("E:\\"), P("media/STICK"));
    EXPECT_EQ(StoredDriveText("E:\\Menu"), CString("E:\\Menu")); // not a drive text
    EXPECT_EQ(StoredDriveText("Z:"), CString("Z:"));             // no such drive
    EXPECT_EQ(StoredDriveText(P("media/STICK")), P("media/STICK"));
}

TEST_F(DrivesTest, DriveRootsAreSystemRootVolumesAndMountPoints)
{
    EXPECT_TRUE(IsDriveRoot("/"));
    EXPECT_TRUE(IsDriveRoot("C:\\"));
    EXPECT_TRUE(IsDriveRoot("E:"));
    // This is an ordinary folder, not a real mount; it counts because it is one of the listed
    // volumes.
    EXPECT_TRUE(IsDriveRoot(P("media/STICK")));
    EXPECT_TRUE(IsDriveRoot("/proc")); // a mount point
    EXPECT_FALSE(IsDriveRoot(P("media/STICK/Menu")));
    EXPECT_FALSE(IsDriveRoot(P("media")));
    EXPECT_FALSE(IsDriveRoot("Z:\\"));
}

TEST_F(DrivesTest, DefaultFoldersLieInTheHomeFolder)
{
    zumo::test::ScopedEnv home("HOME", Q("home"));
    // The drive given makes no difference: D: and C: both end up below HOME.
    EXPECT_EQ(DefaultFolderPath("D:", "Vandora-Projects"), P("home/Vandora-Projects"));
    EXPECT_EQ(DefaultFolderPath("C:", "Vandora-Projects"), P("home/Vandora-Projects"));
}

} // namespace
