// The small deployment dialogs and the compiler's dialogs in both languages: texts fit, nothing
// overlaps, and the offscreen screenshots (written to ZUMO_SCREENSHOT_DIR when it is set) show the
// whole dialog.
#include "velmora/deploy/CAppsUpdateInfoDlg.h"
#include "velmora/deploy/CBackupDlg.h"
#include "velmora/deploy/CCDRecDlg.h"
#include "velmora/deploy/CResCompiler_InfoDlg.h"
#include "velmora/deploy/CResCompiler_ReadyDlg.h"
#include "velmora/deploy/CResCompiler_SettingsDlg.h"

#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The id selects the dialog resources; the name ends up in the test names and in the name given to
// the layout check.
struct Language {
    WORD id;
    const char* name;
};

class DeploymentDialogsGeometryTest : public ::testing::TestWithParam<Language> {
protected:
    // The resource language is global to the process, so it is reset here before tests that do not
    // choose one can run.
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

// Creates the dialogs one after another in the language under test and hands each to the shared
// layout check.
TEST_P(DeploymentDialogsGeometryTest, TextsFitAndNothingOverlaps)
{
    const Language language = GetParam();
    zumo::SetResourceLanguage(language.id);
    // The rows hold functions instead of finished dialogs, so that each dialog is constructed
    // after the language has been set.
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
        const char* english;
        const char* german;
    } dialogs[] = {
        {"appsupdate", [] { return std::make_unique<CAppsUpdateInfoDlg>(); }, "Update menu application",
         "Menu Applikationen aktualisieren"},
        {"backup", [] { return std::make_unique<CBackupDlg>(); }, "Create project backup", "Projekt Backup anlegen"},
        {"cdrec", [] { return std::make_unique<CCDRecDlg>(); }, "Burn project to CD/DVD",
         "Projekt auf CD / DVD brennen"},
        {"rescompiler-info", [] { return std::make_unique<CResCompiler_InfoDlg>(); }, "Resource Compiler",
         "Resource Compiler"},
        {"rescompiler-settings", [] { return std::make_unique<CResCompiler_SettingsDlg>(); }, "Resource Compiler",
         "Resource Compiler"},
        {"rescompiler-ready", [] { return std::make_unique<CResCompiler_ReadyDlg>(); }, "Compiling successful",
         "Compilieren erfolgreich"},
    };
    for (const auto& d : dialogs) {
        std::unique_ptr<CDialog> dialog = d.make();
        // Create opens the dialog without a modal loop, so the test can inspect it and close it
        // itself.
        ASSERT_TRUE(dialog->Create(dialog->GetTemplateId())) << d.name;
        CString caption;
        dialog->GetWindowText(caption);
        // The caption shows that the template of the right language was loaded. The two rows
        // titled "Resource Compiler" cannot tell this, as their caption is the same in both.
        EXPECT_EQ(caption, CString(language.id == LANG_GERMAN ? d.german : d.english)) << d.name;
        // The name combines dialog and language, for example "backup-de".
        zumo::test::ExpectSoundLayout(*dialog, QStringLiteral("%1-%2").arg(d.name, language.name));
        dialog->DestroyWindow();
    }
}

// The suffix keeps the two runs apart by name: the tests end in /en and /de instead of an index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, DeploymentDialogsGeometryTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en"}, Language{LANG_GERMAN, "de"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
