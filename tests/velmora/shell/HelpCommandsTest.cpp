/*
 * Checks what each help command launches for a given UI language. A table pairs the language and
 * the command with the expected verb, file and parameters; the loop sets the language, runs the
 * command under a launch recorder and compares the single record.
 */
#include "velmora/shell/HelpCommands.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/LaunchRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(HelpCommands, HelpViewerAndWebLinksFollowTheUiLanguage)
{
    ProductSettings settings = DefaultProductSettings();
    settings.webSiteEnglish = "https://en.example";
    settings.webSiteGerman = "https://de.example";
    CAppState state;
    state.m_strProgramFolder = "/opt/suite";
    // The manual is one viewer program with a help file as its parameter: German takes
    // Help_ger.qbvf, the other languages listed take Help.qbvf. A single page is appended as
    // "?Public/" and its name. Web commands put the address itself in the file field and leave the
    // parameters empty.
    const struct {
        const char* language;
        std::function<void()> command;
        const char* verb;
        const char* file;
        const char* parameters;
    } cases[] = {
        {"ENGLISH", [&] { OpenManual(state); }, "open", "/opt/suite\\Ostrel.exe", "Help.qbvf"},
        {"GERMAN", [&] { OpenManual(state); }, "open", "/opt/suite\\Ostrel.exe", "Help_ger.qbvf"},
        {"", [&] { OpenManual(state); }, "open", "/opt/suite\\Ostrel.exe", "Help.qbvf"},
        {"GERMAN", [&] { OpenHelpPage(state, "guide-archive.htm"); }, "open", "/opt/suite\\Ostrel.exe",
         "Help_ger.qbvf?Public/guide-archive.htm"},
        {"ENGLISH", [&] { OpenProductWebSite(state, settings); }, "Open", "https://en.example", ""},
        {"GERMAN", [&] { OpenProductWebSite(state, settings); }, "Open", "https://de.example", ""},
        {"GERMAN", [&] { OpenDownloadPage(state, settings); }, "Open", "https://de.example/download.htm", ""},
        {"ENGLISH", [&] { OpenVideoInstructions(state, settings); }, "open", "https://en.example/demovideo.htm", ""},
    };
    for (const auto& c : cases) {
        state.SetUiLanguage(CString(c.language));
        // A new recorder for each case, so that the count of 1 covers this command alone.
        zumo::launch::ScopedLaunchRecorder launches;
        c.command();
        ASSERT_EQ(launches.Records().size(), 1u) << c.file;
        const auto& record = launches.Records()[0];
        EXPECT_EQ(record.verb, CString(c.verb)) << c.file;
        EXPECT_EQ(record.file, CString(c.file));
        EXPECT_EQ(record.parameters, CString(c.parameters)) << c.file;
        EXPECT_TRUE(record.directory.IsEmpty());
    }
}

} // namespace
