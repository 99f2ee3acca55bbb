// Packing a project folder of 200 files (60 MB in all) into an archive with CFileArchive and
// extracting it again, beside tar cf and tar xf of the same folder, measured in this run. Every
// step ends with the same flush of its output (sync -f), so both sides pay for their writes alike.
#include "foundation/CFileArchive.h"

#include "BenchTiming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// MakeProject returns exactly this many paths when it succeeds, and main takes any other count as
// a failed set-up.
constexpr int kFiles = 200;
// The LL suffix makes the product 64-bit: 62,914,560 bytes. Row divides by 1e6, so a step that
// takes one second prints 62.9 MB/s.
constexpr qint64 kTotalBytes = 60LL * 1024 * 1024;
constexpr int kRuns = 3;

// The arguments come in the opposite order to BestOf: prepare first, then the timed run. Both have
// the same type, so swapped lambdas would still compile and the clean-up would be timed instead of
// the work.
double Best(const std::function<void()>& prepare, const std::function<void()>& run)
{
    return BestOf(kRuns, run, prepare);
}

// Waits without a time limit. A program that cannot start makes waitForFinished return false, and
// the exit code counts only after a normal exit, since a crashed program leaves no meaningful
// code.
bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// With -f, sync flushes the whole file system that holds the path, so a single archive and an
// unpacked folder can both be given.
void Flush(const QString& path)
{
    Run("sync", {"-f", path});
}

// A project-like folder: pages and pictures in a few sub-folders, sizes varying around 300 KB.
std::vector<QString> MakeProject(const QString& root)
{
    std::vector<QString> files;
    std::vector<qint64> weights;
    qint64 weightSum = 0;
    for (int i = 0; i < kFiles; ++i) {
        // 37 mod 10 is 7, so the weights run 1, 8, 5, 2, 9, 6, 3, 10, 7, 4 and then repeat. Ten of
        // them add up to 55, and the 200 files to 1100.
        weights.push_back(1 + (i * 37) % 10);
        weightSum += weights.back();
    }
    // The fixed start value gives the same bytes in every run of the program. It must not be 0,
    // because the shifts and xors below would then yield 0 forever.
    quint32 state = 2463534242u;
    const char* const folders[] = {"RESOURCE", "RESOURCE/img", "RESOURCE/img/buttons", "files", "files/docs"};
    for (int i = 0; i < kFiles; ++i) {
        const QString folder = root + '/' + folders[i % 5];
        QDir().mkpath(folder);
        // Multiplying before dividing keeps the precision: weight 1 gives 57,195 bytes and weight
        // 10 gives 571,950. Rounding down leaves the sum a few bytes under kTotalBytes.
        const qint64 size = kTotalBytes * weights[i] / weightSum;
        QByteArray bytes(size, '\0');
        for (char& b : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            b = static_cast<char>(state >> 24);
        }
        const QString path = folder + QString("/file-%1.bin").arg(i, 3, 10, QChar('0'));
        QFile f(path);
        // A short write counts as a failure too. The empty list tells main to stop before anything
        // is measured.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != size)
            return {};
        files.push_back(path);
    }
    return files;
}

bool SameTree(const QString& a, const QString& b, const std::vector<QString>& files)
{
    for (const QString& path : files) {
        QFile x(path);
        // Cutting the root off keeps the leading slash, so `<a>/files/file-003.bin` is looked up
        // as `<b>/files/file-003.bin`. Every path in the list must therefore start with `a`.
        QFile y(b + path.mid(a.size()));
        if (!x.open(QIODevice::ReadOnly) || !y.open(QIODevice::ReadOnly) || x.readAll() != y.readAll())
            return false;
    }
    return true;
}

// The last column is this step's time divided by tar's: 2.00 means twice as slow as tar. The tar
// rows are given their own time and print 1.00.
void Row(const char* what, double seconds, double reference)
{
    std::printf("%-32s %8.3f s %8.1f MB/s %7.2f x tar\n", what, seconds, kTotalBytes / seconds / 1e6,
                seconds / reference);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Holds the project, both archives and both unpacked trees, and removes them all when main
    // returns.
    QTemporaryDir work;
    const QString project = work.path() + "/Project";
    const std::vector<QString> files = MakeProject(project);
    if (files.size() != static_cast<std::size_t>(kFiles)) {
        std::fprintf(stderr, "cannot create the project folder\n");
        return 1;
    }
    const QString archivePath = work.path() + "/project.zumoar";
    const QString tarPath = work.path() + "/project.tar";
    const QString ours = work.path() + "/unpacked";
    const QString theirs = work.path() + "/untarred";
    bool ok = true;
    auto nothing = [] {};

    const double pack = Best(nothing, [&] {
        CFileArchive archive;
        archive.SetBaseFolder(CString(project));
        // The call stands before `&& ok` so that it still runs after an earlier failure; the other
        // order would skip the work and time an empty step.
        for (const QString& path : files)
            ok = archive.AddFile(CString(path)) && ok;
        ok = archive.Save(CString(archivePath)) && ok;
        Flush(archivePath);
    });
    const double tarPack = Best(nothing, [&] {
        // Packing "." from inside the project stores relative names, so the tree unpacks straight
        // into the target folder and SameTree finds it there.
        ok = Run("tar", {"cf", tarPath, "-C", project, "."}) && ok;
        Flush(tarPath);
    });
    // The old output is removed untimed, so every run extracts into an empty folder. The archive
    // read here is the one the last packing run saved.
    const double extract = Best([&] { QDir(ours).removeRecursively(), QDir().mkpath(ours); },
                                [&] {
                                    CFileArchive archive;
                                    ok = archive.Load(CString(archivePath), false) && ok;
                                    ok = archive.ExtractAll(CString(ours)) && ok;
                                    Flush(ours);
                                });
    const double tarExtract = Best([&] { QDir(theirs).removeRecursively(), QDir().mkpath(theirs); },
                                   [&] {
                                       ok = Run("tar", {"xf", tarPath, "-C", theirs}) && ok;
                                       Flush(theirs);
                                   });
    // Compares what the last run of each side left behind, after all timing is done, so reading
    // the files back costs neither side anything.
    ok = ok && SameTree(project, ours, files) && SameTree(project, theirs, files);

    std::printf("%d files, %lld bytes; best of %d, each step flushed\n", kFiles, static_cast<long long>(kTotalBytes),
                kRuns);
    Row("CFileArchive pack + Save", pack, tarPack);
    Row("tar cf", tarPack, tarPack);
    Row("CFileArchive Load + ExtractAll", extract, tarExtract);
    Row("tar xf", tarExtract, tarExtract);
    if (!ok) {
        std::fprintf(stderr, "a step failed or the unpacked files differ\n");
        return 1;
    }
    return 0;
}
