// The about box, the stored notice and the removal of an earlier run's docking layout.
#include "ostrel/CAboutDlg.h"
#include "ostrel/COstrelApp.h"
#include "ostrel/OstrelResources.h"
#include "ostrel/StoredMessage.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Registry.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the about box once for each language given as the parameter. The resource language is set
// through a free function and outlasts a test, so TearDown puts it back to neutral for the tests
// that follow.
class OstrelAbout : public ::testing::TestWithParam<WORD> {
protected:
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_P(OstrelAbout, TextsFitAndNothingOverlaps)
{
    // The language has to be set before the dialog is built, because its texts are compared with
    // the title in that language.
    zumo::SetResourceLanguage(GetParam());
    const zumo::test::DialogShot shot{"ostrel_about", ostrel::IDD_ABOUTBOX,
                                      [] { return std::make_unique<CAboutDlg>(CString("2.1.15.0")); }, "About Ostrel",
                                      "Info über Ostrel"};
    zumo::test::ExpectShot(shot, GetParam(), GetParam() == LANG_GERMAN ? "de" : "en");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OstrelAbout, ::testing::Values(WORD(LANG_ENGLISH), WORD(LANG_GERMAN)));

TEST(OstrelAboutBox, ShowsTheVersionTextAndItsLinkOpensTheWebSite)
{
    // The recorder and the interceptor must exist before DoModal runs. The script presses the link
    // first, since OK ends the dialog, and exactly one launch may be recorded.
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::DialogInterceptor dialogs;
    dialogs.Script(ostrel::IDD_ABOUTBOX).Press(ostrel::IDC_ABOUT_LINK).Press(IDOK);
    CAboutDlg about(CString("2.1.15.0"));
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(dialogs.Last().values.at(ostrel::IDC_ABOUT_VERSION), CString("2.1.15.0"));
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, CString(CAboutDlg::kDefaultWebSite));
}

TEST(OstrelStoredNotice, ThePasswordNoticeReadsPlainAndOtherKindsShowNothing)
{
    zumo::MessageBoxInterceptor boxes;
    // Kind 3 comes first, so that the single box counted afterwards can only stem from the
    // password notice.
    ShowStoredMessage(3);
    EXPECT_TRUE(boxes.Calls().empty());
    ShowStoredMessage(kPasswordNotice);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, CString("Das Passwort wurde nicht korrekt eingegeben, das Programm wird beendet.\n"
                                             "The password was not entered correctly, the program terminates."));
}

// Points the registry at a folder of the test, so that keys can be created and deleted freely. The
// override is held in a member because it has to last beyond SetUp.
class DockingLayout : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_registry = std::make_unique<zumo::test::ScopedEnv>("ZUMO_REGISTRY_DIR", Q("registry"));
    }
    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    static void Set(const CString& key, const CString& value)
    {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, &handle), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(handle, "Value", value), ERROR_SUCCESS);
        RegCloseKey(handle);
    }
    static bool Exists(const CString& key)
    {
        HKEY handle = nullptr;
        // Opening a missing key fails, which serves as the test for existence; a handle is closed
        // only if one was opened.
        const bool exists = RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) == ERROR_SUCCESS;
        if (exists)
            RegCloseKey(handle);
        return exists;
    }

private:
    std::unique_ptr<zumo::test::ScopedEnv> m_registry;
};

TEST_F(DockingLayout, TheWorkspaceKeyGoesWithEverySubKeyAndNothingBeside)
{
    const CString workspace = "Software\\ZU-MO\\Ostrel\\Workspace";
    Set(workspace, "1");
    Set(workspace + "\\Pane-133", "2");
    Set(workspace + "\\Deep\\Er\\Still", "3"); // "Deep" and "Deep\Er" hold no values of their own
    // This key shares its beginning with the workspace key but is its neighbour, so a deletion
    // that merely compared the start of the path would remove it wrongly.
    Set("Software\\ZU-MO\\Ostrel\\WorkspaceOther", "4");
    Set("Software\\ZU-MO\\Ostrel\\Settings", "5");

    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, workspace));
    EXPECT_FALSE(Exists(workspace));
    EXPECT_FALSE(Exists(workspace + "\\Pane-133"));
    EXPECT_FALSE(Exists(workspace + "\\Deep\\Er\\Still"));
    EXPECT_TRUE(Exists("Software\\ZU-MO\\Ostrel\\WorkspaceOther"));
    EXPECT_TRUE(Exists("Software\\ZU-MO\\Ostrel\\Settings"));
    // Nothing left to delete is no failure.
    EXPECT_TRUE(DeleteRegistryTree(HKEY_CURRENT_USER, workspace));
}

} // namespace
