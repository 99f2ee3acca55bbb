// Opening a help container: the password, the extraction beside the container, the start page and
// the contents list.
#include "ostrel/OpenHelpContainer.h"
#include "ostrel/CFileScrambler.h"
#include "ostrel/CPWDlg.h"
#include "ostrel/OstrelFileHelpers.h"

#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/HelpContainerWriter.h"
#include "support/TempFolderFixture.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace zumo::test {
namespace {

// Drives OpenHelpContainer against containers written into a temporary folder, with the password
// dialog answered by a script. The same password scrambles one entry and yields the check value in
// the settings, so a test can compare right and wrong input. Each test prepares settings,
// container and dialog answers first, then checks the returned start page, the settings and the
// files on disk.
constexpr const char* kPassword = "geheim123";

// Transforms the password before taking the check value, the same transform that WriteContainer
// applies before building the key. Both must stay in step, or the right password would not fit the
// container.
CString CheckValueOf(const char* password)
{
    CString text;
    CFileScrambler::MakeCrcText(TransformDocumentationPassword(password), text);
    return text;
}

class OpenHelpContainerTest : public TempFolderFixture {
protected:
    // A container in "help/" whose contents entry holds two lines and whose pages are index.htm,
    // guide.htm and, scrambled with the key of kPassword, secret.htm.
    CString WriteContainer(ContainerWriter writer = {})
    {
        // The writer is given a plain pointer, so the scrambler is kept in the fixture, where it
        // outlives the call to Build.
        m_scrambler = std::make_unique<CFileScrambler>();
        BuildScramblerKey(*m_scrambler, TransformDocumentationPassword(kPassword), CString());
        writer.SetScrambler(m_scrambler.get());
        writer.Add("index.htm", "<html><body>start</body></html>");
        writer.Add("Public\\guide.htm", "<html><body>guide</body></html>");
        writer.Add("secret.htm", "<html><body>secret</body></html>", true);
        QDir().mkpath(Q("help"));
        Write("help/Help.qbvf", writer.Build());
        return P("help/Help.qbvf");
    }
    static ContainerWriter WithContents()
    {
        ContainerWriter writer;
        writer.SetFixed(3, "contents.txt",
                        QByteArray("\xFF\xFE", 2) + Utf16(CString("Help\\*?index.htm\nGuide?Public\\guide.htm\n")));
        return writer;
    }
    // Call before opening. Without it the settings stay unprotected and no dialog appears, which
    // the first test relies on.
    void Protect()
    {
        settings.pwValue = CheckValueOf(kPassword);
        settings.isProtected = true;
    }

    HelpSettings settings;
    DialogInterceptor dialogs;
    CString startPage;
    std::unique_ptr<CFileScrambler> m_scrambler;
};

TEST_F(OpenHelpContainerTest, ExtractsBesideTheContainerStartsWithTheDefaultTopicAndReadsTheContents)
{
    const CString container = WriteContainer(WithContents());
    settings.defaultTopic = "Public\\guide.htm";

    ASSERT_TRUE(OpenHelpContainer(settings, container, startPage));
    EXPECT_EQ(startPage, BuildPath(P("help"), "Public\\guide.htm"));
    EXPECT_EQ(settings.workingFolder, P("help"));
    EXPECT_EQ(settings.containerPath, container);
    EXPECT_EQ(Read("help/index.htm"), "<html><body>start</body></html>");
    // An unprotected container never asks, even for entries flagged as scrambled.
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_FALSE(settings.passwordAccepted);
    // No password was given, so the extracted bytes must differ from the plain page.
    EXPECT_NE(Read("help/secret.htm"), "<html><body>secret</body></html>");

    ASSERT_EQ(settings.contentsList.GetCount(), 2);
    CString line;
    // Reading goes on from the list's current position, so it is set back to the first line.
    settings.contentsList.Rewind();
    settings.contentsList.GetNextLine(line);
    EXPECT_EQ(line, CString("Help\\*?index.htm")); // the byte-order mark is no part of the first line
}

TEST_F(OpenHelpContainerTest, StartPageFallsBackToIndexThenToTheFirstEntry)
{
    const struct {
        const char* defaultTopic;
        const char* expected;
    } cases[] = {
        {"", "index.htm"},                // no default topic
        {"missing.htm", "index.htm"},     // the first content entry
        {"..\\outside.htm", "index.htm"}, // a topic outside the folder is not taken
        {"secret.htm", "secret.htm"},
    };
    // Makes "..\outside.htm" a file that really exists above "help/". Otherwise that case would
    // pass merely because the topic is missing.
    Touch("outside.htm", "<html></html>");
    for (const auto& c : cases) {
        // New settings for each case, so a working folder from the round before cannot satisfy the
        // check.
        HelpSettings fresh;
        fresh.defaultTopic = c.defaultTopic;
        CString page;
        ASSERT_TRUE(OpenHelpContainer(fresh, WriteContainer(), page)) << c.defaultTopic;
        // The last case shows that a page is taken as the start page even while its content is
        // still scrambled.
        EXPECT_EQ(page, BuildPath(P("help"), c.expected)) << c.defaultTopic;
        EXPECT_EQ(fresh.workingFolder, P("help")) << c.defaultTopic;
    }
}

TEST_F(OpenHelpContainerTest, TheContentsListFileStandsInForAMissingContentsEntry)
{
    settings.helpName = "MyHelp";
    Touch("help/MyHelp.qbvc", "Root\\*?index.htm\r\nPage?index.htm\r\n");
    ASSERT_TRUE(OpenHelpContainer(settings, WriteContainer(), startPage));
    EXPECT_EQ(settings.contentsList.GetCount(), 2);

    // Without either the list stays as it was.
    HelpSettings other;
    // These settings have no help name, so MyHelp.qbvc, still lying in the folder, is not picked
    // up and the earlier line survives.
    other.contentsList.AddLine("kept");
    ASSERT_TRUE(OpenHelpContainer(other, WriteContainer(), startPage));
    EXPECT_EQ(other.contentsList.GetCount(), 1);
}

TEST_F(OpenHelpContainerTest, TheRightPasswordUnlocksTheScrambledEntries)
{
    Protect();
    const CString container = WriteContainer();
    // The answer must be queued before the call, because the dialog opens and closes inside it.
    dialogs.Script(CPWDlg::IDD).Set(CPWDlg::IDC_PASSWORD, kPassword).Press(IDOK);

    ASSERT_TRUE(OpenHelpContainer(settings, container, startPage));
    EXPECT_TRUE(settings.passwordAccepted);
    // The settings keep the transformed password, not the typed one.
    EXPECT_EQ(settings.acceptedPassword, TransformDocumentationPassword(kPassword));
    EXPECT_EQ(Read("help/secret.htm"), "<html><body>secret</body></html>");
}

TEST_F(OpenHelpContainerTest, ACancelledShortOrWrongPasswordExtractsNothing)
{
    const struct {
        const char* entered; // null: cancelled
        const char* why;
    } cases[] = {
        {nullptr, "cancelled"},
        {"gehei", "five characters"},
        {"geheim124", "wrong"},
        {"GEHEIM123", "letter case counts"},
    };
    Protect();
    const CString container = WriteContainer();
    for (const auto& c : cases) {
        if (c.entered)
            dialogs.Script(CPWDlg::IDD).Set(CPWDlg::IDC_PASSWORD, c.entered).Press(IDOK);
        else
            dialogs.Script(CPWDlg::IDD).Press(IDCANCEL);
        // Set to true on purpose: the check for false then proves that a failed opening resets the
        // flag.
        settings.passwordAccepted = true;
        EXPECT_FALSE(OpenHelpContainer(settings, container, startPage)) << c.why;
        EXPECT_FALSE(settings.passwordAccepted) << c.why;
        EXPECT_TRUE(settings.acceptedPassword.IsEmpty()) << c.why;
        EXPECT_TRUE(settings.workingFolder.IsEmpty()) << c.why;
        // The folder still holds the container alone, which also lets every round use the same
        // one.
        EXPECT_EQ(Entries("help"), QStringList{"Help.qbvf"}) << c.why;
    }
    // Four cases, four dialogs: a refused password is not asked for a second time.
    EXPECT_EQ(dialogs.Count(), 4);
}

TEST_F(OpenHelpContainerTest, FailsWithoutAFolderAnEntryOrAStartPage)
{
    const CString container = WriteContainer();
    EXPECT_FALSE(OpenHelpContainer(settings, "Help.qbvf", startPage));   // no separator
    EXPECT_FALSE(OpenHelpContainer(settings, "\\Help.qbvf", startPage)); // only at the first character
    EXPECT_FALSE(OpenHelpContainer(settings, P("gone/Help.qbvf"), startPage));

    // A container without content entries extracts nothing.
    Write("help/Empty.qbvf", ContainerWriter().Build());
    EXPECT_FALSE(OpenHelpContainer(settings, P("help/Empty.qbvf"), startPage));

    // Entries extracted, but neither the topic nor the first entry is a file: no working folder.
    ContainerWriter noPage;
    // The only entry points above the help folder. It is not written there, so the fallback to the
    // first entry finds no file either.
    noPage.Add("..\\escape.htm", "x");
    Write("help/NoPage.qbvf", noPage.Build());
    EXPECT_FALSE(OpenHelpContainer(settings, P("help/NoPage.qbvf"), startPage));
    // Holds for all the failed calls above, since they share these settings.
    EXPECT_TRUE(settings.workingFolder.IsEmpty());
    // This is where ".." from "help/" would have led.
    EXPECT_FALSE(QFileInfo::exists(Q("escape.htm")));
    (void)container;
}

TEST(PasswordDialog, LaysOutInBothLanguages)
{
    // Holds a function that makes the dialog instead of a finished one, so a dialog can be built
    // after the language is set.
    const DialogShot shot{"ostrel-password", CPWDlg::IDD, [] { return std::make_unique<CPWDlg>(); },
                          "Ostrel - Password", "Ostrel - Passwort"};
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        SetResourceLanguage(language);
        ExpectShot(shot, language, language == LANG_GERMAN ? "de" : "en");
    }
    // The language is shared state, so it is set back to neutral to keep German from leaking into
    // later tests.
    SetResourceLanguage(LANG_NEUTRAL);
}

} // namespace
} // namespace zumo::test
