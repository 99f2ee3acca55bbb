#include "platform/core/FixedPlaces.h"

#include "platform/core/Drives.h"
#include "platform/core/FaultInjector.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zumo::places {

namespace {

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

CString StripTrailing(CString folder)
{
    QString s = folder.toQString();
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (s.size() > 1 && s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return CString(std::move(s));
}

bool IsDirectoryPath(const CString& path)
{
    struct stat st;
    return !path.IsEmpty() && ::stat(Bytes(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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

bool EnsurePrivateFolder(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    const std::string p = Bytes(StripTrailing(folder));
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0) {
        if (FaultInjector::Check(FaultOp::Mkdir, folder, p))
            return false;
        if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (::lstat(p.c_str(), &st) != 0)
            return false;
        // A folder we just made gets exactly 0700 whatever the umask took away.
        if (S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) != 0700) {
            ::chmod(p.c_str(), 0700);
            if (::lstat(p.c_str(), &st) != 0)
                return false;
        }
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

CString TempFolder()
{
    CString folder = Env("ZUMO_TEMP_DIR");
    if (folder.IsEmpty()) {
        const CString runtime = Env("XDG_RUNTIME_DIR");
        if (!runtime.IsEmpty() && IsDirectoryPath(runtime))
            folder = StripTrailing(runtime) + "/zu-mo";
        else
            folder = CString::Formatted("/tmp/zu-mo-%u", static_cast<unsigned>(::geteuid()));
    }
    folder = StripTrailing(folder);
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
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0)
        return CString();
    return CString(QString::fromUtf8(buf, static_cast<qsizetype>(n)));
}

CString ProgramFolder()
{
    const CString path = ProgramPath();
    const int slash = path.ReverseFind(u'/');
    if (slash < 0)
        return CString();
    return slash == 0 ? CString("/") : path.Left(slash);
}

std::vector<CString> RemovableVolumes()
{
    std::vector<CString> roots;
    const CString overridden = Env("ZUMO_MEDIA_ROOTS");
    if (!overridden.IsEmpty()) {
        for (const QString& r : overridden.toQString().split(QLatin1Char(':'), Qt::SkipEmptyParts))
            roots.push_back(StripTrailing(CString(r)));
    } else {
        const CString user = UserName();
        if (!user.IsEmpty()) {
            roots.push_back("/media/" + user);
            roots.push_back("/run/media/" + user);
        }
    }
    std::vector<CString> volumes;
    for (const CString& root : roots) {
        DIR* d = ::opendir(Bytes(root).c_str());
        if (!d)
            continue;
        std::vector<CString> here;
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..")
                continue;
            const CString full =
                root + "/" + CString(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
            if (IsDirectoryPath(full))
                here.push_back(full);
        }
        ::closedir(d);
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
    if (s.size() < 7 || (s.at(0) != QLatin1Char('C') && s.at(0) != QLatin1Char('c')) || s.at(1) != QLatin1Char(':') ||
        (s.at(2) != QLatin1Char('\\') && s.at(2) != QLatin1Char('/')))
        return drives::MapDrivePath(path);
    if (s.mid(3, 4).compare(QLatin1String("ZUMO"), Qt::CaseInsensitive) != 0)
        return drives::MapDrivePath(path);
    if (s.size() > 7 && s.at(7) != QLatin1Char('\\') && s.at(7) != QLatin1Char('/'))
        return drives::MapDrivePath(path);
    return OverrideFolder() + CString(s.mid(7));
}

bool GetWindowsEnvironment(const CString& name, CString& value)
{
    value.Empty();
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
    const QByteArray key = name.toQString().toUtf8();
    const char* v = std::getenv(key.constData());
    if (!v)
        return false;
    value = CString(QString::fromUtf8(v));
    return true;
}

} // namespace zumo::places
