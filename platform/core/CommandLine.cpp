/*
 * Converts between one command-line text and a list of arguments, and rebuilds the running
 * program's own command line from the process's argument vector. Splitting and quoting mirror each
 * other, so a change to the backslash or quotation mark handling of one needs the same change in
 * the other. ProgramParameters uses both: it splits the text from the environment to compare it
 * with the real arguments, and joins those arguments when the two differ. GetCommandLineW puts the
 * quoted program path in front and keeps the result for the life of the process.
 */
#include "CommandLine.h"

#include "FixedPlaces.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace zumo::cmdline {

namespace {

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

std::vector<CString> SplitCommandLine(const CString& text)
{
    const QString& s = text.toQString();
    std::vector<CString> arguments;
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (true) {
        while (i < n && IsBlank(s.at(i)))
            ++i;
        if (i >= n)
            break;
        QString argument;
        bool quoted = false;
        // Blanks end the argument only outside quotes, so a quotation mark that is never closed
        // takes in the rest of the text.
        while (i < n && (quoted || !IsBlank(s.at(i)))) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('\\')) {
                int backslashes = 0;
                while (i < n && s.at(i) == QLatin1Char('\\')) {
                    ++backslashes;
                    ++i;
                }
                // The whole run is counted first because its meaning depends on what follows:
                // three backslashes and a mark give 3 / 2 = 1 backslash and, 3 being odd, a
                // literal mark.
                if (i < n && s.at(i) == QLatin1Char('"')) {
                    argument += QString(backslashes / 2, QLatin1Char('\\'));
                    if (backslashes % 2 == 1) {
                        argument += QLatin1Char('"');
                        ++i;
                    }
                    // an even run leaves the mark to the quoting rule below
                } else {
                    argument += QString(backslashes, QLatin1Char('\\'));
                }
                continue;
            }
            if (c == QLatin1Char('"')) {
                if (quoted && i + 1 < n && s.at(i + 1) == QLatin1Char('"')) {
                    argument += QLatin1Char('"');
                    i += 2;
                    continue;
                }
                quoted = !quoted;
                ++i;
                continue;
            }
            argument += c;
            ++i;
        }
        // Added even when empty, which is how a bare pair of quotation marks becomes an empty
        // argument.
        arguments.emplace_back(argument);
    }
    return arguments;
}

CString QuoteArgument(const CString& argument)
{
    const QString& s = argument.toQString();
    // An empty argument needs quotes, or it would vanish between the blanks. Backslashes alone do
    // not call for them.
    bool needsQuotes = s.isEmpty();
    for (QChar c : s)
        if (IsBlank(c) || c == QLatin1Char('"'))
            needsQuotes = true;
    if (!needsQuotes)
        return argument;
    QString quoted = QStringLiteral("\"");
    int backslashes = 0;
    for (QChar c : s) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"')) {
            // One backslash before a mark becomes 1 * 2 + 1 = 3, which SplitCommandLine reads back
            // as one backslash and a literal mark.
            quoted += QString(backslashes * 2 + 1, QLatin1Char('\\'));
            quoted += QLatin1Char('"');
        } else {
            quoted += QString(backslashes, QLatin1Char('\\'));
            quoted += c;
        }
        backslashes = 0;
    }
    // Trailing backslashes are doubled because the closing mark follows them; left single, an odd
    // run would turn that mark into a literal one.
    quoted += QString(backslashes * 2, QLatin1Char('\\'));
    quoted += QLatin1Char('"');
    return CString(quoted);
}

CString JoinCommandLine(const std::vector<CString>& arguments)
{
    QString text;
    for (const CString& argument : arguments) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QuoteArgument(argument).toQString();
    }
    return CString(text);
}

std::vector<CString> ProgramArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<CString> arguments;
    std::size_t start = 0;
    bool first = true;
    // Each argument ends with a NUL, so two NULs in a row hold an empty argument, which is kept.
    // If the file cannot be opened, bytes is empty and so is the result.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (!first)
            arguments.push_back(CString::FromUtf8(std::string_view(bytes).substr(start, end - start)));
        first = false;
        start = end + 1;
    }
    return arguments;
}

CString ProgramParameters()
{
    // Worked out once, on the first call; later changes to the environment variable have no
    // effect.
    static const CString parameters = [] {
        const std::vector<CString> arguments = ProgramArguments();
        if (const char* raw = std::getenv(kRawParametersVariable)) {
            const CString text = CString::FromUtf8(raw);
            if (SplitCommandLine(text) == arguments)
                return text;
        }
        return JoinCommandLine(arguments);
    }();
    return parameters;
}

} // namespace zumo::cmdline

LPCWSTR GetCommandLineW()
{
    static const CString line = [] {
        CString text = zumo::cmdline::QuoteArgument(zumo::places::ProgramPath());
        // QuoteArgument leaves a path without blanks bare, so the marks are added here; a path it
        // has already quoted is not quoted twice.
        if (text.IsEmpty() || text.GetAt(0) != u'"')
            text = "\"" + text + "\"";
        const CString parameters = zumo::cmdline::ProgramParameters();
        if (!parameters.IsEmpty())
            text += " " + parameters;
        return text;
    }();
    return line.GetString();
}
