/*
 * Gives tests their paths, temporary folders, file bytes, pictures, event waits, child processes
 * and a sample sound. The data and program folders come from environment variables, with fallbacks
 * relative to the working folder. Both ways of running a child meet in RunProgram, which waits
 * through FinishedWithin and so kills a child that overruns its time.
 */
#include "TestSupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdlib>
#include <memory>
#include <vector>

namespace zumo::test {

QString DataPath(const QString& relative)
{
    const char* root = std::getenv("ZUMO_TEST_DATA");
    QString base = root ? QString::fromLocal8Bit(root) : QStringLiteral("tests/data");
    return relative.isEmpty() ? base : base + QLatin1Char('/') + relative;
}

QString ProgramFolder()
{
    const char* folder = std::getenv("ZUMO_BIN_DIR");
    return folder ? QString::fromLocal8Bit(folder) : QStringLiteral("build/bin");
}

QString ProgramPath(const QString& fileName)
{
    return ProgramFolder() + QLatin1Char('/') + fileName;
}

QString MakeTempFolder()
{
    // The static list keeps each QTemporaryDir alive after the call; its destructor removes the
    // folder, so a local object would delete it before the caller could use the path.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    folders.push_back(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zumo-case-XXXXXX")));
    return folders.back()->path();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file, so callers that
    // must tell them apart check for existence themselves.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray Utf16File(QStringView text)
{
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        // Low byte first: U+20AC becomes AC 20. A character beyond the 16-bit range passes through
        // as its two surrogates.
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

QImage Canvas(int width, int height, QRgb fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so the fill makes the picture the same on every run.
    image.fill(fill);
    return image;
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool KeepScreenshot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZUMO_SCREENSHOT_DIR");
    // An unset and an empty variable both count as success, so tests pass when no pictures are
    // wanted.
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The condition is tested before the deadline, so it is checked at least once even with a time
    // of 0, and work finished by the last round of events still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void ProcessEvents(int milliseconds)
{
    ProcessEventsUntil([] { return false; }, milliseconds);
}

bool FinishedWithin(QProcess& process, int milliseconds)
{
    if (process.waitForFinished(milliseconds))
        return true;
    // A process that failed to start also gets here; it is not running, so nothing is killed and
    // the answer is false.
    StopIfRunning(process);
    return false;
}

void StopIfRunning(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished();
}

ChildRun RunTestAsChild(const QString& testName, const std::vector<std::pair<QString, QString>>& variables)
{
    return RunProgram(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName},
                      variables);
}

ChildRun RunProgram(const QString& path, const QStringList& arguments,
                    const std::vector<std::pair<QString, QString>>& variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted after the platform setting, so a caller's variable of the same name wins. The test
    // program's own environment stays unchanged.
    for (const auto& [name, value] : variables)
        env.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(path, arguments);
    ChildRun run;
    // This tells only that the program ended in time; a crash counts as ended too.
    run.finished = FinishedWithin(program);
    run.exitCode = program.exitCode();
    run.output = program.readAllStandardOutput();
    run.errors = program.readAllStandardError();
    return run;
}

bool CopyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Folders are copied by recursion. QFile::copy does not overwrite, so a file already in
        // the target makes the copy fail, and whatever was copied before that stays.
        if (entry.isDir() ? !CopyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

QByteArray WaveFile(int milliseconds)
{
    // For 250 ms this gives 2000 samples, hence 4000 data bytes. The product is 32-bit unsigned,
    // so lengths above 536870 ms would wrap.
    const quint32 samples = 8000u * static_cast<quint32>(milliseconds) / 1000u;
    QByteArray data(static_cast<qsizetype>(samples * 2), '\0');
    // Ten samples high and ten low make a square wave with a period of 20 samples, which is 400 Hz
    // at 8000 samples a second.
    for (quint32 i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(static_cast<qint16>((i % 20) < 10 ? 3000 : -3000), data.data() + i * 2);
    QByteArray file("RIFF");
    auto u32 = [&file](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    auto u16 = [&file](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    // The RIFF size leaves out the first 8 bytes of the file: 36 header bytes follow this field
    // before the data, so 4000 data bytes give 4036.
    u32(36 + static_cast<quint32>(data.size()));
    file.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    file.append("data");
    u32(static_cast<quint32>(data.size()));
    return file + data;
}

} // namespace zumo::test
