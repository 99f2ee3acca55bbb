// Opening a project of 30 submenu pages with 100 buttons each in Velmora, up to the last page
// window shown (the start page and all 30 submenu pages, the question answered Yes), with the peak
// memory of the run; beside Velmora's start without a project and `cp -r` of the same project folder
// (reading every file of it), measured in the same run.
#include "BenchProcess.h"
#include "BenchTiming.h"

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CProject.h"

#include "foundation/CMessageManager.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "platform/core/PrivateProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>


#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPages = 30;
constexpr int kButtons = 100;

bool MakeProject(const CString& repository, CString& projectFile)
{
    CMessageManager messages;
    messages.SetLanguage(CString(u"ENGLISH"));
    RegisterMessageCategories(messages);
    CProject project;
    project.m_pMessageManager = &messages;
    if (!project.Create(repository, CString(u"Bench"), CString(u"020115"), CString(u"ENGLISH")))
        return false;
    CMenuDoc doc;
    doc.SetProject(CString(u"ZUMO-Vandora-V1"), CString(u"020115"), CString(u"ENGLISH"), CString(u"RESOURCE"));
    doc.m_pProject = &project;
    const CString root = project.GetRootPath();
    if (!doc.CreateStartPage(root))
        return false;
    for (int p = 0; p < kPages; ++p) {
        CMenuPage* page = doc.AddSubmenu(root, CString::Formatted("PAGE%02d", p), CString());
        if (!page)
            return false;
        for (int i = 0; i < kButtons; ++i) {
            CString record;
            AddRecordString(record, "TYPE", "COLOR");
            AddRecordString(record, "LINKTEXT", CString::Formatted("Button %d", i + 1));
            const int x = 10 + (i % 6) * 100;
            const int y = 10 + (i / 6) * 24;
            AddRecordRect(record, "POSITION", CRect(x, y, x + 90, y + 20));
            page->m_ObjManager.CreateButton(record);
        }
    }
    if (!doc.SaveAll())
        return false;
    projectFile = project.m_strProjectFile;
    return true;
}

} // namespace

int main()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString bin =
        QString::fromLocal8Bit(qgetenv("ZUMO_BIN_DIR").isEmpty() ? "build/bin" : qgetenv("ZUMO_BIN_DIR"));
    const QString velmora = bin + "/Velmora.exe";
    if (!QFileInfo(velmora).isExecutable()) {
        std::fprintf(stderr, "no %s (ZUMO_BIN_DIR=%s)\n", qPrintable(velmora), qPrintable(bin));
        return 1;
    }
    QTemporaryDir temp;
    const QString repository = temp.path() + "/repo";
    QDir().mkpath(repository);
    CString projectFile;
    if (!MakeProject(CString(repository), projectFile)) {
        std::fprintf(stderr, "the project could not be made\n");
        return 1;
    }
    QDir().mkpath(temp.path() + "/config/ZU-MO/registry");
    const CString registry(temp.path() + "/config/ZU-MO/registry/ZUMO-Vandora-V1.ini");
    WritePrivateProfileStringW(CString(u"SETTINGS"), CString(u"REPOSITORY"), CString(repository), registry);
    qputenv("XDG_CONFIG_HOME", (temp.path() + "/config").toLocal8Bit());
    qputenv("ZUMO_LAUNCH_LOG", (temp.path() + "/launches.log").toLocal8Bit());
    qputenv("ZUMO_LAUNCH_DRY", "1");
    qputenv("ZUMO_VELMORA_EXIT", "1");
    qputenv("ZUMO_MESSAGEBOX_LOG", (temp.path() + "/boxes.log").toLocal8Bit());

    long startPeak = 0;
    long openPeak = 0;
    long copyPeak = 0;
    bool ok = RunChild({velmora}, &startPeak); // the first run makes the profile and the data file
    const double started = BestOf(kRuns, [&] { ok = RunChild({velmora}, &startPeak) && ok; });
    // Opened from the recent list; Yes opens the submenu pages. The recent entry is written anew before
    // each run, since the program's own list is written back when it ends.
    qputenv("ZUMO_VELMORA_COMMANDS", "57616");
    qputenv("ZUMO_MESSAGEBOX_ANSWERS", "IDYES");
    const double opened = BestOf(
        kRuns, [&] { ok = RunChild({velmora}, &openPeak) && ok; },
        [&] { WritePrivateProfileStringW(CString(u"Recent File List"), CString(u"File1"), projectFile, registry); });
    const QString folder = QFileInfo(QString(projectFile.toQString()).replace('\\', '/')).path();
    const QString copy = temp.path() + "/copy";
    const double copied = BestOf(
        kRuns,
        [&] {
            ok = RunChild({"cp", "-r", folder, copy}, &copyPeak) && ok;
        },
        [&] { QDir(copy).removeRecursively(); });
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("Velmora, opening a project of %d submenu pages with %d buttons each to the last page window "
                "shown (best of %d):\n",
                kPages, kButtons, kRuns);
    std::printf("  Velmora, open project    %8.1f ms  peak %7.1f MiB\n", opened * 1000, openPeak / 1024.0);
    std::printf("  Velmora, start only      %8.1f ms  peak %7.1f MiB\n", started * 1000, startPeak / 1024.0);
    std::printf("  opening alone            %8.1f ms  %+7.1f MiB\n", (opened - started) * 1000,
                (openPeak - startPeak) / 1024.0);
    std::printf("  cp -r of the project     %8.1f ms  peak %7.1f MiB\n", copied * 1000, copyPeak / 1024.0);
    return 0;
}
