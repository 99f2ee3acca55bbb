// The web message tool run as a process, as the authoring program starts it at its own start: it
// fetches the software-information page, saves it scrambled at "/SAVE=", announces it on the bus
// and ends without a window; without a page or a usable message it ends silently.
#include "../tools/yalmer/SoftwareInfoServer.h"

#include "support/BusRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include "foundation/TextFiles.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBus.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

class YalmerProcess : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_bus = std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus"));
        m_server = yalmer::test::StartSoftwareInfoServer();
    }
    void TearDown() override
    {
        m_server.reset();
        m_bus.reset();
        TempFolderFixture::TearDown();
    }
    // Runs Yalmer to its end; false when it did not end by itself.
    bool Run(const QStringList& arguments) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
        env.insert("ZUMO_LAUNCH_DRY", "1");
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        QProcess yalmer;
        yalmer.setProcessEnvironment(env);
        yalmer.start(zumo::test::ProgramPath("Yalmer.exe"), arguments);
        const bool ended = zumo::test::FinishedWithin(yalmer);
        return ended && yalmer.exitStatus() == QProcess::NormalExit;
    }
    QString Server() const { return "/SERVER=" + m_server->Url(""); }

    std::unique_ptr<zumo::test::ScopedEnv> m_bus;
    std::unique_ptr<zumo::test::LocalHttpServer> m_server;
};

TEST_F(YalmerProcess, ASaveStartWritesThePageAnnouncesItsVersionAndEnds)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Yalmer.exe")).isFile());
    zumo::test::BusRecorder bus(zumo::bus::BusFolder());
    QDir().mkpath(Q("Temp/ZUMO"));
    ASSERT_TRUE(Run({Server(), "/LANG=DE", "/SAVE=" + Q("Temp/ZUMO/zumo-swinfo1.tmp")}));
    CString text;
    ASSERT_TRUE(ScrambledTextReader(P("Temp/ZUMO/zumo-swinfo1.tmp"), text));
    EXPECT_TRUE(text.toQString().contains("<KEYS> UPGRADE | UPDATE|MESSAGE |BROKEN</KEYS>"));
    ASSERT_TRUE(bus.WaitFor(1, 5000));
    ASSERT_EQ(bus.Messages().size(), 1u);
    EXPECT_EQ(bus.Messages()[0].name, "ZUMO-SWINFO_XML_READY");
    EXPECT_EQ(bus.Messages()[0].wParam, 20501u);
    EXPECT_EQ(bus.Messages()[0].lParam, 0);
    EXPECT_TRUE(Read("boxes.log").isEmpty());
}

TEST_F(YalmerProcess, WithoutPageOrMessageItEndsSilently)
{
    zumo::test::BusRecorder bus(zumo::bus::BusFolder());
    const QStringList cases[] = {
        {"/LANG=DE", "/SAVE=" + Q("a.tmp")},                             // no server
        {"/SERVER=" + m_server->Url("/nothing"), "/SAVE=" + Q("b.tmp")}, // no page
        {Server(), "/KEYS=|UPDATE"},                                     // an empty name first
        {Server(), "/KEYS=UPGRADE"},                                     // its picture is missing
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_TRUE(Run(arguments));
    }
    EXPECT_FALSE(QFileInfo::exists(Q("a.tmp")));
    EXPECT_FALSE(QFileInfo::exists(Q("b.tmp")));
    EXPECT_FALSE(bus.WaitFor(1, 300));
    EXPECT_TRUE(zumo::launch::ReadLaunchLog(P("launches.log")).empty());
    EXPECT_TRUE(Read("boxes.log").isEmpty());
}

} // namespace
