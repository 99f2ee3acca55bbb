// Loading a large menu page with its objects from its file and from an archive's entry, beside cat
// reading the same file.
//
// A page read from an archive is a profile text in memory: its sections are looked up by number for
// every kind of object, so the lookups must not scan the text (the archive load stays close to the
// file load).
#include "BenchTiming.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"

#include "foundation/CFileArchive.h"
#include "foundation/Record.h"
#include "platform/core/PathRules.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Each measurement, of the file, the archive and cat alike, is the best of this many rounds.
constexpr int kRounds = 3;
constexpr int kStatics = 90;
// With 90 statics this makes 90 x 40,000 = 3.6 million characters of text, so a lookup that scans
// the page would show in the time.
constexpr int kTextLength = 40000;

struct Loaded {
    int objects = 0;
    bool fromArchive = false;
    double ms = 0;
};

// A null archive makes the page load from its file. The page pointer starts null, so the second
// lambda has to run before each round; it also gives every round a fresh page. The last round's
// page outlives the timing and supplies the count and the flag.
Loaded Load(const CString& path, const CString& folder, CFileArchive* archive)
{
    Loaded result;
    std::unique_ptr<CMenuPage> page;
    result.ms = 1000 * BestOf(
                           kRounds,
                           [&] {
                               page->Load(path, folder, archive);
                               // Folder and bounds are in place before LoadObjects, which builds
                               // the objects from the profile that Load has just filled.
                               page->m_ObjManager.m_strProjectFolder = folder;
                               page->m_ObjManager.m_rectBounds = CRect(0, 0, 620, 435);
                               page->m_ObjManager.LoadObjects(page->m_Profile);
                           },
                           [&] { page = std::make_unique<CMenuPage>(); });
    result.objects = page->m_ObjManager.GetObjectCount();
    result.fromArchive = page->m_bFromArchive;
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is constructed, so the default must be set first; a
    // value from the caller wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/page-archive-bench-XXXXXX"));
    if (!root.isValid())
        return 1;
    QDir().mkpath(root.path() + QStringLiteral("/RESOURCE"));
    const CString folder(root.path());

    CMenuPage page;
    if (!page.Create(folder, "RESOURCE", "ZUMO-Vandora-V1", "021500", "ENGLISH", CString(), true)) {
        std::fprintf(stderr, "no page file in %s\n", root.path().toLocal8Bit().data());
        return 1;
    }
    page.m_ObjManager.m_rectBounds = CRect(0, 0, 620, 435);
    // Ten statics per row: i = 37 falls in column 7, row 3, giving (420, 60, 475, 78). The last, i
    // = 89, ends at (595, 178), inside the bounds set above.
    for (int i = 0; i < kStatics; ++i) {
        CString record;
        AddRecordRect(record, "POSITION", RECT{(i % 10) * 60, (i / 10) * 20, (i % 10) * 60 + 55, (i / 10) * 20 + 18});
        CString text = CString::Formatted("Text %d ", i);
        text += CString(QString(kTextLength, QLatin1Char('x')));
        AddRecordString(record, "TEXT", text);
        page.m_ObjManager.CreateStatic(record);
    }
    if (!page.Save())
        return 1;
    const CString path = page.GetFilePath();

    // One archive object packs and saves, a second loads the saved result, so the measured load
    // goes through a written archive. The || chain keeps that order and stops at the first
    // failure.
    CFileArchive packing;
    packing.SetBaseFolder(folder + "/RESOURCE");
    const CString archivePath = folder + "/pages.arc";
    CFileArchive archive;
    if (!packing.AddFile(path) || !packing.Save(archivePath) || !archive.Load(archivePath, false)) {
        std::fprintf(stderr, "the page could not be packed into an archive\n");
        return 1;
    }

    const Loaded fromFile = Load(path, folder, nullptr);
    const Loaded fromArchive = Load(path, folder, &archive);
    // The loop adds 90 statics but 91 objects are expected, since the page holds one besides them.
    // The flag is checked too, because the page file still exists and a load from it would give
    // the same count.
    if (fromFile.objects != kStatics + 1 || fromArchive.objects != fromFile.objects || !fromArchive.fromArchive) {
        std::fprintf(stderr, "%d objects from the file, %d from the archive\n", fromFile.objects, fromArchive.objects);
        return 1;
    }
    // The quotes keep a path with spaces as one shell argument. The measured time includes
    // starting the shell and cat.
    const std::string cat = "cat '" + zumo::path::ToSlashes(path).toQString().toStdString() + "' > /dev/null";
    const double catMs = 1000 * BestOf(kRounds, [&] {
                             if (std::system(cat.c_str()) != 0)
                                 std::exit(1);
                         });

    std::printf("%10s %8s %14s %17s %8s %14s\n", "bytes", "objects", "file load ms", "archive load ms", "cat ms",
                "archive/file");
    std::printf("%10lld %8d %14.1f %17.1f %8.1f %14.2f\n",
                static_cast<long long>(QFileInfo(zumo::path::ToSlashes(path).toQString()).size()), fromFile.objects,
                fromFile.ms, fromArchive.ms, catMs, fromArchive.ms / fromFile.ms);
    return 0;
}
