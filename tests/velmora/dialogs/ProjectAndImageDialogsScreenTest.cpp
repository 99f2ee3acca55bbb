// The image, project and example dialogs and every page of the project wizard on the offscreen screen
// in both languages: nothing clipped, nothing overlapping. The screenshots go to ZUMO_SCREENSHOT_DIR
// when it is set.
#include "velmora/dialogs/CExampleDlg.h"
#include "velmora/dialogs/CImageObjDlg.h"
#include "velmora/dialogs/CImageOpen.h"
#include "velmora/dialogs/CImageUsingDlg.h"
#include "velmora/dialogs/CInstructionDlg.h"
#include "velmora/dialogs/CProjWizard.h"
#include "velmora/dialogs/CProjectNewDlg.h"
#include "velmora/shell/CAppState.h"

#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include "platform/ui/StringTable.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One set of values for a run of the suite: id picks the resource language, name ends the
// screenshot and test names, and wizardCaption is the title the wizard must show in that language.
struct Language {
    WORD id;
    const char* name;
    const char* wizardCaption;
};

class ProjectAndImageDialogsScreenTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        zumo::SetResourceLanguage(GetParam().id);
        SetAppState(&m_state);
    }
    // The global state points at this fixture's own m_state, so it is cleared before that member
    // goes away; otherwise a later test could reach a dead object through it.
    void TearDown() override
    {
        SetAppState(nullptr);
        zumo::SetResourceLanguage(LANG_NEUTRAL);
    }

    // "<name>-<language>", the name of a screenshot.
    QString ShotName(const QString& name) const
    {
        return QStringLiteral("%1-%2").arg(name, QString::fromUtf8(GetParam().name));
    }
    // Shows the dialog modeless, checks its layout and keeps a screenshot.
    void Check(CDialog& dialog, UINT id, const char* name)
    {
        // A failed ASSERT leaves just this function. The calling test goes on with its next
        // dialog, and the layout check and DestroyWindow are skipped for the one that was not
        // created.
        ASSERT_TRUE(dialog.Create(id)) << name;
        zumo::test::ExpectSoundLayout(dialog, ShotName(QString::fromUtf8(name)));
        dialog.DestroyWindow();
    }

    CAppState m_state;
};

TEST_P(ProjectAndImageDialogsScreenTest, DialogsShowEveryControl)
{
    CImageOpen open;
    Check(open, CImageOpen::IDD, "image-open");
    CImageObjDlg object;
    Check(object, CImageObjDlg::IDD, "image-object");
    CImageUsingDlg usage;
    usage.SetDropInfo(620, 450, CString(zumo::test::DataPath("pictures/not-a-picture.png")));
    Check(usage, CImageUsingDlg::IDD, "image-usage");
    CProjectNewDlg project;
    project.m_strRepository = "/home/author/Vandora-Projects";
    Check(project, CProjectNewDlg::IDD, "project-new");
    CExampleDlg examples;
    Check(examples, CExampleDlg::IDD, "examples");
    CInstructionDlg instructions;
    Check(instructions, CInstructionDlg::IDD, "instructions");
}

TEST_P(ProjectAndImageDialogsScreenTest, EveryWizardPageShowsEveryControl)
{
    CProjWizard wizard;
    wizard.m_strRepositoryFolder = CString(zumo::test::MakeTempFolder());
    int shown = 0;
    // DoModal blocks until the dialog ends, so the checks are queued beforehand with a zero timer
    // and run inside the modal loop, when the wizard's window exists. The EndDialog at their end
    // is what lets DoModal return.
    QTimer::singleShot(0, [&] {
        CString caption;
        wizard.GetWindowText(caption);
        EXPECT_EQ(caption, CString(GetParam().wizardCaption));
        for (int page = 0; page < wizard.GetPageCount(); ++page) {
            wizard.SetActivePage(page);
            // The shot is named after the page's template id, not its index, so a new page order
            // leaves the names of the screenshots alone.
            const UINT id = wizard.GetPage(page)->GetTemplateId();
            zumo::test::ExpectSoundLayout(wizard, ShotName(QStringLiteral("wizard-%1").arg(id)));
            ++shown;
        }
        wizard.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    // The loop takes its bound from GetPageCount and would not notice a page that was added or
    // lost; this fixed number does, and has to change with the wizard.
    EXPECT_EQ(shown, 17);
}

// The last argument names the two runs "en" and "de", so a failing test shows its language instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(BothLanguages, ProjectAndImageDialogsScreenTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "Project Wizard"},
                                           Language{LANG_GERMAN, "de", "Projekt-Assistent"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
