// Shared test entry: a headless application object and private fixed places for every test program.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Tests never touch the user's own settings or runtime folder.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zumo-test-XXXXXX"));
    if (home.isValid()) {
        const QByteArray root = home.path().toLocal8Bit();
        setenv("HOME", root.constData(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
        setenv("XDG_RUNTIME_DIR", (root + "/run").constData(), 1);
        QDir().mkpath(home.path() + QStringLiteral("/config"));
        QDir().mkpath(home.path() + QStringLiteral("/run"));
        QFile::setPermissions(home.path() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
