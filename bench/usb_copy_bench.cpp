// The USB copy of a 60 MB project (CopyProjectToUsb: the medium's Autorun.inf and launcher, then the
// project's root folder into "Menu" through the copy dialog) beside `cp -r` of the same root folder,
// both into a fresh folder on the same disk, measured in this run. The ratio is cp's time over the
// USB copy's: 1.0 means as fast as cp.
#include "velmora/deploy/UsbCopy.h"
#include "velmora/shell/CAppState.h"

#include "BenchTiming.h"

#include "platform/core/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Best of nine: the figures are read on shared machines, where single runs vary much (a copy takes
// tens of milliseconds, so one busy moment can double it).
constexpr int kRuns = 9;

// Answers both questions with OK: the stored start screen, the given destination.
class Answers : public UsbCopyDialogs {
public:
    explicit Answers(const CString& destination) : m_destination(destination) {}
    bool AskStartScreen(CAppState&, UsbStartScreen&) override { return true; }
    bool AskDestination(CAppState&, const CString&, CString& destination) override
    {
        destination = m_destination;
        return true;
    }

private:
    CString m_destination;
};

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// 60 MB in a project's shape: a player, a few large media files, many pictures and pages in folders.
qint64 MakeProject(const QString& root)
{
    qint64 total = 0;
    QByteArray block(1024 * 1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>((i * 2654435761u) >> 24);
    auto add = [&](const QString& relative, qsizetype size) {
        const QByteArray bytes = block.repeated(size / block.size() + 1).left(size);
        if (WriteFile(root + "/" + relative, bytes))
            total += size;
    };
    add("MENU.EXE", 6 * 1024 * 1024);
    for (int i = 0; i < 4; ++i)
        add(QString("media/video%1.mp4").arg(i), 8 * 1024 * 1024);
    for (int i = 0; i < 400; ++i)
        add(QString("RESOURCE/pictures%1/picture%2.png").arg(i % 8).arg(i), 50 * 1024);
    for (int i = 0; i < 200; ++i)
        add(QString("RESOURCE/page%1.MENU").arg(i), 4 * 1024);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QString root = folder.path() + "/project/ROOT";
    const qint64 bytes = MakeProject(root);
    WriteFile(folder.path() + "/program/Autorun.inf", "[autorun]\r\n");
    WriteFile(folder.path() + "/program/Start.exe", QByteArray(200 * 1024, 'S'));

    CAppState state;
    SetAppState(&state);
    state.m_strProgramFolder = CString(folder.path() + "/program");
    const QString stick = folder.path() + "/stick";
    const QString copy = folder.path() + "/copy";
    auto clear = [&] {
        QDir(stick).removeRecursively();
        QDir(copy).removeRecursively();
        QDir().mkpath(stick);
    };

    Answers answers{CString(stick)};
    zumo::MessageBoxInterceptor boxes;
    bool copied = true;
    // Turns alternate, each on a written-back disk, so neither pays for the other's dirty pages.
    auto prepare = [&] {
        clear();
        QProcess::execute("sync", {});
    };
    double ours = 1e30;
    double cp = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        ours = std::min(ours, BestOf(
                                  1,
                                  [&] {
                                      copied = CopyProjectToUsb(state, CString(root), CString(), CString(), answers) ==
                                                   UsbCopyResult::Copied &&
                                               copied;
                                  },
                                  prepare));
        cp = std::min(cp, BestOf(
                              1,
                              [&] {
                                  QProcess process;
                                  process.start("cp", {"-r", root, copy});
                                  copied = process.waitForFinished(-1) && process.exitCode() == 0 && copied;
                              },
                              prepare));
    }
    SetAppState(nullptr);
    if (!copied) {
        std::fprintf(stderr, "a copy failed\n");
        return 1;
    }
    double load[1] = {0};
    std::printf("project of %.1f MB, best of %d runs, load average %.1f\n", bytes / 1e6, kRuns,
                getloadavg(load, 1) == 1 ? load[0] : 0.0);
    std::printf("%-28s %8.3f s %9.1f MB/s\n", "USB copy (CopyProjectToUsb)", ours, bytes / ours / 1e6);
    std::printf("%-28s %8.3f s %9.1f MB/s\n", "cp -r", cp, bytes / cp / 1e6);
    std::printf("ratio cp / USB copy: %.2f (target >= 0.9)\n", cp / ours);
    return 0;
}
