// Copy speed of the copy tool: the whole program copying 5,000 files of 40 KiB (200 MB) in 50 folders
// with its search and copy workers and its progress list, beside `cp -r` of the same tree, best of a
// few runs each, taking turns, measured in this run; and the longest pause of the tool's event loop
// while it copies (a 5 ms timer in the tool's own process, which is this program started again with
// "--tool").
#include "companions/jostal/CJostalApp.h"

#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

// The application object of the "--tool" run.
static CJostalApp theApp;

namespace {

constexpr int kFiles = 5000;
constexpr int kFolders = 50;
constexpr int kFileSize = 40 * 1024;
constexpr int kRuns = 5;

void MakeTree(const QString& root)
{
    QByteArray bytes(kFileSize, '\0');
    for (int i = 0; i < kFileSize; ++i)
        bytes[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    for (int f = 0; f < kFolders; ++f)
        QDir().mkpath(QString("%1/d%2").arg(root).arg(f));
    for (int i = 0; i < kFiles; ++i) {
        QFile file(QString("%1/d%2/f%3.bin").arg(root).arg(i % kFolders).arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
}

bool SameTree(const QString& a, const QString& b)
{
    int files = 0;
    for (int f = 0; f < kFolders; ++f)
        files += static_cast<int>(QDir(QString("%1/d%2").arg(b).arg(f)).entryList(QDir::Files).size());
    return files == kFiles && QFileInfo(a + "/d0/f0.bin").size() == QFileInfo(b + "/d0/f0.bin").size();
}

// The tool in this process, with a timer that notes the longest gap between its ticks.
int RunTool(int argc, char** argv)
{
    QApplication application(argc, argv);
    qint64 longest = 0;
    QElapsedTimer clock;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (clock.isValid())
            longest = std::max(longest, clock.restart());
        else
            clock.start();
    });
    ticks.start();
    const int result = AfxWinMain(argc, argv);
    std::printf("%lld\n", static_cast<long long>(longest));
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--tool") == 0)
        return RunTool(argc, argv);

    QCoreApplication application(argc, argv);
    QTemporaryDir work;
    const QString source = work.path() + "/src";
    MakeTree(source);
    const QString target = work.path() + "/dst";
    // Turns alternate, each on a written-back disk, so that both meet the same load of the shared
    // machine and neither pays for the other's dirty pages.
    const auto prepare = [&] {
        QDir(target).removeRecursively();
        QProcess::execute("sync", {});
    };
    const auto runCp = [&] { QProcess::execute("cp", {"-r", source, target}); };
    qint64 longestPause = 0;
    const auto runTool = [&] {
        QDir().mkpath(target);
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        run.setProcessEnvironment(env);
        run.start(QCoreApplication::applicationFilePath(),
                  {"--tool", "/SRC=" + source, "/DST=" + target, "/MESSAGE=0", "/AUTOEXIT=1"});
        run.waitForFinished(600000);
        const qint64 pause = QString::fromUtf8(run.readAllStandardOutput()).trimmed().toLongLong();
        longestPause = std::max(longestPause, pause);
    };
    double cp = 1e30;
    double tool = 1e30;
    bool cpSame = true;
    bool toolSame = true;
    for (int round = 0; round < kRuns; ++round) {
        cp = std::min(cp, BestOf(1, runCp, prepare));
        cpSame = SameTree(source, target) && cpSame;
        tool = std::min(tool, BestOf(1, runTool, prepare));
        toolSame = SameTree(source, target) && toolSame;
    }

    const double megabytes = double(kFiles) * kFileSize / 1e6;
    std::printf("copy of %d files, %.0f MB (best of %d)\n", kFiles, megabytes, kRuns);
    std::printf("  cp -r        %7.3f s  %7.1f MB/s%s\n", cp, megabytes / cp, cpSame ? "" : "  (incomplete)");
    std::printf("  Jostal       %7.3f s  %7.1f MB/s%s  = %.2fx cp\n", tool, megabytes / tool,
                toolSame ? "" : "  (incomplete)", cp / tool);
    std::printf("  longest pause of Jostal's event loop: %lld ms\n", static_cast<long long>(longestPause));
    QFile load("/proc/loadavg");
    if (load.open(QIODevice::ReadOnly))
        std::printf("  load average: %s\n", load.readAll().trimmed().constData());
    return cpSame && toolSame ? 0 : 1;
}
