// The registry store (docs/ARCHITECTURE.md, "Registry"): registry keys and the application profile kept in
// INI files under $XDG_CONFIG_HOME/ZU-MO/registry/ (FixedPlaces::RegistryFolder), through the
// private-profile engine (so names compare without regard to case and the files are UTF-16).
//
// Key mapping (under HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE alike):
//   Software\ZU-MO\<name>\<rest>  -> file "<name>.ini", section "<rest>" (the application profile
//                                    of program <name> is this file; <rest> may hold "\")
//   any other key path            -> file "HKEY_CURRENT_USER.ini" (or "HKEY_LOCAL_MACHINE.ini"),
//                                    section = the whole key path
// Values are kept as text; a DWORD is written in decimal. Other programs' values (media players,
// slideshow programs) are read from the same store and are simply absent on a fresh machine;
// tests put them there with RegCreateKeyExW/RegSetValueExW.
//
// Offers:
// - zumo::registry::AppProfile: SetRegistryKey("ZU-MO") + the profile name (the application
//   name), GetProfileStringW/GetProfileIntW/WriteProfileStringW/WriteProfileIntW as CWinApp has
//   them (a null entry deletes the section, a null value the entry); TheAppProfile() is the one a
//   later CWinApp forwards to; the free functions of the same names use it.
// - The Win32 registry subset: RegOpenKeyExW, RegCreateKeyExW, RegQueryValueExW (text and DWORD),
//   RegSetValueExW (text and DWORD), RegDeleteValueW, RegCloseKey, RegDeleteKeyW, RegEnumKeyExW.
//   A sub-key of a key is a section whose name continues the key's section with "\" (letter case
//   ignored); a key that holds only sub-keys is listed by its parent all the same.
#pragma once

#include "CString.h"
#include "FileSystem.h" // ERROR_SUCCESS and the other error codes
#include "WinTypes.h"

#include <cstddef>

struct HKEY__;
using HKEY = HKEY__*;
using REGSAM = DWORD;
using LSTATUS = LONG;

inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000000u));
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002u));

constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

namespace zumo::registry {

class AppProfile {
public:
    // The company key ("ZU-MO"); the class library keeps it in m_pszRegistryKey.
    void SetRegistryKey(const CString& company) { m_company = company; }
    // The profile name (the application name, "ZUMO-Vandora-V1").
    void SetProfileName(const CString& name) { m_name = name; }
    const CString& GetRegistryKey() const { return m_company; }
    const CString& GetProfileName() const { return m_name; }
    // The store file of the profile ($XDG_CONFIG_HOME/ZU-MO/registry/<name>.ini); empty without a name.
    CString GetFilePath() const;

    CString GetProfileStringW(const CString& section, const CString& entry,
                              const CString& defaultValue = CString()) const;
    UINT GetProfileIntW(const CString& section, const CString& entry, int defaultValue) const;
    BOOL WriteProfileStringW(const CString& section, const CString& entry, const CString& value);
    BOOL WriteProfileStringW(const CString& section, const CString& entry, std::nullptr_t);
    BOOL WriteProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t);
    BOOL WriteProfileIntW(const CString& section, const CString& entry, int value);

private:
    CString m_company;
    CString m_name;
};

// The application's profile, for CWinApp to forward to.
AppProfile& TheAppProfile();

// The store file and section of a key path (see the mapping above).
CString StoreFileForKey(HKEY root, const CString& subKey, CString& section);

} // namespace zumo::registry

// Free forms on TheAppProfile().
void SetRegistryKey(const CString& company);
CString GetProfileStringW(const CString& section, const CString& entry, const CString& defaultValue = CString());
UINT GetProfileIntW(const CString& section, const CString& entry, int defaultValue);
BOOL WriteProfileStringW(const CString& section, const CString& entry, const CString& value);
BOOL WriteProfileStringW(const CString& section, const CString& entry, std::nullptr_t);
BOOL WriteProfileStringW(const CString& section, std::nullptr_t, std::nullptr_t);
BOOL WriteProfileIntW(const CString& section, const CString& entry, int value);

// Win32 registry subset. Results are ERROR_SUCCESS (0) or ERROR_FILE_NOT_FOUND (2) /
// ERROR_INVALID_HANDLE (6) / ERROR_ACCESS_DENIED (5) when the store cannot be written.
// RegOpenKeyExW succeeds only for a key that holds values in the store (or a root key).
LSTATUS RegOpenKeyExW(HKEY root, const CString& subKey, DWORD options, REGSAM access, HKEY* result);
LSTATUS RegCreateKeyExW(HKEY root, const CString& subKey, HKEY* result);
// Text of the value; `type` (optional) gets REG_SZ.
LSTATUS RegQueryValueExW(HKEY key, const CString& valueName, DWORD* type, CString& data);
// The value read as a number (ERROR_FILE_NOT_FOUND when missing or not a number).
LSTATUS RegQueryValueExW(HKEY key, const CString& valueName, DWORD* type, DWORD& data);
LSTATUS RegSetValueExW(HKEY key, const CString& valueName, const CString& data);
LSTATUS RegSetValueExW(HKEY key, const CString& valueName, DWORD data);
LSTATUS RegDeleteValueW(HKEY key, const CString& valueName);
LSTATUS RegCloseKey(HKEY key);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED when it has some, ERROR_FILE_NOT_FOUND
// when it holds nothing).
LSTATUS RegDeleteKeyW(HKEY root, const CString& subKey);
// The name of the key's sub-key number `index` (one level below it, in the store's order);
// ERROR_NO_MORE_ITEMS past the last.
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, CString& name);
