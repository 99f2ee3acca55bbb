// The sample multiple-document program run as processes: what one run keeps in the profile (recent
// files, the customised toolbar) comes back in the next, and screenshots of both languages.
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// What one run leaves behind for a case to check: its exit code and its output, line by line.
struct SampleRun {
    // Stays -1 when the program does not finish in time, so a check for 0 fails for a hung run
    // too.
    int exitCode = -1;
    QStringList lines;
};

// Starts the sample program as often as a case needs, each time as a new process, so that whatever
// a later run knows of an earlier one must have come through the files in the case's folder.
class SampleAppTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // Every case has a profile of its own, shared by its runs.
        m_config = Q("config");
        QDir().mkpath(m_config);
    }

    // Runs the program to its end with the given switches. The dialog script and the menu answer
    // are handed over through the environment, and only when they are not empty.
    SampleRun Sample(const QStringList& args, const QString& language = QStringLiteral("ENGLISH"),
                     const QString& dialogScript = QString(), const QString& popupAnswers = QString())
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The same folder for each run of a case: this carries the recent files and the toolbar
        // from one process to the next.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        env.insert(QStringLiteral("ZUMO_LANGUAGE"), language);
        env.insert(QStringLiteral("ZUMO_MESSAGEBOX_ANSWERS"), QStringLiteral("IDNO"));
        if (!popupAnswers.isEmpty())
            env.insert(QStringLiteral("ZUMO_POPUPMENU_ANSWERS"), popupAnswers);
        if (!dialogScript.isEmpty()) {
            Write("dialogs.txt", dialogScript.toUtf8());
            env.insert(QStringLiteral("ZUMO_DIALOG_SCRIPT"), Q("dialogs.txt"));
        }
        tool.setProcessEnvironment(env);
        // The switch "/exit" is added to each run, after the case's own arguments, because the
        // wait below needs a process that ends by itself.
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sampleapp"), args + QStringList{"/exit"});
        SampleRun run;
        if (!zumo::test::FinishedWithin(tool))
            return run;
        run.exitCode = tool.exitCode();
        // Splitting leaves an empty piece after the final line break, and one for no output at
        // all; dropping these gives a silent run an empty list.
        for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split('\n'))
            if (!line.isEmpty())
                run.lines << line;
        return run;
    }

    QString m_config;
};

TEST_F(SampleAppTest, RecentListOfFourSurvivesARestart)
{
    QStringList files;
    for (const char* name : {"one.txt", "two.txt", "three.txt", "four.txt", "five.txt"}) {
        Write(name, name);
        files << Q(name);
    }
    ASSERT_EQ(Sample(files).exitCode, 0);
    const SampleRun second = Sample({"/printmru"});
    ASSERT_EQ(second.exitCode, 0);
    // Five files were opened and four are kept, the latest first, so "one.txt", the oldest, has
    // dropped out.
    EXPECT_EQ(second.lines, (QStringList{"recent " + Q("five.txt"), "recent " + Q("four.txt"),
                                         "recent " + Q("three.txt"), "recent " + Q("two.txt")}));
}

TEST_F(SampleAppTest, CustomisedToolbarComesBackAfterARestart)
{
    // The second index counts after the removal: with New gone, entry 2 is Cut (57635), as the
    // separator takes a place too. Moving it down puts it at 3, behind Copy (57634).
    const SampleRun first = Sample({"/customize", "/printtoolbar"}, QStringLiteral("ENGLISH"),
                                   "dialog 32258\nselect 1101 0\npress 1104\nselect 1101 2\npress 1106\npress 1\n");
    ASSERT_EQ(first.exitCode, 0);
    // New removed; Cut moved down past Copy.
    const QStringList customised{"button 57601", "button 0", "button 57634", "button 57635",
                                 "button 57637", "button 0", "button 32800"};
    EXPECT_EQ(first.lines, customised);
    // No dialog is played this time, so the changed order can only come from the profile.
    const SampleRun second = Sample({"/printtoolbar"});
    EXPECT_EQ(second.lines, customised);
}

TEST_F(SampleAppTest, ContextMenuCommandTakesTheRouteToTheView)
{
    Write("page.txt", "text");
    // 57634 is Copy of the Edit menu; a run without answer dismisses the menu.
    const SampleRun chosen = Sample({Q("page.txt"), "/contextmenu"}, QStringLiteral("ENGLISH"), QString(), "57634");
    EXPECT_EQ(chosen.lines, QStringList{"command copy"});
    const SampleRun dismissed = Sample({Q("page.txt"), "/contextmenu"}, QStringLiteral("ENGLISH"), QString(), "0");
    EXPECT_TRUE(dismissed.lines.isEmpty());
}

TEST_F(SampleAppTest, ScreenshotsShowTabsToolbarStatusPanesAndTheDockedPaneInBothLanguages)
{
    Write("first.txt", "First page");
    Write("second.txt", "Second page");
    QDir().mkpath(Q("shots"));
    for (const QString& language : {QStringLiteral("ENGLISH"), QStringLiteral("GERMAN")}) {
        const QString shot = Q("shots/sample-" + language.toLower() + ".png");
        ASSERT_EQ(Sample({Q("first.txt"), Q("second.txt"), "/screenshot=" + shot}, language).exitCode, 0);
        const QImage image(shot);
        // A missing or unreadable file loads as a null image, which stops the case before its size
        // is looked at.
        ASSERT_FALSE(image.isNull()) << language.toStdString();
        EXPECT_GE(image.width(), 600);
        zumo::test::KeepScreenshot(image, "sample-" + language.toLower());
    }
}

} // namespace
