// The HTML view's find dialog laid out in both languages (texts fit, nothing overlaps).
#include "platform/ui/HtmlFindDialog.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(HtmlFindDialog, LaysOutInBothLanguages)
{
    const zumo::test::DialogShot shot{"html-find", zumo::IDD_HTML_FIND,
                                      [] { return std::make_unique<zumo::HtmlFindDialog>(nullptr); }, "Find", "Suchen"};
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        zumo::SetResourceLanguage(language);
        zumo::test::ExpectShot(shot, language, language == LANG_GERMAN ? "de" : "en");
    }
    zumo::SetResourceLanguage(LANG_NEUTRAL);
}
