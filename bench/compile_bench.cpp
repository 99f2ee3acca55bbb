// Compiling a project of 200 pages and pictures (60 MB in all) into MENU.DAT with CProjectCompiler and
// restoring it again, beside tar cf and tar xf of the same resource folder, measured in this run.
// Every step ends with the same flush of its output (sync -f), so both sides pay for their writes alike.
#include "velmora/deploy/CProjectCompiler.h"

#include "BenchTiming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFiles = 200;
// Comes to 62,914,560 bytes, the figure behind both the file sizes and the MB/s column.
constexpr qint64 kTotalBytes = 60LL * 1024 * 1024;
constexpr int kRuns = 3;

bool Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // The order matters: first the end of the process, then whether it ended normally, and only
    // then its exit code.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void Flush(const QString& path)
{
    Run("sync", {"-f", path});
}

// Pages and pictures of varying sizes (each well below 16 MB) with the bytes of a noise source.
std::vector<std::pair<QString, QByteArray>> MakeFiles()
{
    // The endings take turns, 40 files each: file 7 becomes Page-007.jpg, since 7 mod 5 is 2.
    const char* const kinds[] = {".menu", ".gif", ".jpg", ".png", ".bmp"};
    std::vector<qint64> weights;
    qint64 weightSum = 0;
    for (int i = 0; i < kFiles; ++i) {
        // Gives weights from 1 to 10, each for 20 of the 200 files, with a sum of 1100.
        weights.push_back(1 + (i * 37) % 10);
        weightSum += weights.back();
    }
    std::vector<std::pair<QString, QByteArray>> files;
    // A fixed start value other than 0: the same noise in every run, and a state that cannot get
    // stuck at 0.
    quint32 state = 2463534242u;
    for (int i = 0; i < kFiles; ++i) {
        // The largest weight, 10, gives 571,950 bytes. The product is taken first, since weight
        // divided by sum would be 0 in whole numbers.
        QByteArray bytes(kTotalBytes * weights[i] / weightSum, '\0');
        for (char& b : bytes) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            b = static_cast<char>(state >> 24);
        }
        files.emplace_back(QString("Page-%1").arg(i, 3, 10, QChar('0')) + kinds[i % 5], bytes);
    }
    return files;
}

// Clears the folder first, so nothing an earlier step left there, such as a MENU.DAT, survives
// beside the fresh files.
bool WriteFiles(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const auto& [name, bytes] : files) {
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// Looks only for the names in the list; a file too many goes unnoticed here, which is why main
// asks for MENU.DAT separately.
bool SameFiles(const QString& folder, const std::vector<std::pair<QString, QByteArray>>& files)
{
    for (const auto& [name, bytes] : files) {
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
            return false;
    }
    return true;
}

void Row(const char* what, double seconds, double reference)
{
    std::printf("%-36s %8.3f s %8.1f MB/s %7.2f x tar\n", what, seconds, kTotalBytes / seconds / 1e6,
                seconds / reference);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString root = work.path() + "/Project/ROOT";
    const QString resource = root + "/RESOURCE";
    const QString backup = work.path() + "/Project/BACKUP";
    const QString tarPath = work.path() + "/Project/resource.tar";
    const QString untarred = work.path() + "/untarred";
    // The contents stay in memory throughout, serving both as the source for every rewrite and as
    // the reference for the final comparisons.
    const std::vector<std::pair<QString, QByteArray>> files = MakeFiles();
    bool ok = true;

    // Puts the project back to plain files with an empty backup folder. The flush at its end keeps
    // these untimed writes from being charged to the flush of the timed step that follows.
    const auto editMode = [&] {
        QDir(backup).removeRecursively();
        QDir().mkpath(backup);
        ok = WriteFiles(resource, files) && ok;
        Flush(resource);
    };
    // Serves twice: as the timed step of the packing figure and as untimed preparation for each
    // restore.
    const auto compile = [&] {
        CProjectCompiler compiler;
        // Any result but 0 counts as success here, while the restore below must return exactly 1.
        ok = compiler.CompileToArchive(CString(root), "RESOURCE", CString(backup)) != 0 && ok;
        Flush(resource);
        Flush(backup);
    };
    const double packed = BestOf(kRuns, compile, editMode);
    // The earlier runs compiled the resource folder, so editMode writes the plain files again
    // before each tar run. The archive lies outside that folder, so tar does not pack its own
    // output and later clean-ups leave it in place.
    const double tarPacked = BestOf(
        kRuns,
        [&] {
            ok = Run("tar", {"cf", tarPath, "-C", resource, "."}) && ok;
            Flush(tarPath);
        },
        editMode);
    const double restored = BestOf(
        kRuns,
        [&] {
            CProjectCompiler compiler;
            ok = compiler.RestoreFromArchive(CString(root), "RESOURCE", CString(backup)) == 1 && ok;
            Flush(resource);
            Flush(backup);
        },
        [&] {
            // Each restore needs a freshly compiled project, and compiling needs the plain files,
            // so the two go in this order.
            editMode();
            compile();
        });
    // Checks the last restore: every file is back byte for byte and the archive is gone from the
    // resource folder.
    ok = ok && SameFiles(resource, files) && !QFile::exists(resource + "/MENU.DAT");
    const double untarredTime = BestOf(
        kRuns,
        [&] {
            // Unpacks the archive from the last tar run. The target folder must already exist for
            // -C, which the preparation sees to.
            ok = Run("tar", {"xf", tarPath, "-C", untarred}) && ok;
            Flush(untarred);
        },
        [&] {
            QDir(untarred).removeRecursively();
            QDir().mkpath(untarred);
        });
    ok = ok && SameFiles(untarred, files);

    std::printf("%d files, %lld bytes; best of %d, each step flushed\n", kFiles, static_cast<long long>(kTotalBytes),
                kRuns);
    Row("CProjectCompiler::CompileToArchive", packed, tarPacked);
    Row("tar cf", tarPacked, tarPacked);
    Row("CProjectCompiler::RestoreFromArchive", restored, untarredTime);
    Row("tar xf", untarredTime, untarredTime);
    // The figures are printed first even when a step failed, so the exit code decides whether they
    // count.
    if (!ok) {
        std::fprintf(stderr, "a step failed or the restored files differ\n");
        return 1;
    }
    return 0;
}
