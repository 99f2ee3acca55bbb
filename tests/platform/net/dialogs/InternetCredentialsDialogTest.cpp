// The credentials dialog laid out in both languages (texts fit, nothing overlaps).
#include "platform/net/dialogs/InternetCredentialsDialog.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(InternetCredentialsDialog, LaysOutInBothLanguages)
{
    const zumo::test::DialogShot shot{"internet-credentials", zumo::IDD_INTERNET_CREDENTIALS,
                                      [] {
                                          return std::make_unique<zumo::InternetCredentialsDialog>(
                                              "updates.example.org:8080", "Update area", false);
                                      },
                                      "Sign-in required", "Anmeldung erforderlich"};
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        zumo::SetResourceLanguage(language);
        zumo::test::ExpectShot(shot, language, language == LANG_GERMAN ? "de" : "en");
    }
    zumo::SetResourceLanguage(LANG_NEUTRAL);
}
