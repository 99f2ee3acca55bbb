// Searching and copying a tree of 5,000 files (200 MB in all, 50 folders) with
// CFileSearch::SearchAndCopy beside cp -r of the same tree, measured in this run. The tree lies in the
// system's temporary folder; each copy ends with the same flush of its output (sync -f), so both
// sides pay for their writes alike.
#include "velmora/deploy/CFileSearch.h"

#include "BenchTiming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kFolders = 50;
constexpr int kFilesPerFolder = 100;
constexpr qint64 kTotalBytes = 200LL * 1024 * 1024;
constexpr int kRuns = 3;

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void Flush(const QString& path)
{
    Run("sync", {"-f", path});
}

// Files of sizes from about 4 KB to 80 KB with the bytes of a noise source.
bool MakeTree(const QString& root)
{
    const int files = kFolders * kFilesPerFolder;
    qint64 weightSum = 0;
    for (int i = 0; i < files; ++i)
        weightSum += 1 + (i * 37) % 20;
    quint32 state = 2463534242u;
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString path = root + QString("/folder-%1").arg(folder, 2, 10, QChar('0'));
        QDir().mkpath(path);
        for (int n = 0; n < kFilesPerFolder; ++n) {
            const int i = folder * kFilesPerFolder + n;
            QByteArray bytes(kTotalBytes * (1 + (i * 37) % 20) / weightSum, '\0');
            for (char& b : bytes) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                b = static_cast<char>(state >> 24);
            }
            QFile f(path + QString("/file-%1.dat").arg(n, 3, 10, QChar('0')));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return false;
        }
    }
    QDir().mkpath(root + "/empty");
    return true;
}

// Every file of `source` exists in `copy` with the same bytes, and the empty folder too.
bool SameTree(const QString& source, const QString& copy)
{
    int count = 0;
    for (QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); ++count) {
        const QString path = it.next();
        QFile a(path);
        QFile b(copy + path.mid(source.size()));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return count == kFolders * kFilesPerFolder && QDir(copy + "/empty").exists();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString source = work.path() + "/tree";
    const QString copy = work.path() + "/copy";
    if (!MakeTree(source)) {
        std::fprintf(stderr, "the tree could not be written\n");
        return 1;
    }
    Flush(source);
    bool ok = true;
    const auto fresh = [&] {
        QDir(copy).removeRecursively();
        Flush(work.path());
    };
    const double ours = BestOf(
        kRuns,
        [&] {
            CFileSearch search;
            ok = search.SearchAndCopy(CString(source), TRUE, "*.*", CString(copy), nullptr) && ok;
            Flush(copy);
        },
        fresh);
    ok = SameTree(source, copy) && ok;
    const double cp = BestOf(
        kRuns,
        [&] {
            ok = Run("cp", {"-r", source, copy}) && ok;
            Flush(copy);
        },
        fresh);
    ok = SameTree(source, copy) && ok;

    std::printf("%d files in %d folders, %lld bytes, under %s; best of %d, each copy flushed\n",
                kFolders * kFilesPerFolder, kFolders, static_cast<long long>(kTotalBytes), qPrintable(QDir::tempPath()),
                kRuns);
    std::printf("%-32s %8.3f s %8.1f MB/s %6.2f x the speed of cp -r\n", "CFileSearch::SearchAndCopy", ours,
                kTotalBytes / ours / 1e6, cp / ours);
    std::printf("%-32s %8.3f s %8.1f MB/s %6.2f x the speed of cp -r\n", "cp -r", cp, kTotalBytes / cp / 1e6, 1.0);
    if (!ok) {
        std::fprintf(stderr, "a copy failed or differs from its source\n");
        return 1;
    }
    return 0;
}
