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

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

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
    void TearDown() override
    {
        SetAppState(nullptr);
        zumo::SetResourceLanguage(LANG_NEUTRAL);
    }

    void Keep(const QImage& shot, const QString& name)
    {
        EXPECT_FALSE(shot.isNull()) << name.toStdString();
        if (const QByteArray folder = qgetenv("ZUMO_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            EXPECT_TRUE(shot.save(QString::fromLocal8Bit(folder) +
                                  QStringLiteral("/%1-%2.png").arg(name, QString::fromUtf8(GetParam().name))));
        }
    }
    // Shows the dialog modeless, checks its layout and keeps a screenshot.
    void Check(CDialog& dialog, UINT id, const char* name)
    {
        ASSERT_TRUE(dialog.Create(id)) << name;
        zumo::test::ProcessEvents(50);
        for (const std::string& problem : zumo::test::GeometryProblems(dialog))
            ADD_FAILURE() << GetParam().name << " " << name << ": " << problem;
        Keep(dialog.GetWidget()->grab().toImage(), QString::fromUtf8(name));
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
    std::vector<std::string> problems;
    int shown = 0;
    QTimer::singleShot(0, [&] {
        CString caption;
        wizard.GetWindowText(caption);
        EXPECT_EQ(caption, CString(GetParam().wizardCaption));
        for (int page = 0; page < wizard.GetPageCount(); ++page) {
            wizard.SetActivePage(page);
            zumo::test::ProcessEvents(30);
            const UINT id = wizard.GetPage(page)->GetTemplateId();
            for (const std::string& problem : zumo::test::GeometryProblems(wizard))
                problems.push_back("page " + std::to_string(id) + ": " + problem);
            Keep(wizard.GetWidget()->grab().toImage(), QStringLiteral("wizard-%1").arg(id));
            ++shown;
        }
        wizard.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, 17);
    for (const std::string& problem : problems)
        ADD_FAILURE() << GetParam().name << ": " << problem;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ProjectAndImageDialogsScreenTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "Project Wizard"},
                                           Language{LANG_GERMAN, "de", "Projekt-Assistent"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
