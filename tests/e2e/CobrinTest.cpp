// Cobrin run as a process with the command line a produced menu gives it: it shows the page in a
// window of the asked size and title, and the menu player's close-all broadcast ends it.
#include "support/BusTool.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QString CobrinProgram()
{
    const char* folder = std::getenv("ZUMO_BIN_DIR");
    return (folder ? QString::fromLocal8Bit(folder) : QStringLiteral("build/bin")) + QStringLiteral("/Cobrin.exe");
}

using CobrinProcess = zumo::test::TempFolderFixture;

TEST_F(CobrinProcess, ShowsAnHtmlPageAndEndsOnTheCloseAllBroadcast)
{
    ASSERT_TRUE(QFileInfo(CobrinProgram()).isFile());
    Touch("docs/info.htm",
          "<html><head><title>Info</title></head><body bgcolor=\"#14783C\"><p>Hallo</p></body></html>");

    QProcess cobrin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZUMO_LANGUAGE", "ENGLISH");
    env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
    env.insert("ZUMO_LAUNCH_DRY", "1");
    env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
    env.insert("ZUMO_COBRIN_SNAPSHOT", Q("shown.png"));
    cobrin.setProcessEnvironment(env);
    // As a link of the link builder has it.
    cobrin.start(CobrinProgram(),
                 {Q("docs/info.htm"), "/TITLETEXT=1", "/Title=Our news", "/MENUBAR=0", "/WINDOW=20,20,400,300"});
    ASSERT_TRUE(cobrin.waitForStarted(10000));

    QImage shown;
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return shown.load(Q("shown.png")); }, 20000));
    EXPECT_EQ(shown.text("Title"), QString("Our news"));
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() - 10), qRgb(0x14, 0x78, 0x3C));
    EXPECT_FALSE(QFile::exists(Q("launches.log"))); // a local page starts nothing
    EXPECT_EQ(cobrin.state(), QProcess::Running);

    const int receivers = zumo::test::RunBusTool({"send", "ZUMO_VDR_APPLS_CLOSEALL", "0", "0"}).trimmed().toInt();
    EXPECT_GE(receivers, 1);
    ASSERT_TRUE(zumo::test::WaitForEnd(cobrin, 10000));
    EXPECT_EQ(cobrin.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cobrin.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(Q("docs/info.htm")));
}

} // namespace
