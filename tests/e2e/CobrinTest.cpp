// Cobrin run as a process with the command line a produced menu gives it: it shows the page in a
// window of the asked size and title, the menu player's close-all broadcast ends it, and a later
// instance started with CLOSEALL=1 ends the earlier ones.
#include "support/BusTool.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

class CobrinProcess : public zumo::test::TempFolderFixture {
protected:
    void TearDown() override
    {
        for (auto& process : m_processes)
            zumo::test::StopIfRunning(*process);
        TempFolderFixture::TearDown();
    }

    // Starts Cobrin with the arguments and waits until it has written the picture of its window
    // (so it is up and listening); null when it does not come.
    QProcess* StartCobrin(const QStringList& arguments, const QString& snapshot, QImage* shown = nullptr)
    {
        auto cobrin = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
        env.insert("ZUMO_LAUNCH_DRY", "1");
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        env.insert("ZUMO_COBRIN_SNAPSHOT", Q(snapshot));
        cobrin->setProcessEnvironment(env);
        cobrin->start(zumo::test::ProgramPath("Cobrin.exe"), arguments);
        QImage picture;
        if (!cobrin->waitForStarted(10000) ||
            !zumo::test::ProcessEventsUntil([&] { return picture.load(Q(snapshot)); }, 20000))
            return nullptr;
        if (shown)
            *shown = picture;
        m_processes.push_back(std::move(cobrin));
        return m_processes.back().get();
    }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(CobrinProcess, ShowsAnHtmlPageAndEndsOnTheCloseAllBroadcast)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Cobrin.exe")).isFile());
    Touch("docs/info.htm",
          "<html><head><title>Info</title></head><body bgcolor=\"#14783C\"><p>Hallo</p></body></html>");
    QImage shown;
    // As a link of the link builder has it.
    QProcess* cobrin =
        StartCobrin({Q("docs/info.htm"), "/TITLETEXT=1", "/Title=Our news", "/MENUBAR=0", "/WINDOW=20,20,400,300"},
                    "shown.png", &shown);
    ASSERT_NE(cobrin, nullptr);
    EXPECT_EQ(shown.text("Title"), QString("Our news"));
    EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() - 10), qRgb(0x14, 0x78, 0x3C));
    EXPECT_FALSE(QFile::exists(Q("launches.log"))); // a local page starts nothing
    EXPECT_EQ(cobrin->state(), QProcess::Running);

    const int receivers = zumo::test::RunBusTool({"send", "ZUMO_VDR_APPLS_CLOSEALL", "0", "0"}).trimmed().toInt();
    EXPECT_GE(receivers, 1);
    ASSERT_TRUE(zumo::test::WaitForEnd(*cobrin, 10000));
    EXPECT_EQ(cobrin->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cobrin->exitCode(), 0);
    EXPECT_TRUE(QFile::exists(Q("docs/info.htm")));
}

TEST_F(CobrinProcess, ALaterInstanceWithCloseAllEndsTheEarlierOneAndStays)
{
    Touch("docs/first.htm", "<html><body>first</body></html>");
    Touch("docs/second.htm", "<html><body>second</body></html>");
    QProcess* first = StartCobrin({Q("docs/first.htm")}, "first.png");
    ASSERT_NE(first, nullptr);
    QProcess* second = StartCobrin({Q("docs/second.htm"), "/CLOSEALL=1"}, "second.png");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(zumo::test::WaitForEnd(*first, 10000));
    EXPECT_EQ(first->exitCode(), 0);
    zumo::test::ProcessEvents(300);
    EXPECT_EQ(second->state(), QProcess::Running);

    zumo::test::RunBusTool({"send", "ZUMO_VDR_APPLS_CLOSEALL", "0", "0"});
    ASSERT_TRUE(zumo::test::WaitForEnd(*second, 10000));
    EXPECT_EQ(second->exitCode(), 0);
}

} // namespace
