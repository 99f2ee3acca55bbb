// Start of the menu player up to its first page shown, for an embedded menu of 30 pages with
// pictures, beside the start of an empty Qt window program (this program run with --empty-window),
// measured in the same run. Both end right after their first paint; the peak memory of each is
// printed.
#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CMenuPage.h"

#include "foundation/CFileArchive.h"
#include "foundation/Record.h"
#include "platform/core/Resource.h"

#include "BenchProcess.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kPages = 30;
constexpr int kRuns = 15;

// A menu of a start page and 29 submenu pages, each with a background picture of its own and a
// column of buttons, packed as the compiler packs it and embedded into a copy of the player.
bool MakeEmbeddedMenu(const QString& folder, const QString& player)
{
    const QString resource = folder + "/RESOURCE";
    QDir().mkpath(resource);
    {
        CMenuDoc doc;
        doc.SetProject(CString("ZUMO-Vandora-V1"), CString("021500"), CString("ENGLISH"), CString("RESOURCE"));
        if (!doc.CreateStartPage(CString(folder)))
            return false;
        for (int i = 0; i < kPages; ++i) {
            CMenuPage* page = i == 0 ? &doc.m_MainPage
                                     : doc.AddSubmenu(CString(folder), CString::Formatted("PAGE%02d", i), CString());
            if (!page)
                return false;
            QImage picture(620, 450, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb((x + i * 7) % 256, (y * 3) % 256, (x * y + i) % 256));
            const QString file = QString("back%1.jpg").arg(i);
            picture.save(resource + "/" + file, "JPEG", 85);
            page->m_strTitle = CString::Formatted("Page %d", i);
            page->SetBackgroundImage(CString(resource + "/" + file));
            CObjManager& objects = page->m_ObjManager;
            objects.m_rectBounds = CRect(0, 0, 620, 450);
            objects.m_bObjectsLoaded = true;
            for (int b = 0; b < 8; ++b) {
                CString record;
                AddRecordString(record, "TYPE", "WINDOWS");
                AddRecordString(record, "POSITION", CString::Formatted("(10,%d,160,%d)", 10 + b * 40, 40 + b * 40));
                AddRecordString(record, "OBJECT", "BUTTON");
                AddRecordString(record, "LINKTEXT", CString::Formatted("Page %d", (i + b + 1) % kPages));
                AddRecordString(record, "FUNC", "SUBMENU");
                AddRecordString(record, "DOC_FILE", CString::Formatted("PAGE%02d.MENU", (i + b + 1) % kPages));
                if (!objects.CreateButton(record))
                    return false;
            }
        }
        if (!doc.SaveAll())
            return false;
    }
    CFileArchive archive;
    archive.SetBaseFolder(CString(resource));
    for (const QString& file : QDir(resource).entryList(QDir::Files))
        if (!archive.AddFile(CString(resource + "/" + file.toLower())))
            return false;
    const QString dat = folder + "/MENU.DAT";
    if (!archive.Save(CString(dat)))
        return false;
    QDir(resource).removeRecursively();
    QFile in(dat);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    QFile::remove(dat);
    HANDLE update = BeginUpdateResourceW(CString(player), FALSE);
    return update &&
           UpdateResourceW(update, ResourceId("PROJECTFILE"), ResourceId("FILE_1"), 0, bytes.constData(),
                           static_cast<DWORD>(bytes.size())) &&
           EndUpdateResourceW(update, FALSE);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0)
        return EmptyWindow(argc, argv, 620, 450);
    if (argc > 2 && std::strcmp(argv[1], "--prepare") == 0) {
        QApplication app(argc, argv);
        const QString folder = QString::fromLocal8Bit(argv[2]);
        return MakeEmbeddedMenu(folder, folder + "/MENU.EXE") ? 0 : 1;
    }
    // The measuring process stays small: a child's peak memory counts its parent's at the start.
    const QString bin =
        QString::fromLocal8Bit(qgetenv("ZUMO_BIN_DIR").isEmpty() ? "build/bin" : qgetenv("ZUMO_BIN_DIR"));
    const QString self = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir temp;
    const QString folder = temp.path() + "/menu";
    const QString player = folder + "/MENU.EXE";
    long kb = 0;
    if (!QDir().mkpath(folder) || !QFile::copy(bin + "/MENU.EXE", player) ||
        !RunChild({self, "--prepare", folder}, &kb)) {
        std::fprintf(stderr, "cannot prepare the embedded menu (ZUMO_BIN_DIR=%s)\n", qPrintable(bin));
        return 1;
    }
    // The sound module travels beside the player, as in the program folder; the start does not load it.
    QFile::copy(bin + "/libzumo_sound.so", folder + "/libzumo_sound.so");
    const qint64 playerSize = QFileInfo(player).size();

    // The player ends once its first page is shown.
    qputenv("ZUMO_PLAYER_EXIT_ON_FIRST_PAGE", "1");
    long emptyKb = 0, playerKb = 0;
    bool ok = true;
    // The two take turns, so that a change in the machine's load meets both alike.
    std::vector<double> emptyRuns, menuRuns;
    for (int i = 0; i < kRuns; ++i) {
        emptyRuns.push_back(BestOf(1, [&] { ok = RunChild({self, "--empty-window"}, &emptyKb) && ok; }));
        menuRuns.push_back(BestOf(1, [&] { ok = RunChild({player}, &playerKb) && ok; }));
    }
    std::sort(emptyRuns.begin(), emptyRuns.end());
    std::sort(menuRuns.begin(), menuRuns.end());
    const double empty = emptyRuns.front();
    const double menu = menuRuns.front();
    if (!ok) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    std::printf("menu player, embedded menu of %d pages with pictures (%.1f MB program file):\n", kPages,
                playerSize / 1048576.0);
    std::printf("  start to first page shown  %8.1f ms\n", menu * 1000);
    std::printf("  empty Qt window program    %8.1f ms\n", empty * 1000);
    std::printf("  ratio                      %8.2f   (best of %d runs each, taking turns)\n", menu / empty, kRuns);
    std::printf("  medians                    %8.1f ms / %.1f ms\n", menuRuns[kRuns / 2] * 1000,
                emptyRuns[kRuns / 2] * 1000);
    std::printf("  peak memory: empty window %ld KB, menu player %ld KB\n", emptyKb, playerKb);
    return 0;
}
