// The button property sheet with every page, the link wizard's pages and the link, list box, popup menu
// and message box dialogs on the offscreen screen in both languages: nothing clipped, nothing
// overlapping. The screenshots go to ZUMO_SCREENSHOT_DIR when it is set.
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CLinkDlg.h"
#include "velmora/dialogs/CLinkWizard.h"
#include "velmora/dialogs/CListBoxDlg.h"
#include "velmora/dialogs/CMessageboxDlg.h"
#include "velmora/dialogs/CPopupDlg.h"
#include "velmora/shell/CAppState.h"

#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include "platform/ui/StringTable.h"

#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// One language run of the suite. `id` selects the resource language, `uiLanguage` the language of
// the application state, and `name` marks failures, screenshots and the test's name. gtest accepts
// just letters, digits and underscores there, so a new `name` must keep to those.
struct Language {
    WORD id;
    const char* name;
    const char* uiLanguage;
};

class ButtonAndLinkDialogsScreenTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        zumo::SetResourceLanguage(GetParam().id);
        SetAppState(&m_state);
        m_state.SetUiLanguage(CString(GetParam().uiLanguage));
    }
    void TearDown() override
    {
        // m_state is a fixture member and is destroyed after TearDown, so the registered pointer
        // is cleared first and never outlives the state.
        SetAppState(nullptr);
        zumo::SetResourceLanguage(LANG_NEUTRAL);
    }

    void Keep(const QImage& shot, const QString& name)
    {
        EXPECT_FALSE(shot.isNull()) << name.toStdString();
        EXPECT_TRUE(
            zumo::test::KeepScreenshot(shot, QStringLiteral("%1-%2").arg(name, QString::fromUtf8(GetParam().name))));
    }
    // A failing ASSERT returns from this method but not from the calling test, so the dialogs
    // after it are still checked. Geometry problems are non-fatal, so the screenshot is taken for
    // a faulty layout too.
    void Check(CDialog& dialog, UINT id, const char* name)
    {
        ASSERT_TRUE(dialog.Create(id)) << name;
        zumo::test::ProcessEvents(50);
        for (const std::string& problem : zumo::test::GeometryProblems(dialog))
            ADD_FAILURE() << GetParam().name << " " << name << ": " << problem;
        Keep(dialog.GetWidget()->grab().toImage(), QString::fromUtf8(name));
        dialog.DestroyWindow();
    }
    // Runs the sheet, makes each page active in turn and checks it; the number of pages shown.
    int CheckPages(CPropertySheet& sheet, const char* name, INT_PTR cancelResult)
    {
        std::vector<std::string> problems;
        int shown = 0;
        // DoModal blocks, so the walk through the pages is queued beforehand and runs once the
        // modal event loop turns. It captures locals by reference, which holds because they
        // outlive DoModal. The EndDialog at its end is what lets DoModal return.
        QTimer::singleShot(0, [&] {
            for (int page = 0; page < sheet.GetPageCount(); ++page) {
                sheet.SetActivePage(page);
                zumo::test::ProcessEvents(30);
                const UINT id = sheet.GetPage(page)->GetTemplateId();
                for (const std::string& problem : zumo::test::GeometryProblems(sheet))
                    problems.push_back(std::string(name) + " page " + std::to_string(id) + ": " + problem);
                // The template id keeps the pages apart: page id 100 of "button" would give
                // "button-100" here, and Keep adds the language, as in "button-100-en".
                Keep(sheet.GetWidget()->grab().toImage(), QStringLiteral("%1-%2").arg(name).arg(id));
                ++shown;
            }
            sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), cancelResult);
        for (const std::string& problem : problems)
            ADD_FAILURE() << GetParam().name << ": " << problem;
        return shown;
    }

    CAppState m_state;
};

TEST_P(ButtonAndLinkDialogsScreenTest, DialogsShowEveryControl)
{
    CLinkDlg link;
    Check(link, CLinkDlg::IDD, "link");
    CListBoxDlg listBox;
    Check(listBox, CListBoxDlg::IDD, "listbox");
    CPopupDlg popup;
    Check(popup, CPopupDlg::IDD, "popup");
    CMessageboxDlg message;
    Check(message, CMessageboxDlg::IDD, "messagebox");
}

TEST_P(ButtonAndLinkDialogsScreenTest, EverySheetPageShowsEveryControl)
{
    CButtonPropertySheet sheet(CString("Button"));
    // All four pages, the object page included, which no mode adds.
    sheet.AddPage(&sheet.m_pageText);
    sheet.AddPage(&sheet.m_pageStyle);
    sheet.AddPage(&sheet.m_pageLink);
    sheet.AddPage(&sheet.m_pageObject);
    // The count also proves that the walk took place: had the queued callback not run, `shown`
    // would still be 0.
    EXPECT_EQ(CheckPages(sheet, "button", IDCANCEL), 4);
}

TEST_P(ButtonAndLinkDialogsScreenTest, EveryWizardPageShowsEveryControl)
{
    // Unlike the button sheet, the wizard gets no AddPage calls here; the six pages are its own.
    CLinkWizard wizard(CString("Link-Wizard"));
    EXPECT_EQ(CheckPages(wizard, "linkwizard", IDCANCEL), 6);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ButtonAndLinkDialogsScreenTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "ENGLISH"},
                                           Language{LANG_GERMAN, "de", "GERMAN"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
