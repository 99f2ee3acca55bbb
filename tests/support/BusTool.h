// The bus test program (tests/tools/bustool) as a peer process of a test.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace zumo::test {

inline QString BusToolPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bustool");
}

// A copy of the bus tool under another name, runnable.
inline bool CopyBusTool(const QString& target)
{
    QFile::remove(target);
    return QFile::copy(BusToolPath(), target) &&
           QFile::setPermissions(target, QFile::permissions(BusToolPath()) | QFileDevice::ExeOwner);
}

// Starts the tool (or a copy of it) and waits for its first output line, such as "joined ..." or
// "held"; null when it does not come.
inline std::unique_ptr<QProcess> StartBusTool(const QStringList& arguments, const QString& program = BusToolPath())
{
    auto process = std::make_unique<QProcess>();
    process->start(program, arguments);
    if (!process->waitForStarted(5000))
        return nullptr;
    while (!process->canReadLine())
        if (!process->waitForReadyRead(5000))
            return nullptr;
    process->readLine();
    return process;
}

// Waits for a started tool to end; true also when the event loop already saw it end.
inline bool WaitForEnd(QProcess& process, int milliseconds = 5000)
{
    return process.state() == QProcess::NotRunning || process.waitForFinished(milliseconds);
}

// Runs the tool to its end; its standard output.
inline QByteArray RunBusTool(const QStringList& arguments)
{
    QProcess process;
    process.start(BusToolPath(), arguments);
    process.waitForFinished(10000);
    return process.readAllStandardOutput();
}

} // namespace zumo::test
