// The access control dialogs in both languages: texts fit, nothing overlaps, and the offscreen
// screenshots (written to ZUMO_SCREENSHOT_DIR when it is set) show the whole dialog.
#include "player/CAccessDialogs.h"

#include "platform/ui/StringTable.h"
#include "support/DialogGeometry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Shot = zumo::test::DialogShot;

const Shot kShots[] = {
    {"licence", IDD_PLAYER_LICENCE, [] { return std::make_unique<CDocumentDlg>(true, CString()); }, "Licence agreement",
     "Lizenzvereinbarung"},
    {"note", IDD_PLAYER_NOTE, [] { return std::make_unique<CDocumentDlg>(false, CString()); }, "Please note",
     "Hinweis"},
    {"password", IDD_PLAYER_PASSWORD, [] { return std::make_unique<CPasswordDlg>(); }, "Password", "Passwort"},
};

class AccessDialogsScreenshotTest : public ::testing::TestWithParam<WORD> {
protected:
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_P(AccessDialogsScreenshotTest, TextsFitAndNothingOverlaps)
{
    const WORD language = GetParam();
    zumo::SetResourceLanguage(language);
    for (const Shot& shot : kShots)
        zumo::test::ExpectShot(shot, language, language == LANG_GERMAN ? QStringLiteral("de") : QStringLiteral("en"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AccessDialogsScreenshotTest, ::testing::Values(LANG_ENGLISH, LANG_GERMAN),
                         [](const auto& param) { return std::string(param.param == LANG_GERMAN ? "de" : "en"); });

} // namespace
