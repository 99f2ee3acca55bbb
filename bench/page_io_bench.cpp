// Saving and loading a menu page with its objects, beside a plain write of the same bytes.
//
// A page holds at most 100 buttons and 100 other objects, so the largest page has 200 objects; the figures for 20 and
// 200 objects show how saving grows with the number of objects (linear: about 10x). Object counts given as arguments
// are measured instead (for a profiler run on one size). Beside the first save of a new page stand the same page saved
// again (the steady state of an editing session) and the page checksum over the saved bytes, which every save takes,
// beside a plain CRC-32 of all the page's units.
#include "BenchTiming.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"

#include "foundation/CCrc32.h"
#include "foundation/Record.h"
#include "platform/core/FileSystem.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 5;
// The saves and the raw write they are compared with take their best of as many rounds, enough for
// a steady best on a busy machine (a first save needs a new page each round).
constexpr int kSteadyRounds = 50;

CString Position(int index)
{
    CString record;
    const int x = (index % 10) * 60;
    const int y = (index / 10) * 20;
    AddRecordRect(record, "POSITION", RECT{x, y, x + 55, y + 18});
    return record;
}

// A page of `count` objects: half buttons with links, then static texts, images and group boxes, and the tooltip area.
void FillPage(CObjManager& objects, int count, const CString& folder)
{
    const int buttons = count / 2;
    for (int i = 0; i < buttons; ++i) {
        CString record = Position(i);
        AddRecordString(record, "TYPE", "COLOR");
        AddRecordString(record, "OBJECT", "BUTTON");
        AddRecordString(record, "LINKTEXT", CString::Formatted("Button %d", i));
        AddRecordString(record, "FUNC", "OPENDOC");
        AddRecordString(record, "DOC_FILE", folder + CString::Formatted("\\FILES\\document-%03d.pdf", i));
        AddRecordString(record, "TOOLTIP", CString::Formatted("Opens document %d", i));
        objects.CreateButton(record);
    }
    for (int i = buttons; i < count - 1; ++i) {
        CString record = Position(i);
        switch (i % 3) {
        case 0:
            AddRecordString(record, "TEXT", CString::Formatted("Text number %d of the page", i));
            objects.CreateStatic(record);
            break;
        case 1:
            AddRecordString(record, "IMAGEFILE", folder + CString::Formatted("\\RESOURCE\\picture-%03d.png", i));
            objects.CreateImage(record);
            break;
        default:
            AddRecordString(record, "TEXT", CString::Formatted("Group %d", i));
            objects.CreateGroupBox(record);
            break;
        }
    }
    objects.CreateTooltip(CString());
}

struct Figures {
    int objects = 0;
    qint64 bytes = 0;
    double save = 0;  // milliseconds: the first save of a new page
    double again = 0; // the same page saved again
    double load = 0;
    double raw = 0;
    double checksum = 0; // the page checksum over the saved bytes, a part of every save
    double crc = 0;      // its reference: the plain CRC-32 of all the page's units
};

Figures Measure(int count, const QString& root)
{
    const QString folderText = root + QStringLiteral("/objects-%1").arg(count);
    QDir().mkpath(folderText + QStringLiteral("/RESOURCE"));
    const CString folder(folderText);
    Figures figures;

    std::unique_ptr<CMenuPage> page;
    figures.save =
        1000 * BestOf(
                   kSteadyRounds, [&] { page->Save(); },
                   [&] {
                       page = std::make_unique<CMenuPage>();
                       if (!page->Create(folder, "RESOURCE", "ZUMO-Vandora-V1", "021500", "ENGLISH", CString(), true)) {
                           std::fprintf(stderr, "no page file in %s\n", folderText.toLocal8Bit().data());
                           std::exit(1);
                       }
                       page->m_ObjManager.m_strProjectFolder = folder;
                       page->m_ObjManager.m_rectBounds = CRect(0, 0, 620, 435);
                       FillPage(page->m_ObjManager, count, folder);
                   });
    figures.objects = page->m_ObjManager.GetObjectCount();
    figures.again = 1000 * BestOf(kSteadyRounds, [&] { page->Save(); });

    QByteArray bytes;
    zumo::fs::ReadFileBytes(page->GetFilePath(), bytes);
    figures.bytes = bytes.size();
    CString checksum;
    figures.checksum = 1000 * BestOf(kSteadyRounds, [&] { PageBytesChecksum(checksum, bytes); });
    const auto* units = reinterpret_cast<const char16_t*>(bytes.constData() + 2); // after the byte order mark
    const CCrc32 crc;
    DWORD sum = 0;
    figures.crc = 1000 * BestOf(kSteadyRounds, [&] {
                      sum = crc.Update(CCrc32::kStart, units, static_cast<std::size_t>(bytes.size() - 2) / 2);
                  });
    // The reference: the same bytes written to a new file of the same folder (open, write, close).
    const CString copy = folder + "/raw-copy.MENU";
    figures.raw = 1000 * BestOf(
                             kSteadyRounds, [&] { zumo::fs::WriteFileBytes(copy, bytes); }, [&] { DeleteFileW(copy); });

    std::unique_ptr<CMenuPage> loaded;
    figures.load = 1000 * BestOf(
                              kRounds,
                              [&] {
                                  loaded->Load(page->GetFilePath(), folder, nullptr);
                                  loaded->m_ObjManager.m_strProjectFolder = folder;
                                  loaded->m_ObjManager.m_rectBounds = CRect(0, 0, 620, 435);
                                  loaded->m_ObjManager.LoadObjects(loaded->m_Profile);
                              },
                              [&] { loaded = std::make_unique<CMenuPage>(); });
    if (loaded->m_ObjManager.GetObjectCount() != figures.objects) {
        std::fprintf(stderr, "%d objects saved, %d loaded\n", figures.objects, loaded->m_ObjManager.GetObjectCount());
        std::exit(1);
    }
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    QTemporaryDir root(QDir::tempPath() + QStringLiteral("/page-io-bench-XXXXXX"));
    if (!root.isValid())
        return 1;

    std::printf("%8s %10s %10s %10s %10s %13s %9s %9s %12s %10s\n", "objects", "bytes", "save ms", "again ms",
                "load ms", "raw write ms", "save/raw", "again/raw", "checksum ms", "crc32 ms");
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::clamp(std::atoi(argv[i]), 2, 200));
    if (counts.empty())
        counts = {20, 30, 100, 200};
    Figures small;
    Figures large;
    for (int count : counts) {
        const Figures figures = Measure(count, root.path());
        const double raw = std::max(figures.raw, 0.001);
        std::printf("%8d %10lld %10.3f %10.3f %10.2f %13.3f %9.1f %9.1f %12.4f %10.4f\n", figures.objects,
                    static_cast<long long>(figures.bytes), figures.save, figures.again, figures.load, figures.raw,
                    figures.save / raw, figures.again / raw, figures.checksum, figures.crc);
        if (count == 20)
            small = figures;
        if (count == 200)
            large = figures;
    }
    if (small.objects == 0 || large.objects == 0)
        return 0;
    std::printf("200 vs 20 objects: %.1fx the bytes, save %.1fx, load %.1fx\n",
                static_cast<double>(large.bytes) / static_cast<double>(small.bytes), large.save / small.save,
                large.load / small.load);
    return 0;
}
