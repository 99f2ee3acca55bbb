// The copy wait window and the archive link dialogs in both languages: texts fit, nothing overlaps,
// and the offscreen screenshots (written to ZUMO_SCREENSHOT_DIR when it is set) show the whole dialog.
#include "velmora/deploy/CArchiveAppDlg.h"
#include "velmora/deploy/CDorrikDlg.h"
#include "velmora/deploy/CDorrikInfoDlg.h"
#include "velmora/deploy/CFileSelectDlg.h"
#include "velmora/deploy/CFilesCopyDlg.h"

#include "velmora/shell/CAppState.h"

#include "platform/ui/StringTable.h"
#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The wait window without its copy, which would close it before it can be looked at.
class StillFilesCopyDlg : public CFilesCopyDlg {
protected:
    void OnFirstPaint() override {}
};

using Shot = zumo::test::DialogShot;

const Shot kShots[] = {
    {"files_copy", IDD_FILES_COPY, [] { return std::make_unique<StillFilesCopyDlg>(); }, "Copy files",
     "Dateien kopieren"},
    {"dorrik", IDD_DORRIK, [] { return std::make_unique<CDorrikDlg>(); }, "Dorrik-File", "Dorrik-Datei"},
    {"file_select", IDD_FILE_SELECT, [] { return std::make_unique<CFileSelectDlg>(); }, "Select file",
     "Datei auswählen"},
    {"dorrik_info", IDD_DORRIK_INFO, [] { return std::make_unique<CDorrikInfoDlg>(); }, "Info about Dorrik",
     "Info über Dorrik"},
    {"archive_app", IDD_ARCHIVE_APP, [] { return std::make_unique<CArchiveAppDlg>(); }, "Unpack archive",
     "Archiv auspacken"},
};

class SearchDialogsScreenshotTest : public ::testing::TestWithParam<std::tuple<int, WORD>> {
protected:
    void SetUp() override { SetAppState(&m_state); }
    void TearDown() override
    {
        SetAppState(nullptr);
        zumo::SetResourceLanguage(LANG_NEUTRAL);
    }
    CAppState m_state;
};

TEST_P(SearchDialogsScreenshotTest, TextsFitAndNothingOverlaps)
{
    const Shot& shot = kShots[std::get<0>(GetParam())];
    const WORD language = std::get<1>(GetParam());
    const char* languageName = language == LANG_GERMAN ? "de" : "en";
    zumo::SetResourceLanguage(language);
    zumo::test::ExpectShot(shot, language, QString::fromLatin1(languageName));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SearchDialogsScreenshotTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kShots))),
                                            ::testing::Values(WORD(LANG_ENGLISH), WORD(LANG_GERMAN))),
                         [](const auto& param) {
                             return std::string(kShots[std::get<0>(param.param)].name) +
                                    (std::get<1>(param.param) == LANG_GERMAN ? "_de" : "_en");
                         });

} // namespace
