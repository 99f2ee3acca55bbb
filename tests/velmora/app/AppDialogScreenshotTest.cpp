// The application's own dialogs in both languages: the caption of the language, every control shown,
// nothing clipped and nothing overlapping.
#include "velmora/app/CAboutDlg.h"
#include "velmora/app/CRepositoryDlg.h"
#include "velmora/app/CSupportDlg.h"
#include "velmora/app/CVelmoraSelectDlg.h"
#include "velmora/app/CWaitModlessDlg.h"
#include "velmora/app/VelmoraResource.h"

#include "platform/ui/StringTable.h"
#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opens the dialogs one after another in each language and checks caption, layout and screenshot.
// The expected captions stand beside each dialog, and the label names dialog and language in every
// failure.
TEST(AppDialogScreenshotTest, TheApplicationsDialogsShowUnclippedInBothLanguages)
{
    struct Shot {
        const char* name;
        const char* english;
        const char* german;
    };
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        // Set before the dialogs are built and created, so that their texts come from this
        // language. They are declared inside the loop to get new ones for the second language.
        zumo::SetResourceLanguage(language);
        CAboutDlg about(CString(u"2.1.15.0"));
        CSupportDlg support;
        CRepositoryDlg repository;
        CVelmoraSelectDlg select;
        // The wait dialog is told its language by name as well, so both settings must agree.
        CWaitModlessDlg wait(CString(language == LANG_GERMAN ? u"GERMAN" : u"ENGLISH"));
        // Holds pointers to the dialogs above, so it is valid within this round of the loop.
        const std::pair<CDialog*, Shot> dialogs[] = {
            {&about, {"about", "About Velmora", "Info über Velmora"}},
            {&support, {"support", "Support", "Support"}},
            {&repository,
             {"repository", "Storage folder (repository) for projects", "Speicherordner (Repository) für Projekte"}},
            {&select, {"new-project", "Create a new project", "Ein neues Projekt erstellen"}},
            {&wait, {"wait", "Please wait", "Bitte warten"}},
        };
        for (const auto& [dialog, shot] : dialogs) {
            // For example "about-de", which becomes "velmora-about-de" for the screenshot.
            const std::string label = std::string(shot.name) + (language == LANG_GERMAN ? "-de" : "-en");
            // Created without a modal loop, so the test keeps control while the dialog is open.
            ASSERT_TRUE(dialog->Create(dialog->GetTemplateId())) << label;
            CString caption;
            dialog->GetWindowText(caption);
            EXPECT_EQ(caption, CString(language == LANG_GERMAN ? shot.german : shot.english)) << label;
            // Lets the layout and the first painting finish before anything is measured.
            zumo::test::ProcessEvents(30);
            // Adds a failure for each problem and goes on, so one run lists them all.
            for (const std::string& problem : zumo::test::GeometryProblems(*dialog))
                ADD_FAILURE() << label << ": " << problem;
            EXPECT_FALSE(zumo::test::DialogScreenshot(*dialog, QString::fromStdString("velmora-" + label)).isNull());
            dialog->DestroyWindow();
        }
    }
    // Puts back the process-wide language for later tests.
    zumo::SetResourceLanguage(LANG_NEUTRAL);
}

} // namespace
