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

#include <map>
#include <vector>

namespace {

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
    int Run(const QString& server, const std::vector<std::pair<QString, QString>>& more = {})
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
        std::vector<std::pair<QString, QString>> variables = {
            {"ZUMO_LANGUAGE", "ENGLISH"}, {"ZUMO_OVERRIDE_DIR", Q("override")},    {"ZUMO_TEMP_DIR", Q("temp")},
            {"ZUMO_BUS_DIR", Q("bus")},   {"ZUMO_MESSAGEBOX_LOG", Q("boxes.log")}, {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"}};
        variables.insert(variables.end(), more.begin(), more.end());
        const zumo::test::ChildRun run =
            zumo::test::RunProgram(zumo::test::ProgramPath("Nobrak.exe"), arguments, variables);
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
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Nobrak.exe")).isFile());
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
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Nobrak.exe")).isFile());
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

// The description and every file come from an area that asks for a login: each transfer shows the
// credentials dialog (from the description worker and the download worker alike) and retries with it.
TEST_F(NobrakProcess, AnAreaBehindALoginIsFetchedWithTheCredentialsTyped)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Nobrak.exe")).isFile());
    zumo::test::LocalHttpServer* self = nullptr;
    zumo::test::LocalHttpServer server([&](const QByteArray& line) {
        // "updater" with the password "s3cret"
        if (!self->Requests().back().contains("\r\nAuthorization: Basic dXBkYXRlcjpzM2NyZXQ=\r\n"))
            return zumo::test::LocalHttpServer::Answer(401, "", "WWW-Authenticate: Basic realm=\"Updates\"\r\n");
        const QByteArray path = line.split(' ').value(1);
        if (path == "/nobrak/vdr_v1/en/updateinfo.htm")
            return zumo::test::LocalHttpServer::Answer(200, kDescription);
        if (path.startsWith("/nobrak/vdr_v1/en/download/"))
            return zumo::test::LocalHttpServer::Answer(200, "new " + path.mid(path.lastIndexOf('/') + 1));
        return zumo::test::LocalHttpServer::Answer(404, "missing");
    });
    self = &server;
    QByteArray script;
    for (int transfer = 0; transfer < 3; ++transfer)
        script += "dialog 32260\nset 1002 updater\nset 1003 s3cret\npress 1\n";
    Write("login.script", script);
    QDir().mkpath(Q("bus"));
    QFile::setPermissions(Q("bus"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    zumo::test::BusRecorder bus(P("bus"));

    EXPECT_EQ(Run(server.Url(""), {{"ZUMO_DIALOG_SCRIPT", Q("login.script")}, {"ZUMO_DIALOG_LOG", Q("dialogs.log")}}),
              0);
    EXPECT_EQ(Read("prog/Velmora.exe"), "new Velmora.exe");
    EXPECT_EQ(Read("prog/Ostrel.exe"), "new Ostrel.exe");
    const QByteArray log = Read("dialogs.log");
    EXPECT_EQ(log.count("32260\t1\t"), 3) << log.toStdString();
    EXPECT_FALSE(log.contains("s3cret"));
    EXPECT_EQ(server.Requests().size(), 6u);
}

} // namespace
