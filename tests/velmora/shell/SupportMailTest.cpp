/*
 * Checks the support mail from its text to its delivery. The first tests compare the composed
 * message and the encoded link as plain strings. The fallback tests run SendSupportMail against a
 * launch recorder and a private temporary folder, so that the outcome, the recorded launches and
 * the written file can be compared. They cover a link that starts, a missing opener that leads to
 * the text file, and a folder that cannot be made.
 */
#include "velmora/shell/SupportMail.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/ShellStrings.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/ui/StringTable.h"

#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using zumo::launch::LaunchAction;

TEST(SupportMail, MessageNamesTheVersionAndThePlatform)
{
    CAppState state;
    state.m_version.ReadVersionResource(nullptr); // the test program's 2.1.15
    CString subject;
    CString body;
    ComposeSupportMessage(state, subject, body);
    EXPECT_EQ(subject, CString("ZUMO-Vandora-Support-[]"));
    const CString start("ZUMO-VDR1\n\nVersion: 2.1.15\nOS: ");
    // The platform's name differs between machines, so only the fixed start and the closing line
    // break are compared.
    EXPECT_EQ(body.Left(start.GetLength()), start);
    EXPECT_EQ(body.Right(1), CString("\n"));
}

TEST(SupportMail, LinkEncodesTheBodyAndKeepsTheSubject)
{
    const struct {
        const char* subject;
        const char* body;
        const char* link;
    } cases[] = {
        {"ZUMO-Vandora-Support-[]", "ZUMO-VDR1\n\nVersion: 2.1.15\nOS: Debian 12\n",
         "mailto:help@x.example?subject=ZUMO-Vandora-Support-[]&body=ZUMO-VDR1%0d%0a%0d%0aVersion%3A%202.1.15%0d%0a"
         "OS%3A%20Debian%2012%0d%0a%0d%0a"},
        {"a b", "Gr\u00f6\u00dfe", "mailto:help@x.example?subject=a b&body=Gr%F6%DFe%0d%0a"},
        // Nothing in the body ends it or adds a field to the link.
        {"s", "x&cc=y@z#1?+ 100%", "mailto:help@x.example?subject=s&body=x%26cc=y@z%231%3F%2B%20100%25%0d%0a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildSupportMailLink("help@x.example", CString(c.subject), CString(c.body)), CString(c.link))
            << c.body;
}

class SupportMailFallback : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // The expected texts are English, so the language is fixed here and set back to neutral in
        // TearDown for the tests that follow.
        zumo::SetResourceLanguage(LANG_ENGLISH);
        m_settings.supportAddress = "help@x.example";
    }
    void TearDown() override
    {
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    ProductSettings m_settings = DefaultProductSettings();
};

TEST_F(SupportMailFallback, MailProgramThatTakesTheLinkEndsTheWork)
{
    zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("private-tmp"));
    zumo::launch::ScopedLaunchRecorder launches;
    EXPECT_EQ(SendSupportMail("s", "b\n", m_settings), SupportMailOutcome::MailStarted);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].action, LaunchAction::Desktop);
    // The body "b\n" ends in two encoded line breaks: its own and the added one.
    EXPECT_EQ(launches.Records()[0].file, CString("mailto:help@x.example?subject=s&body=b%0d%0a%0d%0a"));
    // The text file belongs to the fallback, so it must not appear when the link was started.
    EXPECT_FALSE(QFile::exists(Q("private-tmp/ZUMO/ZUMO-Support-Mail.txt")));
}

TEST_F(SupportMailFallback, WithoutAMailProgramTheTextGoesToAFileInTheEditor)
{
    zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("private-tmp"));
    // The desktop's opener is missing, so the mail link cannot be started.
    zumo::test::ScopedEnv opener("ZUMO_XDG_OPEN", Q("no-such-opener"));
    zumo::launch::ScopedLaunchRecorder launches(true);
    EXPECT_EQ(SendSupportMail("ZUMO-Vandora-Support-[]", "ZUMO-VDR1\n\nVersion: 2.1.15\n", m_settings),
              SupportMailOutcome::FallbackOpened);

    // The file starts with a UTF-8 byte order mark and uses "\r\n" throughout, so the "\n" of the
    // body is converted. The subject stands on its own line below the 83 dashes, ahead of the
    // body.
    const QString expected =
        QString::fromUtf8("Unfortunately your PC-System or your email program does not have a MAPI-Interface. \r\n"
                          "Therefore, the support email cannot start automatically. \r\n\r\n"
                          "Proceed as follows: \r\n"
                          " \u2013 create a new email to: \"help@x.example\" \r\n"
                          " \u2013 add all the text from the dashed lines to the email. \r\n\r\n") +
        QString(83, '-') + "\r\nZUMO-Vandora-Support-[]\r\n\r\nZUMO-VDR1\r\n\r\nVersion: 2.1.15\r\n";
    EXPECT_EQ(Read("private-tmp/ZUMO/ZUMO-Support-Mail.txt"), "\xEF\xBB\xBF" + expected.toUtf8());
    // Record 0 is the attempt at the mail link, which is recorded although it did not start. The
    // editor is record 1.
    ASSERT_EQ(launches.Records().size(), 2u);
    EXPECT_EQ(launches.Records()[1].file, CString("Notepad.exe"));
    EXPECT_EQ(launches.Records()[1].parameters, P("private-tmp") + "\\ZUMO\\ZUMO-Support-Mail.txt");
}

TEST_F(SupportMailFallback, FolderThatCannotBeMadeEndsTheWorkSilently)
{
    zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("private-tmp"));
    zumo::test::ScopedEnv opener("ZUMO_XDG_OPEN", Q("no-such-opener"));
    // Making the ZUMO folder fails, so there is no file to show and the editor must not be
    // launched.
    zumo::FaultInjector::Fail(zumo::FaultOp::Mkdir, P("private-tmp/ZUMO"));
    zumo::launch::ScopedLaunchRecorder launches(true);
    EXPECT_EQ(SendSupportMail("s", "b", m_settings), SupportMailOutcome::Failed);
    EXPECT_EQ(launches.Records().size(), 1u); // the mail link only
}

} // namespace
