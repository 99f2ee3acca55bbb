/*
 * Checks that StoreCompileSettings writes one set of values to two places: the project inside the
 * application state and the settings section of the application profile. The profile is shared by
 * the whole process, so the test gives it a key and name of its own and puts the old ones back at
 * the end.
 */
#include "velmora/shell/CompileSettings.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/Registry.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using CompileSettingsTest = zumo::test::TempFolderFixture;

TEST_F(CompileSettingsTest, SettingsGoIntoTheProjectAndBecomeTheProfilesDefaults)
{
    // Set before the profile is used, so that its file lands in the fixture's temporary folder.
    zumo::test::ScopedEnv registry("ZUMO_REGISTRY_DIR", Q("registry"));
    auto& profile = zumo::registry::TheAppProfile();
    const CString oldCompany = profile.GetRegistryKey();
    const CString oldName = profile.GetProfileName();
    profile.SetRegistryKey("ZU-MO");
    profile.SetProfileName("ZUMO-Vandora-V1");

    CAppState state;
    StoreCompileSettings(state, 2, "Firma", "Menu", "menu.exe", "(c) 2026");
    EXPECT_EQ(state.m_project.m_nCompilerMethod, 2);
    EXPECT_EQ(state.m_project.m_strCompany, CString("Firma"));
    EXPECT_EQ(state.m_project.m_strFileDescription, CString("Menu"));
    EXPECT_EQ(state.m_project.m_strInternalName, CString("menu.exe"));
    EXPECT_EQ(state.m_project.m_strCopyright, CString("(c) 2026"));
    // Default 0 differs from the stored 2, so a missing entry would show. "Settings" and
    // "SETTINGS" reach the same section.
    EXPECT_EQ(profile.GetProfileIntW("Settings", "COMPILEMETHOD", 0), 2u);
    EXPECT_EQ(profile.GetProfileStringW("SETTINGS", "COMPANYNAME"), CString("Firma"));
    EXPECT_EQ(profile.GetProfileStringW("SETTINGS", "FILEDESCRIPTION"), CString("Menu"));
    EXPECT_EQ(profile.GetProfileStringW("SETTINGS", "INTERNALNAME"), CString("menu.exe"));
    EXPECT_EQ(profile.GetProfileStringW("SETTINGS", "COPYRIGHT"), CString("(c) 2026"));
    EXPECT_TRUE(QFile::exists(Q("registry/ZUMO-Vandora-V1.ini")));

    profile.SetRegistryKey(oldCompany);
    profile.SetProfileName(oldName);
}

} // namespace
