// Property sheets and wizards: the check of the page left, OK's checks in order, the wizard's Next and
// Back with the ids their pages return, the buttons the pages set, both on screen in both languages,
// and a wizard scripted by the environment in a child process.
#include "SheetGallery.h"
#include "support/DialogGeometry.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using namespace sheets;
using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;
using Pages = std::vector<UINT>;

// Sends the key straight to the target and returns once it has been handled, so the caller can
// check the effect on the next line. No release follows.
void PressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Runs the person's actions once the sheet is shown; a sheet still open after them is ended with -2.
INT_PTR RunModal(CPropertySheet& sheet, const std::function<void()>& actions)
{
    // The timer fires only when DoModal runs its event loop, so the actions find the sheet on
    // screen. The captured references stay valid because DoModal blocks until the sheet has ended.
    QTimer::singleShot(0, [&] {
        actions();
        // The actions may have closed the sheet themselves, so both the widget and its visibility
        // are tested. The -2 differs from the results the tests expect, which turns a forgotten
        // close into a failure and not a hang.
        if (sheet.GetWidget() && sheet.GetWidget()->isVisible()) // EndDialog hides it
            sheet.EndDialog(-2);
    });
    return sheet.DoModal();
}

// Call it only for a page that has been entered: pages are created on first entry, and the control
// is looked up in the page's window.
QWidget* WidgetOf(CPropertyPage& page, int id)
{
    return page.GetDlgItem(id)->GetWidget();
}

// Leaving a page runs its KillActive first, and the next page is created only if that passes. With
// 12 the check refuses and shows one box; with 7 Size gets its InitDialog and SetActive. Going
// back to General gives SetActive alone, since it already exists.
TEST(CPropertySheetTest, ATabChangeWaitsForTheCheckOfThePageLeft)
{
    DialogInterceptor dialogs;
    MessageBoxInterceptor boxes;
    CTestSheet sheet;
    dialogs.Script(kGeneralId)
        .Set(kName, "Other")
        .Set(kCount, "12")
        .Select(AFX_IDC_TAB_CONTROL, 1) // refused: the count lies outside 1 to 10
        .Set(kCount, "7")
        .Select(AFX_IDC_TAB_CONTROL, 1)
        .Set(kWidth, "640")
        .Press(kReset) // the name on General, while General is not shown
        .Select(AFX_IDC_TAB_CONTROL, 0)
        .Press(IDCANCEL);

    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    const zumo::DialogRecord run = dialogs.Last();
    EXPECT_EQ(run.error, CString());
    EXPECT_EQ(run.caption, CString("Properties"));
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(sheet.m_log, (Log{"9101:InitDialog", "9101:SetActive", "9101:KillActive refused", "9101:KillActive",
                                "9102:InitDialog", "9102:SetActive", "9102:KillActive", "9101:SetActive"}));
    // The refused attempt leaves no entry here: a page is listed when it becomes active, not when
    // it is asked for.
    EXPECT_EQ(run.activated, (Pages{kGeneralId, kSizeId, kGeneralId}));
    // General shows its member again on becoming active; Notes was never entered.
    EXPECT_EQ(run.values.at(kName), CString("Menu"));
    EXPECT_EQ(run.pages.at(kSizeId).at(kWidth), CString("640"));
    EXPECT_EQ(run.pages.count(kNotesId), 0u);
    // Cancel adds neither KillActive nor Apply to the log, yet 7 and 640 are in the members: they
    // were stored when the pages were left.
    EXPECT_EQ(sheet.m_general.m_count, 7);
    EXPECT_EQ(sheet.m_size.m_width, 640);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    EXPECT_EQ(sheet.m_size.GetSafeHwnd(), nullptr);
}

// OK first runs KillActive on the active page, then Apply on the created pages in the order of
// adding. Notes was never entered and is not asked. General lets the empty name pass when it is
// left, so the refusal comes as late as Size's Apply.
TEST(CPropertySheetTest, OkChecksTheActivePageThenAppliesEveryCreatedPageInOrder)
{
    DialogInterceptor dialogs;
    MessageBoxInterceptor boxes;
    CTestSheet sheet;
    dialogs.Script(kGeneralId)
        .Set(kName, "")
        .Select(AFX_IDC_TAB_CONTROL, 1)
        .Press(IDOK) // Size's apply refuses the empty name and shows General
        .Set(kName, "Demo")
        .Press(IDOK);

    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(dialogs.Last().error, CString());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, CString("Please enter a name first."));
    // After the refusal General becomes active and the sheet stays open. The second OK starts the
    // whole round again, so both pages see Apply twice.
    EXPECT_EQ(sheet.m_log, (Log{"9101:InitDialog", "9101:SetActive", "9101:KillActive", "9102:InitDialog",
                                "9102:SetActive", "9102:KillActive", "9101:Apply", "9102:Apply", "9101:SetActive",
                                "9101:KillActive", "9101:Apply", "9102:Apply"}));
    EXPECT_EQ(sheet.m_general.m_name, CString("Demo"));
    EXPECT_EQ(sheet.GetActivationOrder(), (Pages{kGeneralId, kSizeId, kGeneralId}));
}

// Works on the real tab bar and keyboard events where the tests above use a script, to show that
// both ways meet the same checks.
TEST(CPropertySheetTest, APersonsTabClickAndEnterGoThroughTheSameChecks)
{
    MessageBoxInterceptor boxes;
    CTestSheet sheet;
    const INT_PTR result = RunModal(sheet, [&] {
        auto* tabs = sheet.GetWidget()->findChild<QTabBar*>();
        // A failed ASSERT leaves only this lambda; RunModal then still ends the sheet.
        ASSERT_NE(tabs, nullptr);
        // "x" is no number, so General refuses to be left and one box appears.
        sheet.m_general.SetDlgItemText(kCount, "x");
        tabs->setCurrentIndex(1);
        // QTabBar has its own current index, so a refusal must leave the bar on 0 as well as the
        // sheet on General.
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_general);
        EXPECT_EQ(boxes.Count(), 1);
        sheet.m_general.SetDlgItemText(kCount, "3");
        tabs->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActivePage(), &sheet.m_size);
        PressKey(WidgetOf(sheet.m_size, kWidth), Qt::Key_Return); // OK
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(sheet.m_general.m_count, 3);
}

// Enter in the title field of Kind acts as Next and leads to Colour. On Done, where Next is off,
// the same key acts as Finish and ends the wizard.
TEST(CPropertySheetWizardTest, EnterPressesNextOrFinishWhenNextIsOff)
{
    CTestWizard wizard;
    wizard.SetActivePage(1);
    const INT_PTR result = RunModal(wizard, [&] {
        wizard.m_kind.SetDlgItemText(kTitle, "Demo");
        PressKey(WidgetOf(wizard.m_kind, kTitle), Qt::Key_Return);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_colour);
        // Jumps straight to Done by its index; no Next handler has to choose the way there.
        wizard.SetActivePage(4);
        PressKey(wizard.GetWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(wizard.m_kind.m_title, CString("Demo"));
}

// Back follows the pages actually entered, not the order of adding. Start, Kind, Image, Done
// shrinks to Start, Kind after two Backs; the colour branch then makes it Start, Kind, Colour,
// Done, and Back from Done leads to Colour.
TEST(CPropertySheetWizardTest, WalksABranchAndGoesBackThroughThePagesEntered)
{
    DialogInterceptor dialogs;
    MessageBoxInterceptor boxes;
    CTestWizard wizard;
    dialogs.Script(kStartId)
        .Press(ID_WIZNEXT)
        .Set(kTitle, "Demo")
        .Set(kImage, "1")
        .Press(ID_WIZNEXT) // the image branch
        .Set(kFile, "/m/bg.png")
        .Press(ID_WIZNEXT)
        .Press(ID_WIZBACK)
        .Press(ID_WIZBACK)
        .Set(kColour, "1")
        .Press(ID_WIZNEXT) // the colour branch
        .Set(kMenuWidth, "1000")
        .Press(ID_WIZNEXT)
        .Press(ID_WIZBACK) // the colour page, not the image page added before Done
        .Press(ID_WIZNEXT)
        .Press(ID_WIZFINISH);

    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    const zumo::DialogRecord run = dialogs.Last();
    EXPECT_EQ(run.error, CString());
    EXPECT_EQ(run.result, ID_WIZFINISH);
    EXPECT_EQ(boxes.Count(), 0);
    // Entries made by Back count too, so this list only grows, while History drops the pages that
    // were backed out of.
    EXPECT_EQ(run.activated,
              (Pages{kStartId, kKindId, kImageId, kDoneId, kImageId, kKindId, kColourId, kDoneId, kColourId, kDoneId}));
    EXPECT_EQ(wizard.History(), (Pages{kStartId, kKindId, kColourId, kDoneId}));
    EXPECT_EQ(wizard.m_kind.m_title, CString("Demo"));
    // The choice of the colour branch replaced the image one made on the first pass.
    EXPECT_EQ(wizard.m_kind.m_kind, 0);
    // Clamped on Next and shown so on the way back.
    EXPECT_EQ(wizard.m_colour.m_width, 800);
    EXPECT_EQ(run.pages.at(kColourId).at(kMenuWidth), CString("800"));
    // What was entered on Image survives although its branch was given up.
    EXPECT_EQ(wizard.m_image.m_file, CString("/m/bg.png"));
}

// Kind is tried three times. Without a title its Next handler stops everything before KillActive.
// With the long title Next names a page but KillActive refuses, so that answer has no effect. With
// "Demo" both pass and Colour is created. The two refusals account for the two boxes.
TEST(CPropertySheetWizardTest, NextAsksThePageThenChecksItThenEntersTheNext)
{
    DialogInterceptor dialogs;
    MessageBoxInterceptor boxes;
    CTestWizard wizard;
    dialogs.Script(kStartId)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT) // no title: the page says -1
        .Set(kTitle, "A title of more than twenty characters")
        .Press(ID_WIZNEXT) // the page names the colour page, its check on leaving refuses
        .Set(kTitle, "Demo")
        .Press(ID_WIZNEXT)
        .Press(IDCANCEL);

    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(dialogs.Last().error, CString());
    EXPECT_EQ(boxes.Count(), 2);
    EXPECT_EQ(wizard.m_log, (Log{"9201:InitDialog", "9201:SetActive", "9201:Next", "9201:KillActive", "9202:InitDialog",
                                 "9202:SetActive", "9202:Next", "9202:Next", "9202:KillActive refused", "9202:Next",
                                 "9202:KillActive", "9203:InitDialog", "9203:SetActive"}));
    EXPECT_EQ(dialogs.Last().activated, (Pages{kStartId, kKindId, kColourId}));
}

// Each case opens on a given page, presses its buttons and then Cancel, which closes the wizards
// that Finish did not. The buttons belong to the wizard and not to a page, so a page that sets
// none shows those of the page before it.
TEST(CPropertySheetWizardTest, ButtonsFollowThePagesAndBackWithoutHistoryTakesTheOrderOfAdding)
{
    // One row of the table: the page index to open on, the button ids to press in order, and what
    // DoModal, the list of activated pages and the script's error should then show.
    struct Case {
        int startPage;
        std::vector<int> presses;
        INT_PTR result;
        Pages activated;
        bool refused; // a button could not be pressed
    };
    const Case cases[] = {
        {3, {ID_WIZBACK}, IDCANCEL, {kImageId, kColourId}, false}, // one page entered: the previous page
        {0, {ID_WIZBACK}, IDCANCEL, {kStartId}, true},             // Start shows Next only
        {2, {ID_WIZFINISH}, IDCANCEL, {kColourId}, true},          // Finish is hidden until a page shows it
        {4, {ID_WIZNEXT}, IDCANCEL, {kDoneId}, true},              // Done shows Back and Finish
        {4, {ID_WIZFINISH}, ID_WIZFINISH, {kDoneId}, false},
        // Image keeps the buttons Done showed.
        {4, {ID_WIZBACK, ID_WIZFINISH}, ID_WIZFINISH, {kDoneId, kImageId}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startPage) + " " + std::to_string(c.presses.front()));
        DialogInterceptor dialogs;
        CTestWizard wizard;
        // Called before DoModal, while there is no window, it picks the page to open on.
        ASSERT_TRUE(wizard.SetActivePage(c.startPage));
        EXPECT_EQ(wizard.GetActivePage(), wizard.GetPage(c.startPage));
        // The script goes by the id of the first page added, even where the wizard opens on
        // another.
        zumo::DialogScript& script = dialogs.Script(kStartId);
        for (int id : c.presses)
            script.Press(id);
        script.Press(IDCANCEL);
        EXPECT_EQ(wizard.DoModal(), c.result);
        EXPECT_EQ(dialogs.Last().activated, c.activated);
        // Find gives a negative index when the words are absent. Comparing with the flag checks
        // both ways: the error must be there when a button was refused and missing otherwise.
        EXPECT_EQ(dialogs.Last().error.Find(CString("disabled or hidden")) >= 0, c.refused)
            << dialogs.Last().error.toStdString();
    }
}

// The expected button texts of one language; name ends up in the test's name, in failures and in
// the screenshot names.
struct Language {
    WORD id;
    const char* name;
    const char* cancel;
    const char* back;
    const char* next;
    const char* finish;
};

// Runs once for each language. The sheet is walked while it is modal, and the geometry findings
// are reported after it has closed.
class CPropertySheetScreenTest : public ::testing::TestWithParam<Language> {
protected:
    // The language outlives a test, so it is put back for the tests that follow.
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }

    // Shows the sheet modally and makes each of the pages active in turn, checking the geometry and
    // keeping a screenshot of each; then cancels it.
    void Check(CPropertySheet& sheet, const char* name, const std::vector<int>& pages)
    {
        const Language language = GetParam();
        std::vector<std::string> problems;
        std::vector<QImage> shots;
        // Queued before DoModal so that it runs inside the modal loop; problems and shots are
        // filled by reference and read after the loop has ended.
        QTimer::singleShot(0, [&] {
            for (int page : pages) {
                sheet.SetActivePage(page);
                // Gives the new page time to be laid out and painted before it is measured and
                // grabbed.
                zumo::test::ProcessEvents(50);
                for (const std::string& problem : zumo::test::GeometryProblems(sheet))
                    problems.push_back("page " + std::to_string(page) + ": " + problem);
                shots.push_back(sheet.GetWidget()->grab().toImage());
                // The image is measured in device pixels and the widget in logical ones, so this
                // holds at a display scale of 1.
                EXPECT_EQ(shots.back().size(), sheet.GetWidget()->size());
            }
            CString text;
            sheet.GetDlgItem(IDCANCEL)->GetWindowText(text);
            EXPECT_EQ(text, CString(language.cancel));
            // The texts of all three buttons are compared, whichever of them the last page shows:
            // on Done, Next is read while hidden.
            if (sheet.IsWizard())
                for (const auto& [id, expected] :
                     {std::pair{ID_WIZBACK, language.back}, std::pair{ID_WIZNEXT, language.next},
                      std::pair{ID_WIZFINISH, language.finish}}) {
                    sheet.GetDlgItem(id)->GetWindowText(text);
                    EXPECT_EQ(text, CString(expected));
                }
            sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(shots.size(), pages.size());
        for (const std::string& problem : problems)
            ADD_FAILURE() << language.name << " " << name << ": " << problem;
        // The names consist of sheet, page index and language, for example "wizard-4-de", so the
        // two languages do not overwrite each other.
        for (std::size_t i = 0; i < shots.size(); ++i)
            EXPECT_TRUE(zumo::test::KeepScreenshot(
                shots[i], QStringLiteral("%1-%2-%3").arg(QString::fromUtf8(name)).arg(pages[i]).arg(language.name)));
    }
};

TEST_P(CPropertySheetScreenTest, SheetAndWizardFitTheirTexts)
{
    // Has to come before the sheet and the wizard are built, so that they take their texts in this
    // language.
    zumo::SetResourceLanguage(GetParam().id);
    CTestSheet sheet;
    Check(sheet, "sheet", {0, 1, 2}); // Notes, the largest page, comes last: the window grows
    CTestWizard wizard;
    Check(wizard, "wizard", {1, 4}); // Kind with Back and Next, Done with Back and Finish
}

// The last argument names the runs, so they end in "/en" and "/de" and not in a running number.
INSTANTIATE_TEST_SUITE_P(BothLanguages, CPropertySheetScreenTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "Cancel", "< Back", "Next >", "Finish"},
                                           Language{LANG_GERMAN, "de", "Abbrechen", "< Zurück", "Weiter >",
                                                    "Fertig stellen"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The child's half of the test below: it runs the wizard and prints the result and the width,
// which the parent looks for in the output.
TEST(CPropertySheetProgram, RunsTheWizard)
{
    // In an ordinary run nobody would operate the wizard, and DoModal would wait; the variable is
    // set only by the parent test.
    if (!std::getenv("ZUMO_TEST_WIZARD_PROGRAM"))
        GTEST_SKIP() << "runs as the child of CPropertySheetWizardTest.ProgramRunsItsWizardFromTheEnvironment";
    CTestWizard wizard;
    const INT_PTR result = wizard.DoModal();
    std::printf("result=%d width=%d\n", static_cast<int>(result), wizard.m_colour.m_width);
}

// Starts this test program again with a script file and log files named in the environment, then
// checks the exit code, the printed result and the logged run. It shows that a wizard can be
// operated without any interceptor in its own code.
TEST(CPropertySheetWizardTest, ProgramRunsItsWizardFromTheEnvironment)
{
    const QString folder = zumo::test::MakeTempFolder();
    // 12324 is Next and 12325 Finish. The script passes Start, sets the title on Kind, enters 250
    // as the width on Colour, and finishes on Done.
    zumo::test::WriteAll(folder + QStringLiteral("/steps.txt"), "dialog 9201\n"
                                                                "press 12324\n"
                                                                "set 1201 Demo\n"
                                                                "press 12324\n"
                                                                "set 1204 250\n"
                                                                "press 12324\n"
                                                                "press 12325\n");
    const zumo::test::ChildRun program =
        zumo::test::RunTestAsChild(QStringLiteral("CPropertySheetProgram.RunsTheWizard"),
                                   {{QStringLiteral("ZUMO_TEST_WIZARD_PROGRAM"), QStringLiteral("1")},
                                    {QStringLiteral("ZUMO_LANGUAGE"), QStringLiteral("GERMAN")},
                                    {QStringLiteral("ZUMO_DIALOG_SCRIPT"), folder + QStringLiteral("/steps.txt")},
                                    {QStringLiteral("ZUMO_DIALOG_LOG"), folder + QStringLiteral("/dialogs.log")},
                                    {QStringLiteral("ZUMO_MESSAGEBOX_LOG"), folder + QStringLiteral("/boxes.log")}});
    ASSERT_TRUE(program.finished) << "the program waited for a person";
    EXPECT_EQ(program.exitCode, 0) << program.errors.toStdString();
    // The width of 250 was raised to 300, the counterpart of the 1000 lowered to 800 above. The
    // test runner prints to the same output, so the line is searched for and not compared whole.
    EXPECT_TRUE(program.output.contains("result=12325 width=300"));

    const QStringList runs = QString::fromUtf8(zumo::test::ReadAll(folder + QStringLiteral("/dialogs.log")))
                                 .split(u'\n', Qt::SkipEmptyParts);
    // The log has one line per dialog run; moving between pages adds none.
    ASSERT_EQ(runs.size(), 1);
    // Unlike the lines, the fields keep empty parts, so their positions stay fixed.
    const QStringList fields = runs[0].split(u'\t');
    ASSERT_GE(fields.size(), 4);
    EXPECT_EQ(fields.mid(0, 4), (QStringList{"9201", "12325", "Menu Wizard", ""}));
    // These fields are found by content, wherever they stand. 1202 on Kind is 1 though the script
    // never set it: the colour branch is the one chosen at the start.
    for (const char* field : {"activated=9201,9202,9203,9205", "9202/1201=Demo", "9202/1202=1", "9203/1204=300"})
        EXPECT_TRUE(fields.contains(QString::fromUtf8(field))) << field << " in " << runs[0].toStdString();
}

} // namespace
