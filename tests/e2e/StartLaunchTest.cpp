// Start run as a process from a stick folder: it reads the stick's Autorun.inf as the USB copy writes
// it (UTF-16 with CR LF), shows its start screen and starts the player there after the first delay;
// the real player then shows the menu copied onto the stick.
#include "platform/core/LaunchRecorder.h"
#include "platform/core/PathRules.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The model driver beside the test program; false when a run fails.
bool ModelTool(const QStringList& arguments, QString* output = nullptr)
{
    const zumo::test::ChildRun run =
        zumo::test::RunProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/modeltool"), arguments, {});
    if (output)
        *output = QString::fromUtf8(run.output).trimmed();
    return run.finished && run.exitCode == 0;
}

class StartLaunch : public zumo::test::TempFolderFixture {
protected:
    // Runs Start as if it lay in the stick's root; its launches go to the log, not carried out.
    int RunStart()
    {
        QProcess start;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_MODULE_PATH", Q("stick/Start.exe"));
        env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
        env.insert("ZUMO_LAUNCH_DRY", "1");
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        start.setProcessEnvironment(env);
        start.start(zumo::test::ProgramPath("Start.exe"), {});
        if (!zumo::test::FinishedWithin(start))
            return -1;
        return start.exitCode();
    }
};

TEST_F(StartLaunch, StartsThePlayerOnTheStickAfterTheDelays)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Start.exe")).isFile());
    Touch("stick/Menu/Menu.exe");
    Write("stick/Autorun.inf", zumo::test::Utf16File(u"[autorun]\r\nopen=Start.exe\r\nicon=Start.exe\r\n"
                                                     u"label=USB Menu\r\nZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe\r\n"
                                                     u"ZUMO-PARAM=\r\nZUMO-LABEL=My stick\r\nZUMO-INFO1=\r\n"
                                                     u"ZUMO-INFO2=\r\nZUMO-IMAGE=\r\nZUMO-DELAY1=1\r\n"
                                                     u"ZUMO-DELAY2=1\r\n"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(RunStart(), 0);
    EXPECT_GE(clock.elapsed(), 1800); // both delays ran (timers may fire a little early)

    const auto launches = zumo::launch::ReadLaunchLog(P("launches.log"));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(zumo::path::SamePath(launches[0].file, P("stick/Menu/Menu.exe")));
    EXPECT_EQ(launches[0].parameters, CString());
    EXPECT_TRUE(zumo::path::SamePath(launches[0].directory, P("stick/Menu")));
}

TEST_F(StartLaunch, OpensTheStartDocumentAtOnceWithoutAMenuProgram)
{
    Touch("stick/menu/index.htm", "<html></html>");
    Write("stick/Autorun.inf", "[autorun]\r\nopen=Start.exe\r\nicon=Start.exe\r\n\r\nZUMO-DOC=menu\\index.htm\r\n");
    EXPECT_EQ(RunStart(), 0);
    const auto launches = zumo::launch::ReadLaunchLog(P("launches.log"));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_TRUE(zumo::path::SamePath(launches[0].file, P("stick/menu/index.htm")));
}

// The stick as the USB copy fills it: Autorun.inf and Start.exe in its root, the project's root folder
// with the player in "Menu". Start starts the real player, which shows the start page.
TEST_F(StartLaunch, ThePlayerItStartsOnTheStickShowsTheStartPage)
{
    QString project;
    ASSERT_TRUE(ModelTool({"create", Q("work"), "Demo"}, &project));
    ASSERT_TRUE(ModelTool(
        {"window", project, "START", "TITLE=Our stick menu", "WIDTH=400", "HEIGHT=300", "BGCOLOR=(20,120,60)"}));
    ASSERT_TRUE(ModelTool({"add", project, "START", "button", "TYPE=COLOR", "POSITION=(10,10,130,40)",
                           "BKCOLOR=(200,200,40)", "LINKTEXT=Leave", "FUNC=EXIT"}));
    ASSERT_TRUE(zumo::test::CopyFolder(Q("work/Demo/ROOT"), Q("stick/Menu")));
    ASSERT_TRUE(QFile::copy(zumo::test::ProgramPath("MENU.EXE"), Q("stick/Menu/MENU.EXE")));
    ASSERT_TRUE(QFile::copy(zumo::test::ProgramPath("Start.exe"), Q("stick/Start.exe")));
    Write("stick/Autorun.inf",
          zumo::test::Utf16File(u"[AutoRun]\r\nopen=Start.exe\r\nicon=Start.exe,0\r\naction=Start Menu\r\n"
                                u"label=OUR STICK\r\nZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe\r\nZUMO-PARAM=\r\n"
                                u"ZUMO-LABEL=USB Menu\r\nZUMO-INFO1=Starting the vandora.\r\n"
                                u"ZUMO-INFO2=Please wait a moment.\r\nZUMO-DELAY1=1\r\nZUMO-DELAY2=1\r\n"
                                u"ZUMO-IMAGE=\r\n"));

    // The player writes what its window shows once the first page is up, then ends.
    const zumo::test::ChildRun start = zumo::test::RunProgram(Q("stick/Start.exe"), {},
                                                              {{"ZUMO_LANGUAGE", "ENGLISH"},
                                                               {"ZUMO_LAUNCH_LOG", Q("launches.log")},
                                                               {"ZUMO_PLAYER_SNAPSHOT", Q("shown.png")},
                                                               {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}});
    ASSERT_TRUE(start.finished);
    EXPECT_EQ(start.exitCode, 0);
    const auto launches = zumo::launch::ReadLaunchLog(P("launches.log"));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].action, zumo::launch::LaunchAction::Program);
    EXPECT_TRUE(zumo::path::SamePath(launches[0].directory, P("stick/Menu")));

    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return QFile::exists(Q("shown.png")); }, 15000));
    QImage shown;
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return shown.load(Q("shown.png")); }, 2000));
    EXPECT_EQ(shown.text("Title"), QString("Our stick menu"));
    ASSERT_EQ(shown.size(), QSize(400, 300));
    EXPECT_EQ(shown.pixel(300, 200), qRgb(20, 120, 60));
    EXPECT_EQ(shown.pixel(20, 30), qRgb(200, 200, 40));
}

} // namespace
