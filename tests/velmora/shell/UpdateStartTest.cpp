/*
 * Checks the start of the update from the override text to the launcher's command line. The first
 * two tests feed plain strings to the override parser and the version comparison. The fixture then
 * builds a program folder, a temporary folder and an override folder, and StartNobrak runs on them
 * with launches and message boxes recorded. The install start must copy and launch without a
 * question, while the menu command may stop at several points, each with its own outcome and box.
 * The closing flag in the state tells the two ways apart.
 */
#include "velmora/shell/UpdateStart.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/ShellStrings.h"

#include "foundation/MessageTexts.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zumo::launch::LaunchAction;

TEST(UpdateOverride, TraceAndVersionAreTakenFromAnywhereInTheText)
{
    // Trace starts at 0 and the version at "020115", so a refused value shows as the unchanged
    // start value. The version is the six characters after "SWVERSION=", whatever follows them:
    // "123456789" gives "123456", and "0099999" gives "009999", which is too low and is dropped. A
    // text with both TRACE=1 and TRACE=0 ends at 0.
    const struct {
        const char* text;
        int trace;
        const char* version;
    } cases[] = {
        {"[SETTINGS]\r\nTRACE=1\r\nTRACE=0\r\n", 0, "020115"},
        {"TRACE=1", 1, "020115"},
        {"[SETTINGS]\r\nSWVERSION=030000\r\n", 0, "030000"},
        {"SWVERSION=12345", 0, "020115"},             // fewer than six characters
        {"SWVERSION=123456789", 0, "123456"},         // the first six
        {"SWVERSION=0099999", 0, "020115"},           // 009999 lies below 10000
        {"SWVERSION=12345\r\nTRACE=1", 1, "12345\r"}, // the line break is the sixth character
        {"SWVERSION=abcdef", 0, "020115"},
    };
    for (const auto& c : cases) {
        int trace = 0;
        CString version("020115");
        ApplyUpdateOverride(CString(c.text), trace, version);
        EXPECT_EQ(trace, c.trace) << c.text;
        EXPECT_EQ(version, CString(c.version)) << c.text;
    }
}

TEST(UpdateOverride, UpToDateOnlyWhenThePublishedVersionIsKnownAndNotNewer)
{
    // An empty published version means that nothing is known, which must not count as up to date.
    // Equal versions do count: "020100" against "020100" is true, "020101" against "020100" is
    // false.
    const struct {
        const char* web;
        const char* own;
        bool upToDate;
    } cases[] = {
        {"", "020100", false},       {"020100", "020100", true},  {"020099", "020100", true},
        {"020101", "020100", false}, {"100000", "099999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUpToDate(CString(c.web), CString(c.own)), c.upToDate) << c.web << " / " << c.own;
}

// A program folder with Nobrak and a native Pellwick, the private temporary folder and the override
// folder of the case; the program's version is the test program's own (2.1.15, "020115").
class UpdateStartTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // Held by pointer so that the variables can be set after the base class has prepared its
        // folder. They stay in force through TearDown, until the fixture is destroyed.
        m_temp = std::make_unique<zumo::test::ScopedEnv>("ZUMO_TEMP_DIR", Q("private-tmp"));
        m_override = std::make_unique<zumo::test::ScopedEnv>("ZUMO_OVERRIDE_DIR", Q("override"));
        zumo::SetResourceLanguage(LANG_ENGLISH);
        m_state.SetUiLanguage("ENGLISH");
        m_state.m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_state.m_messages);
        m_state.m_version.ReadVersionResource(nullptr);
        m_state.m_strProgramFolder = P("prog");
        Touch("prog/Nobrak.exe", "nobrak");
        // A real system program that does nothing and exits with success, so the launcher can be
        // started without side effects. If the copy fails, the set-up stops here.
        ASSERT_TRUE(QFile::copy("/bin/true", Q("prog/Pellwick.exe")));
    }
    void TearDown() override
    {
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }

    // The Windows spelling of the folder that the tests read back as "private-tmp/ZUMO/UDM3".
    CString WorkFolder() const { return P("private-tmp") + "\\ZUMO\\UDM3"; }
    // The whole line is compared as one string, so the order of the switches and their quotes
    // count too. /NOBRAK= names the copy in the work folder, while /PROGFOLDER= names the program
    // folder that is to be updated.
    CString ExpectedLine(const char* trace, const char* version, const char* language) const
    {
        return CString::Formatted("/NOBRAK=\"%s\\Nobrak.exe\" /TRACE=%s /WEBURL=https://www.zu-mo.example "
                                  "/DOWNLOADURL=https://update.zu-mo.example/nobrak/vdr_v1 /APP=Vandora "
                                  "/PROGFOLDER=\"%s\" /LAUNCH=\"Velmora.exe\" /SWVERSION=%s /LANG=%s",
                                  WorkFolder(), trace, P("prog"), version, language);
    }

    std::unique_ptr<zumo::test::ScopedEnv> m_temp;
    std::unique_ptr<zumo::test::ScopedEnv> m_override;
    CAppState m_state;
};

TEST_F(UpdateStartTest, InstallStartCopiesBothProgramsAndStartsPellwickWithoutAQuestion)
{
    // The language name is compared exactly: "GERMAN" gives GER, while "german" and an empty name
    // fall back to ENU.
    const struct {
        const char* language;
        const char* switchValue;
    } cases[] = {{"ENGLISH", "ENU"}, {"GERMAN", "GER"}, {"", "ENU"}, {"german", "ENU"}};
    for (const auto& c : cases) {
        m_state.SetUiLanguage(CString(c.language));
        // Recorder and interceptor are new in each pass, so their counts start at zero for every
        // language.
        zumo::launch::ScopedLaunchRecorder launches;
        zumo::MessageBoxInterceptor boxes;
        EXPECT_EQ(StartNobrak(m_state, false), UpdateStartOutcome::Started) << c.language;
        EXPECT_TRUE(boxes.Calls().empty());
        ASSERT_EQ(launches.Records().size(), 1u);
        const auto& pellwick = launches.Records()[0];
        EXPECT_EQ(pellwick.verb, CString("open"));
        EXPECT_EQ(pellwick.file, WorkFolder() + "\\Pellwick.exe");
        EXPECT_EQ(pellwick.action, LaunchAction::Program);
        EXPECT_TRUE(pellwick.directory.IsEmpty());
        EXPECT_EQ(pellwick.parameters, ExpectedLine("0", "020115", c.switchValue)) << c.language;
        EXPECT_TRUE(m_state.m_bClosingMessage); // the start-up ends the program itself
    }
    // The copy must carry the content that SetUp wrote, not merely exist.
    EXPECT_EQ(Read("private-tmp/ZUMO/UDM3/Nobrak.exe"), "nobrak");
}

TEST_F(UpdateStartTest, OverrideFileSetsTraceAndVersionAndShowsItsBoxes)
{
    Touch("override/ZUMO-Vandora/Settings.ini",
          zumo::test::Utf16File(u"[SETTINGS]\r\nTRACE=1\r\nSWVERSION=030000\r\n"));
    // The box must show this published version beside the overriding one, so the two numbers are
    // kept different.
    m_state.m_strWebVersion = "035000"; // newer than the version the override gives
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::MessageBoxInterceptor boxes;
    EXPECT_EQ(StartNobrak(m_state, false), UpdateStartOutcome::Started);
    // The override file brings the first box; its TRACE=1 brings the second, which shows the
    // launcher's path and its parameters.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    const CString& overrideBox = boxes.Calls()[0].text;
    EXPECT_GE(overrideBox.Find(CString(Q("override/ZUMO-Vandora/Settings.ini"))), 0) << overrideBox.toStdString();
    EXPECT_GE(overrideBox.Find(CString("TRACE=1\nSWVERSION=030000\n\nWebversion=035000 (real)")), 0);
    const CString line = ExpectedLine("1", "030000", "ENU");
    EXPECT_EQ(boxes.Calls()[1].text,
              CString::Formatted("TRACE\n\nApplication=%s\\Pellwick.exe\n\nParameter=%s\n", WorkFolder(), line));
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].parameters, line);
}

TEST_F(UpdateStartTest, MenuCommandAsksAndClosesOnlyAfterPellwickStarted)
{
    // The expected box texts are loaded by string id below, so the strings have to be registered
    // first.
    RegisterShellStrings();
    const struct {
        const char* name;
        const char* webVersion;
        bool projectOpen;
        bool removePellwick;
        const char* updateServer;
        int answer;
        UpdateStartOutcome outcome;
        UINT lastBoxText; // string id of the last box; 0 for the question
        bool started;
    } cases[] = {
        {"up to date", "020115", false, false, "https://update.zu-mo.example", IDYES, UpdateStartOutcome::UpToDate,
         shell_strings::kUpToDate, false},
        {"project open", "", true, false, "https://update.zu-mo.example", IDYES, UpdateStartOutcome::ProjectOpen,
         shell_strings::kCloseProjectFirst, false},
        {"declined", "030000", false, false, "https://update.zu-mo.example", IDNO, UpdateStartOutcome::Declined, 0,
         false},
        {"started", "030000", false, false, "https://update.zu-mo.example", IDYES, UpdateStartOutcome::Started, 0,
         true},
        {"no Pellwick", "", false, true, "https://update.zu-mo.example", IDYES, UpdateStartOutcome::NotStarted,
         shell_strings::kUpdateLauncherMissing, false},
        {"plain http", "", false, false, "http://update.zu-mo.example", IDYES, UpdateStartOutcome::Refused,
         shell_strings::kUpdateServerNotHttps, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copies of the pass before; otherwise the check for a copied file would find
        // an old one.
        QDir(Q("private-tmp/ZUMO")).removeRecursively();
        // The launcher stays missing for the cases that follow, so the case that starts it has to
        // come earlier. The "plain http" case runs without it as well and must still be refused
        // for its address.
        if (c.removePellwick)
            QFile::remove(Q("prog/Pellwick.exe"));
        m_state.m_strWebVersion = c.webVersion;
        m_state.m_project.m_nOpen = c.projectOpen ? 1 : 0;
        // Set beforehand so that a change shows: the menu command clears the flag once the
        // launcher has started and leaves it set after any other outcome.
        m_state.m_bClosingMessage = true;
        ProductSettings settings = DefaultProductSettings();
        settings.updateServer = c.updateServer;

        zumo::launch::ScopedLaunchRecorder launches;
        zumo::MessageBoxInterceptor boxes;
        boxes.Answer(c.answer);
        EXPECT_EQ(StartNobrak(m_state, true, settings), c.outcome);
        ASSERT_FALSE(boxes.Calls().empty());
        const CString& last = boxes.Calls().back().text;
        // Id 0 means that the question was the last box, recognised by its Yes and No buttons.
        // Other boxes are matched by the first 20 characters of their string, so later parts of
        // the text may differ.
        if (c.lastBoxText == 0)
            EXPECT_EQ(boxes.Calls().back().type & MB_TYPEMASK, MB_YESNO);
        else
            EXPECT_EQ(last.Left(20), LoadString(c.lastBoxText).Left(20)) << last.toStdString();
        EXPECT_EQ(launches.Records().size(), c.started ? 1u : 0u);
        EXPECT_EQ(m_state.m_bClosingMessage, !c.started);
        // Nothing is copied before the question is answered Yes and the address is accepted.
        const bool copied = QFile::exists(Q("private-tmp/ZUMO/UDM3/Nobrak.exe"));
        // NotStarted counts as copied because the update manager is already in the work folder
        // when the missing launcher is noticed.
        EXPECT_EQ(copied, c.answer == IDYES && (c.outcome == UpdateStartOutcome::Started ||
                                                c.outcome == UpdateStartOutcome::NotStarted));
    }
}

} // namespace
