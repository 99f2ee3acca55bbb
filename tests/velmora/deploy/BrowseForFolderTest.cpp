/*
 * Answers the folder dialog from a script and checks both the request BrowseForFolder makes and
 * the path it hands back, with the old path kept on cancel.
 */
#include "velmora/deploy/BrowseForFolder.h"

#include "platform/ui/CommonDialogInterceptor.h"

#include <gtest/gtest.h>

namespace {

TEST(BrowseForFolderTest, AsksForFileSystemFoldersWithTitleAndStartFolder)
{
    zumo::CommonDialogInterceptor dialogs;
    // The trailing slash is dropped on the way: "/media/stick/" comes back as "/media/stick".
    dialogs.AnswerPath("/media/stick/");
    CString folder = "/before";
    ASSERT_TRUE(BrowseForFolder(nullptr, "/home/u/Projects", "Select folder.", folder));
    EXPECT_EQ(folder, "/media/stick");
    const zumo::CommonDialogRequest& request = dialogs.Last().request;
    EXPECT_EQ(request.kind, zumo::CommonDialogKind::Folder);
    EXPECT_EQ(request.flags, 0x51u);
    EXPECT_EQ(request.caption, "Select folder.");
    EXPECT_EQ(request.initialFolder, "/home/u/Projects");

    dialogs.AnswerCancel();
    EXPECT_FALSE(BrowseForFolder(nullptr, "/home/u", "Backup", folder));
    EXPECT_EQ(folder, "/media/stick");
}

} // namespace
