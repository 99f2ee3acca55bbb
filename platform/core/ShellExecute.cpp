/*
 * Maps a Windows-style launch request to starting a native ELF program, handing a target to the
 * desktop's opener, or failing with a Windows error code. ShellExecuteW fills one LaunchRecord
 * while it tests the verb, the working folder, the address form, the file's content and the known
 * program names, in that order. Every way out passes through Finish, which starts a process only
 * for the three starting actions and records failures as well. Success means that a process was
 * started, or would have been when ShouldCarryOut says no; nobody waits for it to end.
 */
#include "ShellExecute.h"

#include "CommandLine.h"
#include "FixedPlaces.h"
#include "LaunchRecorder.h"
#include "OsFiles.h"
#include "PathRules.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <cstdlib>

namespace {

using zumo::launch::LaunchAction;
using zumo::launch::LaunchRecord;

// None leaves the decision to what lies on disk. OpensDocument and Explorer send the first
// parameter to the desktop in place of the named program, and NotRun is refused.
enum class Outside { None, OpensDocument, Explorer, NotRun };

// The outside Windows programs callers start by name, and what each becomes here.
Outside OutsideProgram(const CString& file)
{
    QString name = file.toQString();
    if (name.startsWith(QLatin1String("%OS%"), Qt::CaseInsensitive))
        name = name.mid(4);
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name.
    // "%OS%\System32\Notepad.exe" ends as "notepad.exe"; the names compared below must therefore
    // be lower-case.
    name = name.mid(name.lastIndexOf(QRegularExpression(QStringLiteral("[\\\\/]"))) + 1).toLower();
    static const char* const documentOpeners[] = {"notepad.exe",  "wordpad.exe",  "write.exe",  "iexplore.exe",
                                                  "wmplayer.exe", "mplayerc.exe", "mpc-hc.exe", "mpc-hc64.exe",
                                                  "fennick.exe",  "tandrel.exe"};
    for (const char* opener : documentOpeners)
        if (name == QLatin1String(opener))
            return Outside::OpensDocument;
    if (name == QLatin1String("explorer.exe") || name == QLatin1String("explorer"))
        return Outside::Explorer;
    if (name == QLatin1String("%comspec%") || name == QLatin1String("cmd.exe") ||
        name == QLatin1String("command.com") || name == QLatin1String("msiexec.exe"))
        return Outside::NotRun;
    return Outside::None;
}

bool IsAddress(const CString& file)
{
    const QString& s = file.toQString();
    for (const char* scheme : {"http://", "https://", "ftp://", "file://", "mailto:"})
        if (s.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    return false;
}

bool HasWindowsOnlyExtension(const CString& path)
{
    const QString& s = path.toQString();
    for (const char* extension : {".bat", ".cmd", ".msi"})
        if (s.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

// Missing and MissingFolder are kept apart because they become different error codes, SE_ERR_FNF
// and SE_ERR_PNF.
enum class FileKind { Missing, MissingFolder, Folder, Elf, WindowsProgram, Other };

// Judges a file by its first bytes, not by its name. *executable is written only for an existing
// file that is no folder, so callers set it to false beforehand.
FileKind KindOf(const CString& path, bool* executable)
{
    namespace os = zumo::os;
    const os::Path file(path);
    os::FileInfo info;
    if (!file.Existed() || os::Stat(file, info) != 0) {
        // Only a path with a named parent can lack its folder: "/x" (slash at 0) and a bare "x"
        // both count as Missing.
        const std::size_t slash = file.Os().find_last_of('/');
        if (slash != std::string::npos && slash > 0 && !os::IsDirectory(file.Parent()))
            return FileKind::MissingFolder;
        return FileKind::Missing;
    }
    if (info.isDirectory)
        return FileKind::Folder;
    *executable = os::Access(file, false, false, /*execute=*/true) == 0 && (info.mode & 0111) != 0;
    char magic[4] = {};
    std::size_t got = 0;
    os::File handle;
    // A file that cannot be opened or read leaves got at 0 and ends as Other; a shorter file never
    // matches on the zeros left in magic.
    if (handle.Open(file, os::ForReading) != 0 || handle.Read(magic, sizeof magic, got) != 0)
        got = 0;
    if (got == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' && magic[3] == 'F')
        return FileKind::Elf;
    if (got >= 2 && magic[0] == 'M' && magic[1] == 'Z')
        return FileKind::WindowsProgram;
    return FileKind::Other;
}

// A relative path lies in the working folder when one is given.
CString InFolder(const CString& path, const CString& directory)
{
    if (directory.IsEmpty() || zumo::path::IsFullPathText(path))
        return path;
    return directory + "/" + path;
}

CString DesktopOpener()
{
    // A variable that is set but empty counts as unset.
    const char* opener = std::getenv("ZUMO_XDG_OPEN");
    return opener && *opener ? CString::FromUtf8(opener) : CString("xdg-open");
}

// Starts `program` detached; the raw parameter text travels in the environment (native programs).
bool Start(const LaunchRecord& record, const CString& rawParameters, bool native)
{
    QProcess process;
    process.setProgram(QString::fromStdString(zumo::path::ToOsPath(record.program)));
    QStringList arguments;
    for (const CString& argument : record.arguments)
        arguments << argument.toQString();
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Splitting loses the original quoting, so a native program gets the unsplit text as well. For
    // the opener the variable is removed, since this process may have inherited one that belongs
    // to its own start.
    if (native)
        environment.insert(QString::fromLatin1(zumo::cmdline::kRawParametersVariable), rawParameters.toQString());
    else
        environment.remove(QString::fromLatin1(zumo::cmdline::kRawParametersVariable));
    process.setProcessEnvironment(environment);
    if (!record.directory.IsEmpty())
        process.setWorkingDirectory(QString::fromStdString(zumo::path::ResolveOsPath(record.directory)));
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

// The failure code counts only when the action starts nothing; callers that have set a starting
// action pass 0, which is ignored.
INT_PTR Finish(LaunchRecord& record, const CString& rawParameters, INT_PTR failure)
{
    const bool starts = record.action == LaunchAction::Program || record.action == LaunchAction::Desktop ||
                        record.action == LaunchAction::FileManager;
    if (starts) {
        record.result = kShellExecuteSucceeded;
        // A program that does not start is reported as access denied, a desktop opener that does
        // not start as a missing association.
        if (zumo::launch::ShouldCarryOut() && !Start(record, rawParameters, record.action == LaunchAction::Program))
            record.result = record.action == LaunchAction::Program ? SE_ERR_ACCESSDENIED : SE_ERR_NOASSOC;
    } else {
        record.result = failure;
    }
    // Recording comes last so that the record holds the final result.
    zumo::launch::Record(record);
    return record.result;
}

void HandToDesktop(LaunchRecord& record, LaunchAction action, const CString& target)
{
    record.action = action;
    record.program = DesktopOpener();
    record.arguments = {target};
}

// A full path with "/": a relative name handed to the desktop could read as an option.
CString ShownPath(const CString& path)
{
    const CString resolved = zumo::path::ResolvePath(path);
    // The empty test must come first, as resolved[0] needs a character. A relative "-x.txt" in
    // "/tmp" becomes "/tmp/-x.txt".
    if (resolved.IsEmpty() || resolved[0] == u'/')
        return resolved;
    return CString(QDir::current().absoluteFilePath(resolved.toQString()));
}

} // namespace

// The window and the show mode are ignored. The returned handle is only a number in a pointer
// type, to be compared and never dereferenced.
HINSTANCE ShellExecuteW(HWND, const CString& verb, const CString& file, const CString& parameters,
                        const CString& directory, int)
{
    LaunchRecord record;
    record.verb = verb;
    record.file = file;
    record.parameters = parameters;
    record.directory = directory;
    // Captures the record by reference, so its action, program and arguments must be set before
    // this is called.
    auto result = [&](INT_PTR failure) { return reinterpret_cast<HINSTANCE>(Finish(record, parameters, failure)); };
    const bool explore = verb.CompareNoCase("explore") == 0;
    // An empty verb means "open". Any other verb, "print" for instance, fails before the file is
    // looked at.
    if (!explore && !verb.IsEmpty() && verb.CompareNoCase("open") != 0)
        return result(SE_ERR_NOASSOC);
    if (file.IsEmpty())
        return result(SE_ERR_FNF);
    // The folder is checked even when the file is an address or a full path, so a bad one fails
    // every launch.
    if (!directory.IsEmpty()) {
        bool executable = false;
        if (KindOf(directory, &executable) != FileKind::Folder)
            return result(SE_ERR_PNF);
    }
    // Addresses must leave here, before InFolder could put the working folder in front of them.
    if (!explore && IsAddress(file)) {
        HandToDesktop(record, LaunchAction::Desktop, file);
        return result(0);
    }

    const CString path = InFolder(file, directory);
    bool executable = false;
    const FileKind kind = KindOf(path, &executable);
    if (explore) {
        // Exploring an existing plain file gives SE_ERR_PNF, as a missing parent folder does.
        if (kind != FileKind::Folder)
            return result(kind == FileKind::Missing ? SE_ERR_FNF : SE_ERR_PNF);
        HandToDesktop(record, LaunchAction::FileManager, ShownPath(path));
        return result(0);
    }

    // Content wins over name: an ELF file called "notepad.exe" is started as a program. For
    // everything else, a missing file included, the known names are tried before the file kind.
    const Outside outside = kind == FileKind::Elf ? Outside::None : OutsideProgram(file);
    if (outside == Outside::NotRun) {
        record.action = LaunchAction::Refused;
        return result(ERROR_BAD_FORMAT);
    }
    if (outside == Outside::OpensDocument || outside == Outside::Explorer) {
        // Only the first parameter is opened: "a.txt b.txt" hands over a.txt, taken from the
        // working folder if one is given. Whether it exists is not checked here.
        const std::vector<CString> arguments = zumo::cmdline::SplitCommandLine(parameters);
        CString target;
        if (!arguments.empty())
            target = IsAddress(arguments[0]) ? arguments[0] : ShownPath(InFolder(arguments[0], directory));
        else if (outside == Outside::Explorer)
            target = zumo::places::HomeFolder();
        // Explorer without parameters has fallen back to the home folder; a document opener
        // without any has nothing to hand over.
        if (target.IsEmpty())
            return result(SE_ERR_NOASSOC);
        HandToDesktop(record, outside == Outside::Explorer ? LaunchAction::FileManager : LaunchAction::Desktop, target);
        return result(0);
    }

    switch (kind) {
    case FileKind::Missing:
        return result(SE_ERR_FNF);
    case FileKind::MissingFolder:
        return result(SE_ERR_PNF);
    case FileKind::Folder:
        HandToDesktop(record, LaunchAction::FileManager, ShownPath(path));
        return result(0);
    case FileKind::Elf:
        if (!executable)
            return result(SE_ERR_ACCESSDENIED);
        record.action = LaunchAction::Program;
        record.program = ShownPath(path);
        record.arguments = zumo::cmdline::SplitCommandLine(parameters);
        return result(0);
    case FileKind::WindowsProgram:
        record.action = LaunchAction::Refused;
        return result(ERROR_BAD_FORMAT);
    case FileKind::Other:
        break;
    }
    // Tested after the content, so an ELF file named "run.cmd" still starts and a folder named
    // "old.bat" still opens.
    if (HasWindowsOnlyExtension(path)) {
        record.action = LaunchAction::Refused;
        return result(ERROR_BAD_FORMAT);
    }
    HandToDesktop(record, LaunchAction::Desktop, ShownPath(path));
    return result(0);
}
