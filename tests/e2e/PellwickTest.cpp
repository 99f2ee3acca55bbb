// The update launcher run as a process, as the authoring program starts it: it opens the update
// manager with its whole raw command line, and the manager's broadcasts, sent by the bus tool,
// restart the program with the result or end it without a restart.
#include "support/BusTool.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include "platform/core/CommandLine.h"
#include "platform/core/LaunchRecorder.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

using zumo::launch::LaunchRecord;

class PellwickProcess : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // Pellwick and the bus tool meet on a bus of this test alone.
        m_bus = std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus"));
        Touch("tmp/Nobrak.exe");
        Touch("prog/Velmora.exe");
    }
    void TearDown() override
    {
        zumo::test::StopIfRunning(m_pellwick);
        m_bus.reset();
        TempFolderFixture::TearDown();
    }
    QString Line(const QString& trace, const QString& nobrak = QString()) const
    {
        return "/NOBRAK=\"" + (nobrak.isEmpty() ? Q("tmp/Nobrak.exe") : nobrak) + "\" /TRACE=" + trace +
               " /WEBURL=https://127.0.0.1:9 /DOWNLOADURL=https://127.0.0.1:9/nobrak/vdr_v1 /APP=Vandora "
               "/PROGFOLDER=\"" +
               Q("prog") + "\" /LAUNCH=\"Velmora.exe\" /SWVERSION=010000 /LANG=ENU";
    }
    // Starts Pellwick as the shell would, with the raw line, and waits until it opened the manager;
    // the starts are only recorded unless they are to be carried out.
    bool Start(const QString& line, bool carryOut = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
        if (carryOut)
            env.insert("ZUMO_XDG_OPEN", "/bin/true");
        else
            env.insert("ZUMO_LAUNCH_DRY", "1");
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        env.insert(zumo::cmdline::kRawParametersVariable, line);
        QStringList arguments;
        for (const CString& argument : zumo::cmdline::SplitCommandLine(CString(line)))
            arguments << argument.toQString();
        m_pellwick.setProcessEnvironment(env);
        m_pellwick.start(zumo::test::ProgramPath("Pellwick.exe"), arguments);
        return m_pellwick.waitForStarted(5000) &&
               zumo::test::ProcessEventsUntil([&] { return Launches().size() == 1; }, 15000);
    }
    std::vector<LaunchRecord> Launches() const { return zumo::launch::ReadLaunchLog(P("launches.log")); }
    bool EndedByItself()
    {
        return m_pellwick.waitForFinished(15000) && m_pellwick.exitStatus() == QProcess::NormalExit &&
               m_pellwick.exitCode() == 0;
    }

    std::unique_ptr<zumo::test::ScopedEnv> m_bus;
    QProcess m_pellwick;
};

TEST_F(PellwickProcess, TheManagersAnswerRestartsTheProgramWithTheResult)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Pellwick.exe")).isFile());
    ASSERT_TRUE(Start(Line("0")));
    EXPECT_EQ(Launches()[0].file, P("tmp/Nobrak.exe"));
    EXPECT_EQ(Launches()[0].parameters.toQString(), Line("0"));

    // Pellwick is the one member of the test's bus.
    EXPECT_EQ(zumo::test::RunBusTool({"send", "ZUMO_UPDATE_READY", "10203", "3"}).trimmed().toInt(), 1);
    ASSERT_TRUE(EndedByItself());
    const std::vector<LaunchRecord> launches = Launches();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].file, P("prog") + "\\Velmora.exe");
    EXPECT_EQ(launches[1].parameters, "/UPDATEREADY=010203|3|");
    EXPECT_EQ(launches[1].directory, P("prog"));
    EXPECT_TRUE(Read("boxes.log").isEmpty()) << Read("boxes.log").toStdString();
}

TEST_F(PellwickProcess, WithTraceItShowsTheLineAndTheManagersCloseEndsItWithoutARestart)
{
    ASSERT_TRUE(Start(Line("1")));
    const QByteArray boxes = Read("boxes.log");
    EXPECT_TRUE(boxes.startsWith("Pellwick\tTRACE\\n\\nm_lpCmdLine=/NOBRAK=")) << boxes.toStdString();
    EXPECT_TRUE(boxes.contains("\\n\\nTRACE=1\\n\\nNOBRAK=" + Q("tmp/Nobrak.exe").toUtf8() + "\\n\\nPROGFOLDER=" +
                               Q("prog").toUtf8() + "\\n\\nLAUNCH=" + Q("prog").toUtf8() + "\\\\Velmora.exe\\n\\n"))
        << boxes.toStdString();

    zumo::test::RunBusTool({"send", "NOBRAK_CLOSE", "0", "0"});
    ASSERT_TRUE(EndedByItself());
    EXPECT_EQ(Launches().size(), 1u);
}

// The whole chain with the update manager itself: it finds no server, says so, announces version 0
// with no files and closes; Pellwick restarts the program with that result.
TEST_F(PellwickProcess, WithTheRealManagerAFailedFetchRestartsTheProgramWithZeros)
{
    const QString nobrak = QFileInfo(zumo::test::ProgramPath("Pellwick.exe")).path() + "/Nobrak.exe";
    ASSERT_TRUE(QFileInfo(nobrak).isFile());
    ASSERT_TRUE(Start(Line("0", nobrak), true));
    ASSERT_TRUE(EndedByItself());
    const std::vector<LaunchRecord> launches = Launches();
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_EQ(launches[1].file, P("prog") + "\\Velmora.exe");
    EXPECT_EQ(launches[1].parameters, "/UPDATEREADY=000000|0|");
    EXPECT_TRUE(Read("boxes.log").startsWith("Nobrak-V3\tERROR")) << Read("boxes.log").toStdString();
}

} // namespace
