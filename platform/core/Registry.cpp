/*
 * Keeps registry keys and application settings as sections of INI files in one store folder.
 * StoreFileForKey maps a root and key path to a file and section, and the profile engine does the
 * reading and writing. A key handle carries only a root and a path, so Locate works out the file
 * again on each call that uses a value. The application profile functions share one AppProfile and
 * reach the same files through ProfileFile.
 */
#include "platform/core/Registry.h"

#include "platform/core/FileSystem.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/PrivateProfile.h"

#include <QStringList>

// The root is a predefined handle and subKey the full path below it, not below the parent handle.
// A handle therefore stays usable after its parent is closed.
struct HKEY__ {
    HKEY root = nullptr;
    CString subKey;
};

namespace {

constexpr LSTATUS kNotFound = 2;      // ERROR_FILE_NOT_FOUND
constexpr LSTATUS kAccessDenied = 5;  // ERROR_ACCESS_DENIED
constexpr LSTATUS kInvalidHandle = 6; // ERROR_INVALID_HANDLE

// Predefined handles are told apart by value alone; test for them before reading root or subKey
// through a handle.
bool IsPredefined(HKEY key)
{
    return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

// Makes one path component of a name, so that it cannot lead out of the store folder: "a/b"
// becomes "a_b", ".." becomes "_.." and an empty name "_".
CString SafeFileName(const CString& name)
{
    QString s = name.toQString();
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    s.replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
        s = QStringLiteral("_") + s;
    return CString(s);
}

// Only separators at the ends are dropped: "/A/B/" becomes "A\B", while a doubled separator inside
// stays.
QString CleanKey(const CString& key)
{
    QString s = key.toQString();
    s.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (s.startsWith(QLatin1Char('\\')))
        s.remove(0, 1);
    while (s.endsWith(QLatin1Char('\\')))
        s.chop(1);
    return s;
}

// Creates the store folder and its parents (each level consults the fault injector).
bool EnsureStoreFolder()
{
    const CString folder = zumo::places::RegistryFolder();
    const QString s = folder.toQString();
    // Starting at 1 skips the leading slash, so "/a/b" is handled as "/a" and then "/a/b".
    qsizetype i = 1;
    while (i <= s.size()) {
        const qsizetype j = s.indexOf(QLatin1Char('/'), i);
        const qsizetype end = j < 0 ? s.size() : j;
        const CString part(s.left(end));
        // The second look accepts a folder that someone else created between the first look and
        // the failed creation.
        if (!zumo::fs::IsDirectory(part) && !CreateDirectoryW(part) && !zumo::fs::IsDirectory(part))
            return false;
        i = end + 1;
    }
    return true;
}

// Store file and section of a key handle's full path.
bool Locate(HKEY key, CString& file, CString& section)
{
    if (!key)
        return false;
    if (IsPredefined(key)) {
        file = zumo::registry::StoreFileForKey(key, CString(), section);
        return true;
    }
    file = zumo::registry::StoreFileForKey(key->root, key->subKey, section);
    return true;
}

// Full path of a sub key below a key handle, in backslashes, with no separator at either end.
CString FullKey(HKEY root, const CString& subKey)
{
    const CString prefix = IsPredefined(root) ? CString() : root->subKey;
    const QString sub = CleanKey(subKey);
    // An empty sub key names the parent itself; otherwise parent "A" and sub key "B\C" give
    // "A\B\C".
    return prefix.IsEmpty() ? CString(sub) : (sub.isEmpty() ? prefix : prefix + "\\" + CString(sub));
}

CString ValueKey(const CString& name)
{
    return name.IsEmpty() ? CString("@") : name; // the key's default value
}

} // namespace

namespace zumo::registry {

CString StoreFileForKey(HKEY root, const CString& subKey, CString& section)
{
    const QString key = CleanKey(subKey);
    const QStringList parts = key.split(QLatin1Char('\\'));
    // Below the two names tested here, the third part picks the file and the rest is the section:
    // "App\View\Font" after them gives App.ini with section "View\Font", and "App" alone an empty
    // section name. The root plays no part in this branch, so the same path under two roots shares
    // one file.
    if (parts.size() >= 3 && parts[0].compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0 &&
        parts[1].compare(QLatin1String("ZU-MO"), Qt::CaseInsensitive) == 0) {
        section = CString(parts.mid(3).join(QLatin1Char('\\')));
        return places::RegistryFolder() + "/" + SafeFileName(CString(parts[2])) + ".ini";
    }
    // Any other path is the section name as a whole, in a file named after its root.
    section = CString(key);
    const char* rootName = root == HKEY_LOCAL_MACHINE  ? "HKEY_LOCAL_MACHINE"
                           : root == HKEY_CLASSES_ROOT ? "HKEY_CLASSES_ROOT"
                                                       : "HKEY_CURRENT_USER";
    return places::RegistryFolder() + "/" + rootName + ".ini";
}

namespace {

// File and section of an application profile section.
CString ProfileFile(const AppProfile& p, const CString& section, CString& outSection)
{
    // Without a profile name there is no store: the empty path makes callers return the default on
    // reads and FALSE on writes.
    if (p.GetProfileName().IsEmpty()) {
        outSection = section;
        return CString();
    }
    // This gives the same file that StoreFileForKey would find for the default company, with the
    // section name passed through unchanged.
    if (p.GetRegistryKey().IsEmpty() || p.GetRegistryKey().CompareNoCase("ZU-MO") == 0) {
        outSection = section;
        return places::RegistryFolder() + "/" + SafeFileName(p.GetProfileName()) + ".ini";
    }
    return StoreFileForKey(HKEY_CURRENT_USER,
                           "Software\\" + p.GetRegistryKey() + "\\" + p.GetProfileName() + "\\" + section, outSection);
}

} // namespace

CString AppProfile::GetFilePath() const
{
    CString section;
    // The section does not affect which file is chosen, so an empty one will do.
    return ProfileFile(*this, CString(), section);
}

CString AppProfile::GetProfileStringW(const CString& section, const CString& entry, const CString& defaultValue) const
{
    CString s;
    const CString file = ProfileFile(*this, section, s);
    if (file.IsEmpty())
        return defaultValue;
    CString value;
    // A value that is present but empty is returned as empty; the default stands in only for a
    // missing one.
    return zumo::profile::GetValue(s, entry, value, file) ? value : defaultValue;
}

UINT AppProfile::GetProfileIntW(const CString& section, const CString& entry, int defaultValue) const
{
    CString s;
    const CString file = ProfileFile(*this, section, s);
    // A negative default wraps, -1 becoming 4294967295, and gives -1 again when the caller
    // converts it to int.
    if (file.IsEmpty())
        return static_cast<UINT>(defaultValue);
    return GetPrivateProfileIntW(s, entry, defaultValue, file);
}

BOOL AppProfile::WriteProfileStringW(const CString& section, const CString& entry, const CString& value)
{
    CString s;
    const CString file = ProfileFile(*this, section, s);
    // The engine fails a write whose folder is missing, so the folder must be there first.
    if (file.IsEmpty() || !EnsureStoreFolder())
        return FALSE;
    return WritePrivateProfileStringW(s, entry, value, file);
}

BOOL AppProfile::WriteProfileStringW(const CString& section, const CString& entry, std::nullptr_t)
{
    CString s;
    const CString file = ProfileFile(*this, section, s);
    // A deletion has nothing to store, so this overload and the next do not create the folder.
    if (file.IsEmpty())
        return FALSE;
    return WritePrivateProfileStringW(s, entry, nullptr, file);
}

BOOL AppProfile::WriteProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t)
{
    CString s;
    const CString file = ProfileFile(*this, section, s);
    if (file.IsEmpty())
        return FALSE;
    return WritePrivateProfileStringW(s, nullptr, nullptr, file);
}

BOOL AppProfile::WriteProfileIntW(const CString& section, const CString& entry, int value)
{
    return WriteProfileStringW(section, entry, CString::Formatted("%d", value));
}

AppProfile& TheAppProfile()
{
    static AppProfile profile;
    return profile;
}

} // namespace zumo::registry

// The file is worked out anew on every call, so a new company redirects later calls but moves no
// values already stored.
void SetRegistryKey(const CString& company)
{
    zumo::registry::TheAppProfile().SetRegistryKey(company);
}

CString GetProfileStringW(const CString& section, const CString& entry, const CString& defaultValue)
{
    return zumo::registry::TheAppProfile().GetProfileStringW(section, entry, defaultValue);
}

UINT GetProfileIntW(const CString& section, const CString& entry, int defaultValue)
{
    return zumo::registry::TheAppProfile().GetProfileIntW(section, entry, defaultValue);
}

BOOL WriteProfileStringW(const CString& section, const CString& entry, const CString& value)
{
    return zumo::registry::TheAppProfile().WriteProfileStringW(section, entry, value);
}

BOOL WriteProfileStringW(const CString& section, const CString& entry, std::nullptr_t)
{
    return zumo::registry::TheAppProfile().WriteProfileStringW(section, entry, nullptr);
}

BOOL WriteProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t)
{
    return zumo::registry::TheAppProfile().WriteProfileStringW(section, nullptr, nullptr);
}

BOOL WriteProfileIntW(const CString& section, const CString& entry, int value)
{
    return zumo::registry::TheAppProfile().WriteProfileIntW(section, entry, value);
}

// The result is cleared first, so a key that is not found leaves a null handle. A handle allocated
// here belongs to the caller, who gives it back through RegCloseKey.
LSTATUS RegOpenKeyExW(HKEY root, const CString& subKey, DWORD, REGSAM, HKEY* result)
{
    if (!result || !root)
        return kInvalidHandle;
    *result = nullptr;
    HKEY base = IsPredefined(root) ? root : root->root;
    const CString full = FullKey(root, subKey);
    // Opening a root with no sub key hands back the root itself, with nothing allocated.
    if (full.IsEmpty() && IsPredefined(root)) {
        *result = root;
        return ERROR_SUCCESS;
    }
    CString section;
    const CString file = zumo::registry::StoreFileForKey(base, full, section);
    // A key counts as existing when the file holds its section.
    if (!zumo::profile::HasSection(section, file))
        return kNotFound;
    *result = new HKEY__{base, full};
    return ERROR_SUCCESS;
}

// Touches no file: the section appears with the first value set, and until then RegOpenKeyExW does
// not find a new key. The caller closes the handle.
LSTATUS RegCreateKeyExW(HKEY root, const CString& subKey, HKEY* result)
{
    if (!result || !root)
        return kInvalidHandle;
    HKEY base = IsPredefined(root) ? root : root->root;
    const CString full = FullKey(root, subKey);
    *result = new HKEY__{base, full};
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const CString& valueName, DWORD* type, CString& data)
{
    CString file, section;
    if (!Locate(key, file, section))
        return kInvalidHandle;
    if (!zumo::profile::GetValue(section, ValueKey(valueName), data, file))
        return kNotFound;
    // The file keeps no types, so this overload reports every value as a string, numbers included.
    if (type)
        *type = REG_SZ;
    return ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, const CString& valueName, DWORD* type, DWORD& data)
{
    CString text;
    // Passing no type pointer keeps the caller's type untouched should the text prove not to be a
    // number.
    const LSTATUS rc = RegQueryValueExW(key, valueName, nullptr, text);
    if (rc != ERROR_SUCCESS)
        return rc;
    bool ok = false;
    const QString t = text.toQString().trimmed();
    // Base 0 follows the C prefixes: "0x10" reads as 16 and "010" as 8. Parsing in 64 bits lets
    // "4294967295" through, and "-1" becomes 0xFFFFFFFF in the cast below.
    qlonglong v = t.toLongLong(&ok, 0);
    if (!ok)
        return kNotFound;
    data = static_cast<DWORD>(v);
    if (type)
        *type = REG_DWORD;
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, const CString& valueName, const CString& data)
{
    CString file, section;
    if (!Locate(key, file, section))
        return kInvalidHandle;
    if (!EnsureStoreFolder())
        return kAccessDenied;
    return WritePrivateProfileStringW(section, ValueKey(valueName), data, file) ? ERROR_SUCCESS : kAccessDenied;
}

LSTATUS RegSetValueExW(HKEY key, const CString& valueName, DWORD data)
{
    // Unsigned formatting keeps values above 2147483647 positive in the file.
    return RegSetValueExW(key, valueName, CString::Formatted("%u", data));
}

LSTATUS RegDeleteValueW(HKEY key, const CString& valueName)
{
    CString file, section;
    if (!Locate(key, file, section))
        return kInvalidHandle;
    CString value;
    // Looking first separates a missing value from a write that failed.
    if (!zumo::profile::GetValue(section, ValueKey(valueName), value, file))
        return kNotFound;
    return WritePrivateProfileStringW(section, ValueKey(valueName), nullptr, file) ? ERROR_SUCCESS : kAccessDenied;
}

namespace {

// The names one level below the section, each once, in the order of the file.
QStringList SubKeyNames(const CString& section, const CString& file)
{
    CStringArray sections;
    GetPrivateProfileSectionNamesW(sections, file);
    // The closing backslash keeps "AB" from passing as a child of "A". An empty section gives an
    // empty prefix, so top-level names are listed.
    const QString prefix = section.IsEmpty() ? QString() : section.toQString() + QLatin1Char('\\');
    QStringList names;
    for (int i = 0; i < sections.GetSize(); ++i) {
        const QString name = sections[i].toQString();
        if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Below "A", the section "A\B\C" yields "B", even when the file has no section "A\B".
        const QString child = name.mid(prefix.size()).section(QLatin1Char('\\'), 0, 0);
        // Spellings that differ only in case are one key, and the first in the file is kept.
        if (!child.isEmpty() && !names.contains(child, Qt::CaseInsensitive))
            names.append(child);
    }
    return names;
}

} // namespace

LSTATUS RegDeleteKeyW(HKEY root, const CString& subKey)
{
    if (!root)
        return kInvalidHandle;
    HKEY base = IsPredefined(root) ? root : root->root;
    const CString full = FullKey(root, subKey);
    // An empty path is a root, which cannot be deleted.
    if (full.IsEmpty())
        return kAccessDenied;
    CString section;
    const CString file = zumo::registry::StoreFileForKey(base, full, section);
    // A key with sub keys is refused, as Windows does. This test precedes the one for existence,
    // so a key known only through deeper sections gives access denied rather than not found.
    if (!SubKeyNames(section, file).isEmpty())
        return kAccessDenied;
    if (!zumo::profile::HasSection(section, file))
        return kNotFound;
    return WritePrivateProfileStringW(section, nullptr, nullptr, file) ? ERROR_SUCCESS : kAccessDenied;
}

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, CString& name)
{
    name.Empty();
    CString file, section;
    if (!Locate(key, file, section))
        return kInvalidHandle;
    // The list is built afresh on every call, so an index holds only while the keys stay
    // unchanged: after child 0 is deleted, the former child 1 answers to index 0.
    const QStringList names = SubKeyNames(section, file);
    if (index >= static_cast<DWORD>(names.size()))
        return static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS);
    name = CString(names[static_cast<qsizetype>(index)]);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key)
{
    if (!key)
        return kInvalidHandle;
    // Predefined handles were never allocated here, so closing them does nothing; any other handle
    // must be closed just once and not used afterwards.
    if (!IsPredefined(key))
        delete key;
    return ERROR_SUCCESS;
}
