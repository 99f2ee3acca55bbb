// Start run as a process from a stick folder: it reads the stick's Autorun.inf as the USB copy writes
// it (UTF-16 with CR LF), shows its start screen and starts the player there after the first delay.
#include "platform/core/LaunchRecorder.h"
#include "platform/core/PathRules.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString StartProgram()
{
    const char* folder = std::getenv("ZUMO_BIN_DIR");
    return (folder ? QString::fromLocal8Bit(folder) : QStringLiteral("build/bin")) + QStringLiteral("/Start.exe");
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
        start.start(StartProgram(), {});
        if (!start.waitForFinished(30000)) {
            start.kill();
            start.waitForFinished();
            return -1;
        }
        return start.exitCode();
    }
};

TEST_F(StartLaunch, StartsThePlayerOnTheStickAfterTheDelays)
{
    ASSERT_TRUE(QFileInfo(StartProgram()).isFile());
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

} // namespace
