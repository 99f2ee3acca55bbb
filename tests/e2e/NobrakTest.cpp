// The update manager run as a process with the command line the authoring program builds, against a
// local update server: a whole update downloads and installs the offered files and announces the new
// version on the bus; a server without a description is reported and announced with zeros.
#include "support/BusRecorder.h"
#include "support/LocalHttpServer.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include "platform/core/CommandLine.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/UpdateStart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

QString NobrakProgram()
{
    const char* folder = std::getenv("ZUMO_BIN_DIR");
    return (folder ? QString::fromLocal8Bit(folder) : QStringLiteral("build/bin")) + QStringLiteral("/Nobrak.exe");
}

const QByteArray kDescription = "<HTML><BODY><H1>Update</H1><INFO>\r\n<VERSION>020200</VERSION>\r\n"
                                "<DATE>19.12.2026</DATE>\r\n<FILES>Velmora.exe|Ostrel.exe|</FILES>\r\n"
                                "</INFO></BODY></HTML>";

class NobrakProcess : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        QDir().mkpath(Q("temp"));
        QFile::setPermissions(Q("temp"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Touch("prog/Velmora.exe", "old Velmora");
        Touch("prog/Ostrel.exe", "old Ostrel");
    }
    // Nobrak started with the authoring program's update command line for the server; its exit code.
    int Run(const QString& server)
    {
        CAppState state;
        state.SetUiLanguage("ENGLISH");
        state.m_strProgramFolder = P("prog");
        const ProductSettings settings{CString(u"https://www.zu-mo.example"), CString(u"https://www.zu-mo.example/de"),
                                       CString(server), CString(u"support@zu-mo.example")};
        const CString line =
            BuildUpdateCommandLine(state, settings, P("temp") + "\\ZUMO\\UDM3\\Nobrak.exe", 0, CString(u"020115"));
        QStringList arguments;
        for (const CString& argument : zumo::cmdline::SplitCommandLine(line))
            arguments << argument.toQString();
        const zumo::test::ChildRun run = zumo::test::RunProgram(NobrakProgram(), arguments,
                                                                {{"ZUMO_LANGUAGE", "ENGLISH"},
                                                                 {"ZUMO_OVERRIDE_DIR", Q("override")},
                                                                 {"ZUMO_TEMP_DIR", Q("temp")},
                                                                 {"ZUMO_BUS_DIR", Q("bus")},
                                                                 {"ZUMO_MESSAGEBOX_LOG", Q("boxes.log")},
                                                                 {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}});
        EXPECT_TRUE(run.finished) << run.errors.toStdString();
        return run.exitCode;
    }
    // The announcements heard: name -> (wParam, lParam).
    std::map<QString, std::pair<WPARAM, LPARAM>> Heard(zumo::test::BusRecorder& bus)
    {
        bus.WaitFor(2, 3000);
        std::map<QString, std::pair<WPARAM, LPARAM>> heard;
        for (const zumo::bus::BusMessage& message : bus.Messages())
            heard[message.name.toQString()] = {message.wParam, message.lParam};
        return heard;
    }
};

TEST_F(NobrakProcess, AWholeUpdateInstallsTheOfferedFilesAndAnnouncesTheVersion)
{
    ASSERT_TRUE(QFileInfo(NobrakProgram()).isFile());
    zumo::test::LocalHttpServer server([](const QByteArray& line) {
        const QByteArray path = line.split(' ').value(1);
        if (path == "/nobrak/vdr_v1/en/updateinfo.htm")
            return zumo::test::LocalHttpServer::Answer(200, kDescription);
        if (path == "/nobrak/vdr_v1/en/download/Velmora.exe")
            return zumo::test::LocalHttpServer::Answer(200, "new Velmora");
        if (path == "/nobrak/vdr_v1/en/download/Ostrel.exe")
            return zumo::test::LocalHttpServer::Answer(200, QByteArray(300000, 'o'));
        return zumo::test::LocalHttpServer::Answer(404, "missing");
    });
    QDir().mkpath(Q("bus"));
    QFile::setPermissions(Q("bus"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zumo::test::BusRecorder bus(P("bus"));

    EXPECT_EQ(Run(server.Url("")), 0);
    EXPECT_EQ(Read("prog/Velmora.exe"), "new Velmora");
    EXPECT_EQ(Read("prog/Ostrel.exe"), QByteArray(300000, 'o'));
    const QList<QByteArray> boxes = Read("boxes.log").trimmed().split('\n');
    ASSERT_EQ(boxes.size(), 1) << Read("boxes.log").toStdString();
    EXPECT_TRUE(boxes[0].startsWith("Nobrak-V3\tAn update is available.")) << boxes[0].toStdString();

    const auto heard = Heard(bus);
    ASSERT_EQ(heard.count("ZUMO_UPDATE_READY"), 1u);
    EXPECT_EQ(heard.at("ZUMO_UPDATE_READY"), std::make_pair(WPARAM(20200), LPARAM(2)));
    EXPECT_EQ(heard.count("NOBRAK_CLOSE"), 1u);
}

TEST_F(NobrakProcess, AServerWithoutADescriptionIsReportedAndAnnouncedWithZeros)
{
    ASSERT_TRUE(QFileInfo(NobrakProgram()).isFile());
    zumo::test::LocalHttpServer server(
        [](const QByteArray&) { return zumo::test::LocalHttpServer::Answer(404, "missing"); });
    QDir().mkpath(Q("bus"));
    QFile::setPermissions(Q("bus"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zumo::test::BusRecorder bus(P("bus"));

    EXPECT_EQ(Run(server.Url("")), 0);
    EXPECT_EQ(Read("prog/Velmora.exe"), "old Velmora");
    EXPECT_TRUE(Read("boxes.log").startsWith("Nobrak-V3\tFEHLER\\n\\nConnection to the update server cannot be "))
        << Read("boxes.log").toStdString();
    const auto heard = Heard(bus);
    EXPECT_EQ(heard.at("ZUMO_UPDATE_READY"), std::make_pair(WPARAM(0), LPARAM(0)));
    EXPECT_EQ(heard.count("NOBRAK_CLOSE"), 1u);
}

} // namespace
