/*
 * Checks how CAppData creates its folder and ini file below the maker folder. The setters run
 * first, then Open joins sub folder and file name to a path such as Velmora/Settings.ini, and
 * WriteHeader puts the application name into that file. The second test covers the ways to fail,
 * an empty application name and a folder that cannot be made, both reported by IsFolderMissing.
 */
#include "foundation/CAppData.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/PathRules.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// No fault rule outlives a case, even one that fails half-way.
using CAppDataTest = zumo::test::TempFolderFixture;

TEST_F(CAppDataTest, OpensItsProfileInTheMakerFolderUnderAppData)
{
    CAppData data;
    EXPECT_FALSE(data.GetApplicationName().IsEmpty());
    data.SetApplicationName("ZUMO-Vandora-V1");
    data.SetSubFolder("Velmora");
    data.SetFileName("Settings");
    data.SetHeader("020115", "", "");
    ASSERT_TRUE(data.Open());
    EXPECT_TRUE(data.IsOpen());
    EXPECT_FALSE(data.IsFolderMissing());
    EXPECT_TRUE(zumo::path::SamePath(data.GetFolder(), zumo::places::MakerFolder() + "/Velmora"));
    EXPECT_TRUE(zumo::path::SamePath(data.GetPath(), zumo::places::MakerFolder() + "/Velmora/Settings.ini"));
    EXPECT_TRUE(zumo::fs::IsFile(data.GetPath()));
    EXPECT_TRUE(data.Open()); // already open

    ASSERT_TRUE(data.GetProfile().WriteHeader());
    CString name;
    data.GetProfile().GetString("APPLICATION", "NAME", name, "");
    EXPECT_EQ(name, CString("ZUMO-Vandora-V1"));
}

TEST_F(CAppDataTest, FailsWithoutApplicationNameOrWhenTheFolderCannotBeMade)
{
    CAppData unnamed;
    unnamed.SetApplicationName("");
    EXPECT_FALSE(unnamed.Open());
    EXPECT_TRUE(unnamed.IsFolderMissing());

    zumo::FaultInjector::Fail(zumo::FaultOp::Mkdir, zumo::places::MakerFolder() + "/Blocked");
    // No application name is set here, as a new object already has one that is not empty; the
    // refused Mkdir is left as the cause of failure.
    CAppData blocked;
    blocked.SetSubFolder("Blocked");
    blocked.SetFileName("x");
    EXPECT_FALSE(blocked.CreateFolder());
    EXPECT_TRUE(blocked.IsFolderMissing());
    EXPECT_FALSE(blocked.Open());
}

} // namespace
