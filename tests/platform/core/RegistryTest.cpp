/*
 * Checks registry and profile calls whose values live in ini files under the folder that
 * ZUMO_REGISTRY_DIR names. The fixture points that variable at a temporary path, so one test's
 * values do not show up in another. Values go in through the profile class, the free functions or
 * the Reg calls, and are then looked for through a reading call or in the file itself. Keys under
 * Software\ZU-MO share their files with the profiles; other keys go to a file named after their
 * root.
 */
#include "platform/core/Registry.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/PrivateProfile.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <optional>

using namespace zumo;

namespace {

using test::ScopedEnv;
using test::Utf16File;

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FaultInjector::Clear();
        // The registry subfolder is named but not created here, so a test can see whether a call
        // makes it.
        folder = test::MakeTempFolder() + "/registry";
        registryDir.emplace("ZUMO_REGISTRY_DIR", folder);
        profile.SetRegistryKey("ZU-MO");
        profile.SetProfileName("ZUMO-Vandora-V1");
    }
    void TearDown() override
    {
        registryDir.reset();
        FaultInjector::Clear();
    }
    QString folder;
    // Held as an optional so that SetUp can set the variable once the folder is known and TearDown
    // can end it at a chosen point.
    std::optional<ScopedEnv> registryDir;
    registry::AppProfile profile;
};

TEST_F(RegistryTest, ApplicationProfileLivesInOneIniFile)
{
    EXPECT_EQ(profile.GetFilePath(), CString(folder + "/ZUMO-Vandora-V1.ini"));
    EXPECT_EQ(profile.GetProfileStringW("Settings", "REPOSITORY", "none"), CString("none"));
    EXPECT_EQ(profile.GetProfileIntW("Settings", "INSTALL", 0), 0u);
    EXPECT_FALSE(QFile::exists(folder)); // reading creates nothing

    ASSERT_TRUE(profile.WriteProfileIntW("Settings", "INSTALL", 1));
    ASSERT_TRUE(profile.WriteProfileStringW("SETTINGS", "REPOSITORY", "/home/u/Projekte"));
    ASSERT_TRUE(profile.WriteProfileIntW("settings", "GRIDSIZE", -10));
    // Three spellings of the section end up under the first one written, with the keys in the
    // order of their writes.
    EXPECT_EQ(test::ReadAll(folder + "/ZUMO-Vandora-V1.ini"),
              Utf16File(u"[Settings]\r\nINSTALL=1\r\nREPOSITORY=/home/u/Projekte\r\nGRIDSIZE=-10\r\n"));
    EXPECT_EQ(profile.GetProfileIntW("SETTINGS", "install", 0), 1u);
    // The result is unsigned, so -10 comes back as 4294967286 and needs the cast to compare as
    // negative.
    EXPECT_EQ(static_cast<int>(profile.GetProfileIntW("Settings", "GridSize", 10)), -10);
    EXPECT_EQ(profile.GetProfileStringW("settings", "repository"), CString("/home/u/Projekte"));

    // A null value removes the key, and a null key removes the whole section; later reads give the
    // caller's default.
    ASSERT_TRUE(profile.WriteProfileStringW("Settings", "INSTALL", nullptr));
    EXPECT_EQ(profile.GetProfileIntW("Settings", "INSTALL", 5), 5u);
    ASSERT_TRUE(profile.WriteProfileStringW("Settings", nullptr, nullptr));
    EXPECT_EQ(profile.GetProfileStringW("Settings", "REPOSITORY", "gone"), CString("gone"));
}

TEST_F(RegistryTest, FreeFunctionsUseTheApplicationProfile)
{
    registry::TheAppProfile().SetProfileName("FreeTest");
    SetRegistryKey("ZU-MO");
    ASSERT_TRUE(WriteProfileStringW("Recent File List", "File1", "/p/a.MENUP"));
    ASSERT_TRUE(WriteProfileIntW("Settings", "USEGRID", 1));
    EXPECT_EQ(GetProfileStringW("recent file list", "FILE1"), CString("/p/a.MENUP"));
    EXPECT_EQ(GetProfileIntW("Settings", "USEGRID", 0), 1u);
    EXPECT_TRUE(QFile::exists(folder + "/FreeTest.ini"));
    ASSERT_TRUE(WriteProfileStringW("Settings", "USEGRID", nullptr));
    ASSERT_TRUE(WriteProfileStringW("Recent File List", nullptr, nullptr));
    EXPECT_EQ(GetProfileIntW("Settings", "USEGRID", 0), 0u);
    // The profile behind the free functions outlives the test, so its name is emptied again for
    // the tests after it.
    registry::TheAppProfile().SetProfileName(CString());
}

TEST_F(RegistryTest, OtherProgramsValuesAreAbsentOnAFreshMachine)
{
    HKEY key = nullptr;
    // 2 is ERROR_FILE_NOT_FOUND, which the queries for missing values in the next test return too.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "Software\\MPC-HC\\MPC-HC", 0, KEY_READ, &key), 2);
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "Software\\ZU-MO\\Tandrel V2\\Settings", 0, KEY_READ, &key), 2);
}

TEST_F(RegistryTest, KeysWrittenByATestAreFoundAgain)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, "Software\\MPC-HC\\MPC-HC", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, "ExePath", CString("/opt/mpc/mpc-hc.exe")), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, "Count", DWORD(7)), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(QFile::exists(folder + "/HKEY_CURRENT_USER.ini"));

    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, "software\\mpc-hc\\MPC-HC", 0, KEY_READ, &key), ERROR_SUCCESS);
    CString text;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, "exepath", &type, text), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(text, CString("/opt/mpc/mpc-hc.exe"));
    DWORD number = 0;
    EXPECT_EQ(RegQueryValueExW(key, "COUNT", &type, number), ERROR_SUCCESS);
    EXPECT_EQ(number, 7u);
    EXPECT_EQ(RegQueryValueExW(key, "Missing", nullptr, text), 2);
    EXPECT_EQ(RegDeleteValueW(key, "Count"), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, "Count", nullptr, number), 2);
    RegCloseKey(key);

    // A ZU-MO key is the program's own profile file.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, "Software\\ZU-MO\\Tandrel V2\\Settings", &key), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, "Editor", CString("/opt/tandrel")), ERROR_SUCCESS);
    RegCloseKey(key);
    // The part after ZU-MO names the file and the rest the section, so this profile reads section
    // Settings of Tandrel V2.ini.
    registry::AppProfile tandrel;
    tandrel.SetRegistryKey("ZU-MO");
    tandrel.SetProfileName("Tandrel V2");
    EXPECT_EQ(tandrel.GetProfileStringW("SETTINGS", "editor"), CString("/opt/tandrel"));
}

TEST_F(RegistryTest, StoreMapping)
{
    CString section;
    EXPECT_EQ(registry::StoreFileForKey(HKEY_CURRENT_USER, "Software\\ZU-MO\\ZUMO-Vandora-V1\\Settings", section),
              CString(folder + "/ZUMO-Vandora-V1.ini"));
    EXPECT_EQ(section, CString("Settings"));
    // Outer backslashes are dropped and ZU-MO matches in any case: App becomes the file, A\B the
    // section.
    EXPECT_EQ(registry::StoreFileForKey(HKEY_CURRENT_USER, "\\Software\\zu-mo\\App\\A\\B\\", section),
              CString(folder + "/App.ini"));
    EXPECT_EQ(section, CString("A\\B"));
    EXPECT_EQ(registry::StoreFileForKey(HKEY_LOCAL_MACHINE, "Software\\Other\\X", section),
              CString(folder + "/HKEY_LOCAL_MACHINE.ini"));
    EXPECT_EQ(section, CString("Software\\Other\\X"));
}

TEST_F(RegistryTest, DefaultFolderIsUnderTheConfigFolder)
{
    // The profile was named while the variable was still set, so this also shows that the folder
    // is worked out when the path is asked for.
    unsetenv("ZUMO_REGISTRY_DIR");
    EXPECT_EQ(places::RegistryFolder(), places::AppDataFolder() + "/ZU-MO/registry");
    EXPECT_EQ(profile.GetFilePath(), places::AppDataFolder() + "/ZU-MO/registry/ZUMO-Vandora-V1.ini");
}

TEST_F(RegistryTest, UnwritableStoreFails)
{
    // The folder does not exist yet, so the write has to create it and must report that this
    // failed.
    FaultInjector::Fail(FaultOp::Mkdir, CString(folder));
    EXPECT_FALSE(profile.WriteProfileIntW("Settings", "X", 1));
}

} // namespace
