// Start of the authoring program Velmora up to its shown main window (menus, toolbar, status bar,
// the docked pane, the first commands run), beside the start of an empty Qt window program (this
// program run with --empty-window), measured in the same run. Both end right after: Velmora closes
// its main window the usual way once its first commands ran, the empty window after its first paint.
#include "BenchProcess.h"
#include "BenchTiming.h"

#include "platform/core/PrivateProfile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kRuns = 7;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return EmptyWindow(argc, argv, 800, 600);

    const QString bin =
        QString::fromLocal8Bit(qgetenv("ZUMO_BIN_DIR").isEmpty() ? "build/bin" : qgetenv("ZUMO_BIN_DIR"));
    const QString velmora = bin + "/Velmora.exe";
    if (!QFileInfo(velmora).isExecutable()) {
        std::fprintf(stderr, "no %s (ZUMO_BIN_DIR=%s)\n", qPrintable(velmora), qPrintable(bin));
        return 1;
    }
    // A profile of its own; the web message tool's starts are recorded, not carried out.
    QTemporaryDir temp;
    QDir().mkpath(temp.path() + "/config");
    QDir().mkpath(temp.path() + "/run");
    QFile::setPermissions(temp.path() + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (temp.path() + "/config").toLocal8Bit());
    // A repository is set, so the start asks for none.
    QDir().mkpath(temp.path() + "/config/ZU-MO/registry");
    QDir().mkpath(temp.path() + "/repo");
    WritePrivateProfileStringW(CString(u"SETTINGS"), CString(u"REPOSITORY"), CString(temp.path() + "/repo"),
                               CString(temp.path() + "/config/ZU-MO/registry/ZUMO-Vandora-V1.ini"));
    qputenv("XDG_RUNTIME_DIR", (temp.path() + "/run").toLocal8Bit());
    qputenv("ZUMO_LAUNCH_LOG", (temp.path() + "/launches.log").toLocal8Bit());
    qputenv("ZUMO_LAUNCH_DRY", "1");
    qputenv("ZUMO_VELMORA_EXIT", "1");

    bool ok = RunChild({velmora}); // the first run makes the profile and the data file
    const QString self = QString::fromLocal8Bit(argv[0]);
    const double empty = BestOf(kRuns, [&] { ok = RunChild({self, "--empty-window"}) && ok; });
    const double started = BestOf(kRuns, [&] { ok = RunChild({velmora}) && ok; });
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("Velmora, start to the shown main window and closed again (best of %d):\n", kRuns);
    std::printf("  Velmora                 %8.1f ms\n", started * 1000);
    std::printf("  empty Qt window program %8.1f ms\n", empty * 1000);
    std::printf("  ratio                   %8.2f (target <= 2)\n", started / empty);
    return 0;
}
