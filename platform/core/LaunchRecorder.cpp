/*
 * Keeps a record of each launch passed to Record, in the innermost live ScopedLaunchRecorder and,
 * when the environment names one, in a log file that ReadLaunchLog turns back into records.
 * Recorders form a chain through m_outer, with g_mutex guarding its head. The writer and the
 * reader share one field order and one escaping, so both must change together.
 */
#include "LaunchRecorder.h"

#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace zumo::launch {

namespace {

std::mutex g_mutex;
// The innermost live recorder, not owned; null outside all scopes.
ScopedLaunchRecorder* g_recorder = nullptr;

// Indexed by the value of LaunchAction, so the order must match the enum; a new action also needs
// the loop bound in ReadLaunchLog raised.
const char* const kActionNames[] = {"program", "desktop", "filemanager", "refused", "failed"};

// Log fields are separated by tabs, records by newlines: both are escaped inside a field.
QString Escape(const QString& text)
{
    QString out;
    for (QChar c : text) {
        // The backslash itself must be doubled, or the "\t" in "C:\temp" would come back as a tab.
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString Unescape(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // A lone backslash at the end of the text has nothing to escape and is kept.
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            out += text.at(i);
            continue;
        }
        // Taking both characters at once lets a doubled backslash followed by "t" come back as a
        // backslash and a "t", not as a tab.
        const QChar next = text.at(++i);
        out += next == QLatin1Char('t')   ? QChar('\t')
               : next == QLatin1Char('n') ? QChar('\n')
               : next == QLatin1Char('r') ? QChar('\r')
                                          : next;
    }
    return out;
}

void AppendToLog(const char* path, const LaunchRecord& record)
{
    QStringList fields{record.verb.toQString(),
                       record.file.toQString(),
                       record.parameters.toQString(),
                       record.directory.toQString(),
                       QString::fromLatin1(kActionNames[static_cast<int>(record.action)]),
                       QString::number(record.result),
                       record.program.toQString()};
    for (const CString& argument : record.arguments)
        fields << argument.toQString();
    for (QString& field : fields)
        field = Escape(field);
    QFile log(QString::fromLocal8Bit(path));
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
}

} // namespace

ScopedLaunchRecorder::ScopedLaunchRecorder(bool carryOut) : m_carryOut(carryOut)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Scopes must end in the reverse order of their start, since the destructor puts this pointer
    // back as the current recorder. While an inner scope lives, the outer one receives nothing.
    m_outer = g_recorder;
    g_recorder = this;
}

ScopedLaunchRecorder::~ScopedLaunchRecorder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_recorder = m_outer;
}

void Record(const LaunchRecord& record)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_recorder)
            g_recorder->m_records.push_back(record);
    }
    const char* log = std::getenv("ZUMO_LAUNCH_LOG");
    if (log && *log)
        AppendToLog(log, record);
}

bool ShouldCarryOut()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // A live recorder decides alone; ZUMO_LAUNCH_DRY is then not looked at.
        if (g_recorder)
            return g_recorder->m_carryOut;
    }
    const char* dry = std::getenv("ZUMO_LAUNCH_DRY");
    // Only the exact value "1" holds starts back; unset, empty or "0" lets them run.
    return !(dry && std::strcmp(dry, "1") == 0);
}

std::vector<LaunchRecord> ReadLaunchLog(const CString& path)
{
    std::vector<LaunchRecord> records;
    QFile log(path.toQString());
    if (!log.open(QIODevice::ReadOnly))
        return records;
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Split before unescaping, so that a tab inside a field does not divide it. Empty fields
        // are kept and the positions hold.
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 7)
            continue;
        for (QString& field : fields)
            field = Unescape(field);
        LaunchRecord record;
        record.verb = fields[0];
        record.file = fields[1];
        record.parameters = fields[2];
        record.directory = fields[3];
        // An unknown action name leaves the default, Failed.
        for (int a = 0; a < 5; ++a)
            if (fields[4] == QLatin1String(kActionNames[a]))
                record.action = static_cast<LaunchAction>(a);
        record.result = fields[5].toLongLong();
        record.program = fields[6];
        // A record without arguments has exactly seven fields, so this loop adds none.
        for (int i = 7; i < fields.size(); ++i)
            record.arguments.emplace_back(fields[i]);
        records.push_back(record);
    }
    return records;
}

} // namespace zumo::launch
