/*
 * Works out where the program keeps its data, temporary files and program file, from the
 * environment with built-in fallbacks. Where a place has a ZUMO_ variable, that wins over the
 * desktop's own variable. AppDataFolder feeds MakerFolder, which feeds the override and registry
 * folders, so redirecting the first moves the others unless they have their own variable.
 * MapWindowsPath and GetWindowsEnvironment answer Windows paths and variable names from these
 * places. Nothing is cached: each call reads the environment again.
 */
#include "platform/core/FixedPlaces.h"

#include "platform/core/Drives.h"
#include "platform/core/OsFiles.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace zumo::places {

namespace {

// A variable that is set but empty counts as unset, so callers need only IsEmpty to choose their
// fallback.
CString Env(const char* name)
{
    const char* v = std::getenv(name);
    return (v && *v) ? CString(QString::fromUtf8(v)) : CString();
}

std::string Bytes(const CString& text)
{
    const QByteArray b = text.toQString().toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Gives folders one form, to which callers can append "/name": "\data\\" becomes "/data". The size
// test keeps a lone "/", which would otherwise become empty, the sign for no folder.
CString StripTrailing(CString folder)
{
    QString s = folder.toQString();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return CString(std::move(s));
}

// An exact OS path: fixed places are never resolved without regard to case (a case variant may belong
// to someone else).
os::Path ExactPath(const CString& text)
{
    return os::Path::Exact(Bytes(text), text);
}

bool IsDirectoryPath(const CString& path)
{
    return !path.IsEmpty() && os::IsDirectory(ExactPath(path));
}

// Falls back to the account database for the effective user. An empty result leaves
// RemovableVolumes without default roots.
CString UserName()
{
    CString user = Env("USER");
    if (!user.IsEmpty())
        return user;
    if (const passwd* pw = ::getpwuid(::geteuid()))
        return CString(QString::fromUtf8(pw->pw_name));
    return CString();
}

} // namespace

// True only for a real folder owned by the effective user with mode exactly 0700. A folder found
// with other rights is refused, not repaired, because someone else may already have used it.
bool EnsurePrivateFolder(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    const os::Path p = ExactPath(StripTrailing(folder));
    const auto isPrivate = [](const os::FileInfo& st) {
        return st.isDirectory && st.owner == ::geteuid() && st.mode == 0700;
    };
    os::FileInfo st;
    if (os::LinkStat(p, st) != 0) {
        // EEXIST means another process made the folder after the first look. It is accepted here
        // because the entry is read again below and must pass the same test.
        const int err = os::MakeFolder(p, 0700);
        if (err != 0 && err != EEXIST)
            return false;
        if (os::LinkStat(p, st) != 0)
            return false;
        // A folder we just made gets exactly 0700 whatever the umask took away.
        if (st.isDirectory && st.owner == ::geteuid() && st.mode != 0700) {
            os::SetMode(p, 0700);
            if (os::LinkStat(p, st) != 0)
                return false;
        }
    }
    return isPrivate(st); // lstat: a link to a folder is no folder
}

CString TempFolder()
{
    CString folder = Env("ZUMO_TEMP_DIR");
    if (folder.IsEmpty()) {
        // The session's runtime folder is used only if it is really there. Otherwise the user
        // number keeps users of the shared /tmp apart: user 1000 gets "/tmp/zu-mo-1000".
        const CString runtime = Env("XDG_RUNTIME_DIR");
        if (!runtime.IsEmpty() && IsDirectoryPath(runtime))
            folder = StripTrailing(runtime) + "/zu-mo";
        else
            folder = CString::Formatted("/tmp/zu-mo-%u", static_cast<unsigned>(::geteuid()));
    }
    folder = StripTrailing(folder);
    // An empty result means the folder was refused. No second place is tried, and GetTempPathW
    // turns it into access denied.
    return EnsurePrivateFolder(folder) ? folder : CString();
}

CString HomeFolder()
{
    CString home = Env("HOME");
    if (home.IsEmpty()) {
        if (const passwd* pw = ::getpwuid(::geteuid()))
            home = CString(QString::fromUtf8(pw->pw_dir));
    }
    return StripTrailing(home);
}

CString AppDataFolder()
{
    CString folder = Env("ZUMO_APPDATA_DIR");
    if (folder.IsEmpty()) {
        // A relative XDG_CONFIG_HOME is ignored, since it would depend on the current folder.
        // ZUMO_APPDATA_DIR is not held to this and is taken as given.
        folder = Env("XDG_CONFIG_HOME");
        if (folder.IsEmpty() || folder.GetAt(0) != u'/')
            folder = HomeFolder() + "/.config";
    }
    return StripTrailing(folder);
}

CString MakerFolder()
{
    return AppDataFolder() + "/ZU-MO";
}

CString OverrideFolder()
{
    // The variable names the whole folder; nothing is appended to it. With only
    // ZUMO_APPDATA_DIR=/x set, the result is "/x/ZU-MO/override".
    const CString folder = Env("ZUMO_OVERRIDE_DIR");
    return folder.IsEmpty() ? MakerFolder() + "/override" : StripTrailing(folder);
}

CString RegistryFolder()
{
    const CString folder = Env("ZUMO_REGISTRY_DIR");
    return folder.IsEmpty() ? MakerFolder() + "/registry" : StripTrailing(folder);
}

CString ProgramPath()
{
    const CString overridden = Env("ZUMO_MODULE_PATH");
    if (!overridden.IsEmpty())
        return CString(QString(overridden.toQString()).replace(QLatin1Char('\\'), QLatin1Char('/')));
    std::string target;
    // The kernel keeps this link to the file being run, so the answer does not depend on the
    // current folder or on argv.
    if (os::ReadLink(os::Path::Exact("/proc/self/exe"), target) != 0 || target.empty())
        return CString();
    return CString(QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size())));
}

CString ProgramFolder()
{
    const CString path = ProgramPath();
    const int slash = path.ReverseFind(u'/');
    if (slash < 0)
        return CString();
    // "/opt/bin/app" gives "/opt/bin". For "/app" the cut would be empty, so the root is returned
    // instead; a path without a slash has no folder to give.
    return slash == 0 ? CString("/") : path.Left(slash);
}

std::vector<CString> RemovableVolumes()
{
    std::vector<CString> roots;
    const CString overridden = Env("ZUMO_MEDIA_ROOTS");
    if (!overridden.IsEmpty()) {
        // A colon-separated list that replaces both default roots; empty parts are skipped.
        for (const QString& r : overridden.toQString().split(QLatin1Char(':'), Qt::SkipEmptyParts))
            roots.push_back(StripTrailing(CString(r)));
    } else {
        const CString user = UserName();
        if (!user.IsEmpty()) {
            // Desktop systems mount media under one or the other of these, so both are searched.
            roots.push_back("/media/" + user);
            roots.push_back("/run/media/" + user);
        }
    }
    std::vector<CString> volumes;
    for (const CString& root : roots) {
        std::vector<std::string> names;
        // A root that is missing or unreadable is normal and adds nothing.
        if (os::ListFolder(ExactPath(root), names) != 0)
            continue;
        std::vector<CString> here;
        for (const std::string& name : names) {
            const CString full =
                root + "/" + CString(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            if (IsDirectoryPath(full))
                here.push_back(full);
        }
        // Sorted within each root, so volumes keep the order of the roots first. Names equal but
        // for case get a fixed order from the second comparison.
        std::sort(here.begin(), here.end(), [](const CString& a, const CString& b) {
            const int c = a.CompareNoCase(b);
            return c != 0 ? c < 0 : a < b;
        });
        volumes.insert(volumes.end(), here.begin(), here.end());
    }
    return volumes;
}

CString MapWindowsPath(const CString& path)
{
    const QString& s = path.toQString();
    // Seven characters are the length of "C:\ZUMO", so this test also keeps the index reads below
    // in range.
    if (s.size() < 7 || (s.at(0) != QLatin1Char('C') && s.at(0) != QLatin1Char('c')) || s.at(1) != QLatin1Char(':') ||
        (s.at(2) != QLatin1Char('\\') && s.at(2) != QLatin1Char('/')))
        return drives::MapDrivePath(path);
    if (s.mid(3, 4).compare(QLatin1String("ZUMO"), Qt::CaseInsensitive) != 0)
        return drives::MapDrivePath(path);
    // The folder name must end here: "C:\ZUMOX" has an X at index 7 and goes to the drive mapping
    // instead.
    if (s.size() > 7 && s.at(7) != QLatin1Char('\\') && s.at(7) != QLatin1Char('/'))
        return drives::MapDrivePath(path);
    // "C:\ZUMO\data\x.ini" gives the override folder followed by "\data\x.ini"; "c:/zumo" gives
    // the folder alone.
    return OverrideFolder() + CString(s.mid(7));
}

bool GetWindowsEnvironment(const CString& name, CString& value)
{
    value.Empty();
    // Windows names ignore case, so "Temp" and "TEMP" match alike here.
    const QString n = name.toQString().toUpper();
    if (n == QLatin1String("TEMP") || n == QLatin1String("TMP")) {
        value = TempFolder();
        return !value.IsEmpty();
    }
    if (n == QLatin1String("APPDATA")) {
        value = AppDataFolder();
        return !value.IsEmpty();
    }
    if (n == QLatin1String("USERPROFILE") || n == QLatin1String("HOMEPATH")) {
        value = HomeFolder();
        return !value.IsEmpty();
    }
    if (n == QLatin1String("HOMEDRIVE"))
        return true; // empty: %HOMEDRIVE%%HOMEPATH% is the home folder
    if (n == QLatin1String("LOCALAPPDATA")) {
        value = Env("XDG_DATA_HOME");
        if (value.IsEmpty() || value.GetAt(0) != u'/')
            value = HomeFolder() + "/.local/share";
        value = StripTrailing(value);
        return true;
    }
    // Other names are looked up as written, because getenv distinguishes case. Unlike Env, this
    // path reports a set but empty variable as found.
    const QByteArray key = name.toQString().toUtf8();
    const char* v = std::getenv(key.constData());
    if (!v)
        return false;
    value = CString(QString::fromUtf8(v));
    return true;
}

} // namespace zumo::places
