/*
 * Checks how GetWindowsVersionName turns an os-release file into a display name and a service pack
 * text. Cases write their text into the fixture's folder and pass a small rule table; a last call
 * leaves the table out and gets the default rules. Outputs start with known text, which shows
 * whether a call overwrote them or left them alone.
 */
#include "velmora/shell/PlatformName.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using PlatformNameTest = zumo::test::TempFolderFixture;

TEST_F(PlatformNameTest, OsReleaseFieldsGiveTheShortNameThroughTheTable)
{
    // "{version}" takes VERSION_ID, so 4.2 gives "Test OS 4.2". Without VERSION_ID the space
    // before it goes too, leaving "Test OS".
    const std::vector<PlatformNameRule> table{{"testos", "Test OS {version}"}, {"rolling", "Rolling"}};
    const struct {
        const char* osRelease;
        const char* name;
        const char* servicePack;
    } cases[] = {
        {"NAME=\"Test\"\nID=testos\nVERSION_ID=\"4.2\"\nVERSION_CODENAME=kite\n", "Test OS 4.2", "kite"},
        {"ID=testos\n", "Test OS", ""},
        {"ID='rolling'\r\nVERSION_ID=20260101\r\n", "Rolling", ""},
        {"ID=other\nNAME=Other\nPRETTY_NAME=\"Other Linux 7 (\\\"q\\\")\"\n", "Other Linux 7 (\"q\")", ""},
        {"ID=other\nNAME=Other\nVERSION_ID=3\n", "Other 3", ""},
        {"# nothing known\nBROKEN LINE\n", "Linux", ""},
    };
    for (const auto& c : cases) {
        Write("os-release", c.osRelease);
        // Starting from "old" proves that a missing code name empties the service pack.
        CString servicePack("old");
        CString name("old");
        EXPECT_TRUE(GetWindowsVersionName(servicePack, name, P("os-release"), table)) << c.osRelease;
        EXPECT_EQ(name, CString(c.name)) << c.osRelease;
        EXPECT_EQ(servicePack, CString(c.servicePack)) << c.osRelease;
    }

    Write("os-release", "ID=debian\nVERSION_ID=\"12\"\n");
    CString servicePack;
    CString name;
    GetWindowsVersionName(servicePack, name, P("os-release"));
    EXPECT_EQ(name, CString("Debian 12"));
}

TEST_F(PlatformNameTest, UnreadableFileLeavesBothOutputs)
{
    CString servicePack("sp");
    CString name("name");
    EXPECT_FALSE(GetWindowsVersionName(servicePack, name, P("missing")));
    EXPECT_EQ(servicePack, CString("sp"));
    EXPECT_EQ(name, CString("name"));
}

} // namespace
