// The object property dialogs in both languages: every control shows, nothing is clipped and nothing
// overlaps; the offscreen screenshots go to ZUMO_SCREENSHOT_DIR when it is set.
#include "velmora/dialogs/CGroupBoxDlg.h"
#include "velmora/dialogs/CStaticPropDlg.h"
#include "velmora/dialogs/CTextAreaDlg.h"
#include "velmora/dialogs/CTooltipDlg.h"

#include "platform/ui/StringTable.h"
#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Shot = zumo::test::DialogShot;

// Each row holds the shot's name, the template id, a factory and the English and German captions.
// The factory builds the dialog when it is called, so no dialog object exists while the program's
// static data is set up.
const Shot kShots[] = {
    {"static", IDD_STATIC_PROPERTIES, [] { return std::make_unique<CStaticPropDlg>(); }, "Static text properties",
     "Statischer Text Eigenschaften"},
    {"groupbox", IDD_GROUPBOX_PROPERTIES, [] { return std::make_unique<CGroupBoxDlg>(); }, "Group box properties",
     "Group Box Eigenschaften"},
    {"textarea", IDD_TEXTAREA_PROPERTIES, [] { return std::make_unique<CTextAreaDlg>(); },
     "Text area (embedded Rtf text viewer) \u2013 Properties",
     "Text Area (eingebetteter Rtf- Text- Viewer) -  Eigenschaften"},
    {"tooltip", IDD_TOOLTIP_PROPERTIES, [] { return std::make_unique<CTooltipDlg>(); }, "Tooltip", "Tooltip"},
};

class PropertyDialogScreenshotTest : public ::testing::TestWithParam<WORD> {
protected:
    // The test sets the language itself, so there is no SetUp. The reset stands here because
    // TearDown also runs after a failed assertion.
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_P(PropertyDialogScreenshotTest, EveryControlShowsUnclipped)
{
    const WORD language = GetParam();
    const QString suffix = language == LANG_GERMAN ? QStringLiteral("de") : QStringLiteral("en");
    // Set before the first shot builds its dialog, so that the dialogs are created in the language
    // whose caption the row expects.
    zumo::SetResourceLanguage(language);
    for (const Shot& shot : kShots)
        zumo::test::ExpectShot(shot, language, suffix);
}

// The parameter is the resource language itself; the test name is derived from it here just as the
// suffix is in the test, with LANG_GERMAN giving "de" and other values "en".
INSTANTIATE_TEST_SUITE_P(BothLanguages, PropertyDialogScreenshotTest, ::testing::Values(LANG_ENGLISH, LANG_GERMAN),
                         [](const auto& param) { return std::string(param.param == LANG_GERMAN ? "de" : "en"); });

} // namespace
