// The menu player as a process: copied beside a menu made by the authoring program's own steps, it
// shows the start page once its access control allows; beside a menu that is missing or damaged, it
// says so in a message box and ends with exit code 1, without a crash and without a window left behind.
#include "../player/PlayerTestSupport.h"

#include "player/CAccessDialogs.h"

#include "velmora/deploy/CProjectCompiler.h"
#include "velmora/deploy/CResCompiler.h"
#include "velmora/model/CAccessControl.h"

#include "platform/core/Resource.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The player copied into the folder, run until its first page is shown (then it writes shown.png and
// ends), with message boxes logged to boxes.log and answered OK, and nothing started.
zumo::test::ChildRun RunPlayer(const QString& folder, const QStringList& arguments,
                               std::vector<std::pair<QString, QString>> variables = {})
{
    variables.insert(variables.end(), {{"ZUMO_PLAYER_SNAPSHOT", folder + "/shown.png"},
                                       {"ZUMO_LANGUAGE", "ENGLISH"},
                                       {"ZUMO_MESSAGEBOX_LOG", folder + "/boxes.log"},
                                       {"ZUMO_MESSAGEBOX_ANSWERS", "IDOK"},
                                       {"ZUMO_LAUNCH_DRY", "1"}});
    return zumo::test::RunProgram(folder + "/MENU.EXE", arguments, variables);
}

// The menu in each form the player looks for, with a start page that has a picture and a button: the
// page files as the model saves them, MENU.DAT as the compiler packs them, and the program resource the
// compile run embeds. The process shows the page with its title and size, drawn from that form alone;
// the snapshot seam ends it once the page is shown.
TEST(MenuPlayerProcess, ShowsTheStartPageOfItsMenuInEachForm)
{
    enum Form { kStartPageArgument, kPageFiles, kArchiveFile, kEmbedded };
    for (Form form : {kStartPageArgument, kPageFiles, kArchiveFile, kEmbedded}) {
        SCOPED_TRACE(form);
        const QString folder = zumo::test::MakeTempFolder();
        const CString root(folder);
        ASSERT_TRUE(QFile::copy(zumo::test::ProgramPath("MENU.EXE"), folder + "/MENU.EXE"));
        player_test::PageContent start;
        start.title = "Welcome";
        start.width = 360;
        start.height = 240;
        start.backgroundPicture = "back.png";
        start.buttons.push_back(player_test::Rec(u"TYPE=COLOR|POSITION=(140,100,220,140)|BKCOLOR=(200,200,40)|"
                                                 u"OBJECT=BUTTON|LINKTEXT=Exit|FUNC=EXIT|"));
        // The test run names a start page elsewhere; the other forms lie beside the program.
        const QString pages = form == kStartPageArgument ? folder + "/test-run" : folder;
        ASSERT_NO_FATAL_FAILURE(player_test::WriteMenu(CString(pages), {start}));
        if (form == kArchiveFile || form == kEmbedded) {
            ASSERT_TRUE(QDir().mkpath(folder + "/BACKUP"));
            CProjectCompiler compiler;
            ASSERT_NE(compiler.CompileToArchive(root, CString("RESOURCE"), root + "\\BACKUP"), 0);
            EXPECT_EQ(QDir(folder + "/RESOURCE").entryList(QDir::Files), QStringList({"MENU.DAT"}));
        }
        if (form == kEmbedded) {
            CResCompiler embedding;
            ASSERT_EQ(embedding.EmbedProject(2, 10, root + "\\MENU.EXE", root + "\\RESOURCE\\MENU.DAT"), 1);
            ASSERT_TRUE(QFile::remove(folder + "/RESOURCE/MENU.DAT"));
        }
        QStringList arguments;
        if (form == kStartPageArgument)
            arguments << pages + "/RESOURCE/START.MENU";

        const zumo::test::ChildRun run = RunPlayer(folder, arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(zumo::test::ReadAll(folder + "/boxes.log").isEmpty());
        const QImage shown(folder + "/shown.png");
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.text("Title"), QString("Welcome"));
        EXPECT_EQ(shown.size(), QSize(360, 240));
        // The 2 x 2 picture stretched over the page (red, its lower right quarter green), the button.
        EXPECT_EQ(shown.pixel(20, 20), qRgb(200, 10, 10));
        EXPECT_EQ(shown.pixel(340, 220), qRgb(10, 200, 10));
        EXPECT_EQ(shown.pixel(150, 120), qRgb(200, 200, 40));
    }
}

// The running program asks what the start page's access control says before it shows the menu: a
// declined licence or three wrong passwords end it without a window, the right password opens it.
TEST(MenuPlayerProcess, OpensOnlyWhatTheAccessControlAllows)
{
    const QString licence = QString("dialog %1\npress %2\n").arg(IDD_PLAYER_LICENCE);
    const QString password =
        QString("dialog %1\nset %2 %3\npress %4\n").arg(IDD_PLAYER_PASSWORD).arg(IDC_PLAYER_PASSWORD);
    struct Case {
        const char* what;
        QString script;
        bool opens;
        int wrongPasswords;
    };
    const std::vector<Case> cases = {
        {"licence declined", licence.arg(IDCANCEL), false, 0},
        {"right password", licence.arg(IDOK) + password.arg("open sesame").arg(IDOK), true, 0},
        {"wrong password three times",
         licence.arg(IDOK) + password.arg("sesame").arg(IDOK) + password.arg("open").arg(IDOK) +
             password.arg("Open sesame").arg(IDOK),
         false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = zumo::test::MakeTempFolder();
        ASSERT_TRUE(QFile::copy(zumo::test::ProgramPath("MENU.EXE"), folder + "/MENU.EXE"));
        ASSERT_TRUE(QDir().mkpath(folder + "/RESOURCE"));
        zumo::test::WriteAll(folder + "/RESOURCE/licence.txt", "Use at home only.");
        CString digest;
        CAccessControl::MakePasswordDigest(CString("open sesame"), digest);
        CString access;
        AddRecordString(access, "LICENSE_EN", "1");
        AddRecordString(access, "LICENSEFILE", CString(folder + "/RESOURCE/licence.txt"));
        AddRecordString(access, "PASSWORD_EN", "1");
        AddRecordString(access, "PASSWORD", digest);
        player_test::PageContent start;
        start.title = "Protected";
        start.access = access;
        ASSERT_NO_FATAL_FAILURE(player_test::WriteMenu(CString(folder), {start}));
        zumo::test::WriteAll(folder + "/script.txt", c.script.toUtf8());

        const zumo::test::ChildRun run = RunPlayer(
            folder, {}, {{"ZUMO_DIALOG_SCRIPT", folder + "/script.txt"}, {"ZUMO_DIALOG_LOG", folder + "/dialogs.log"}});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.opens ? 0 : 1) << run.errors.toStdString();
        EXPECT_EQ(QFile::exists(folder + "/shown.png"), c.opens);
        const QString dialogs = QString::fromUtf8(zumo::test::ReadAll(folder + "/dialogs.log"));
        EXPECT_EQ(dialogs.count('\n'), c.script.count("dialog ")) << dialogs.toStdString();
        EXPECT_TRUE(dialogs.contains("Use at home only.")) << dialogs.toStdString();
        const QString boxes = QString::fromUtf8(zumo::test::ReadAll(folder + "/boxes.log"));
        EXPECT_EQ(boxes.count("The password is wrong."), c.wrongPasswords) << boxes.toStdString();
    }
}

TEST(MenuPlayerProcess, EndsWithAMessageWhenItsMenuIsMissingOrDamaged)
{
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> prepare;
        const char* message;
        const char* language = "ENGLISH";
    };
    const std::vector<Case> cases = {
        {"nothing beside it", [](const QString&) {}, "No menu was found."},
        {"nothing beside it, in German", [](const QString&) {}, "Es wurde kein Menü gefunden.", "GERMAN"},
        {"damaged MENU.DAT",
         [](const QString& folder) {
             QDir().mkpath(folder + "/RESOURCE");
             zumo::test::WriteAll(folder + "/RESOURCE/MENU.DAT", QByteArray("ZUMO-AR001\x05\0\0\0", 14));
         },
         "The menu file is damaged!"},
        {"damaged embedded menu",
         [](const QString& folder) {
             HANDLE update = BeginUpdateResourceW(CString(folder + "/MENU.EXE"), FALSE);
             ASSERT_NE(update, nullptr);
             const QByteArray junk(300, 'x');
             ASSERT_TRUE(UpdateResourceW(update, ResourceId("PROJECTFILE"), ResourceId("FILE_1"), 0, junk.constData(),
                                         static_cast<DWORD>(junk.size())));
             ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
         },
         "The menu file is damaged!"},
        {"damaged MENU.DAT, in German",
         [](const QString& folder) {
             QDir().mkpath(folder + "/RESOURCE");
             zumo::test::WriteAll(folder + "/RESOURCE/MENU.DAT", QByteArray(100, 'Z'));
         },
         "Die Menu-Datei ist beschädigt!", "GERMAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = zumo::test::MakeTempFolder();
        ASSERT_TRUE(QFile::copy(zumo::test::ProgramPath("MENU.EXE"), folder + "/MENU.EXE"));
        c.prepare(folder);

        QProcess player;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", c.language);
        env.insert("ZUMO_MESSAGEBOX_LOG", folder + "/boxes.log");
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        player.setProcessEnvironment(env);
        player.setWorkingDirectory(folder);
        player.start(folder + "/MENU.EXE", {});
        ASSERT_TRUE(player.waitForFinished(10000));
        EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(player.exitCode(), 1);
        const QString log = QString::fromUtf8(zumo::test::ReadAll(folder + "/boxes.log"));
        EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(c.message)) << log.toStdString();
    }
}

} // namespace
