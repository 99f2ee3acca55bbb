// The gallery in both languages: every text fits its control, no two controls overlap, and the
// offscreen screenshots (written to ZUMO_SCREENSHOT_DIR when it is set) show the whole dialog.
#include "DialogGallery.h"
#include "support/DialogGeometry.h"

#include "platform/ui/CButton.h"
#include "platform/ui/StringTable.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

using namespace gallery;
using zumo::test::GeometryProblems;

// Runs the gallery dialog once in each language and passes it to GeometryProblems, which returns
// one line of text for each misplaced control. A second test damages a dialog on purpose, so that
// an empty problem list from the first can be believed. The fixture puts the resource language
// back after each case.
struct Language {
    WORD id;
    const char* name;
    const char* caption;
};

class DialogGalleryTest : public ::testing::TestWithParam<Language> {
protected:
    // The language is state outside the fixture, so without this reset a case would leave its own
    // language to the tests that run after it.
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_P(DialogGalleryTest, TextsFitAndNothingOverlaps)
{
    const Language language = GetParam();
    // Set before the dialog is created, because Create looks up the template for the current
    // language; the caption compared below shows which one it took.
    zumo::SetResourceLanguage(language.id);
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString(language.caption));
    zumo::test::ProcessEvents(50);
    for (const std::string& problem : GeometryProblems(dialog))
        ADD_FAILURE() << language.name << ": " << problem;

    const QImage shot = dialog.GetWidget()->grab().toImage();
    EXPECT_EQ(shot.size(), dialog.GetWidget()->size());
    EXPECT_TRUE(zumo::test::KeepScreenshot(shot, QStringLiteral("gallery-%1").arg(language.name)));
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogGalleryTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "Control gallery"},
                                           Language{LANG_GERMAN, "de", "Steuerelement-Galerie"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(DialogGalleryGeometryTest, CheckFindsClippedAndOverlappingControls)
{
    // The check itself: squeezing a button and moving one control onto another are found.
    CGalleryDlg dialog;
    ASSERT_TRUE(dialog.Create(kGalleryId));
    CRect rect;
    dialog.GetDlgItem(kCount)->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates while MoveWindow expects those of the parent's client
    // area; without this conversion the two edits would not coincide.
    dialog.ScreenToClient(&rect);
    dialog.GetDlgItem(kSize)->MoveWindow(&rect);
    dialog.GetDlgItem(IDCANCEL)->GetWidget()->resize(10, 10);
    const std::vector<std::string> problems = GeometryProblems(dialog);
    EXPECT_NE(std::find(problems.begin(), problems.end(), "1002 overlaps 1003"), problems.end());
    EXPECT_NE(std::find_if(problems.begin(), problems.end(),
                           [](const std::string& p) {
                               // IDCANCEL is 2, so its message starts with that number and a
                               // quote. The button's text is left open, since only the start and
                               // the word "clipped" matter.
                               return p.rfind("2 \"", 0) == 0 && p.find("clipped") != std::string::npos;
                           }),
              problems.end());
    dialog.DestroyWindow();
}

} // namespace
