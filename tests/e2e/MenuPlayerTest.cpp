// The menu player as a process: copied beside a menu that is missing or damaged, it says so in a
// message box and ends with exit code 1, without a crash and without a window left behind.
#include "platform/core/Resource.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

QString BinFolder()
{
    const char* folder = std::getenv("ZUMO_BIN_DIR");
    return folder ? QString::fromLocal8Bit(folder) : QStringLiteral("build/bin");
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
        ASSERT_TRUE(QFile::copy(BinFolder() + "/MENU.EXE", folder + "/MENU.EXE"));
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
