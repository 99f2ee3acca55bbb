// Fixed Windows places, mapped once (docs/ARCHITECTURE.md, "Fixed places").
//
// Offers the folders the system reaches through Windows names, each overridable by an environment
// variable for tests (the override wins when set and not empty):
// - TempFolder: %TEMP%/%TMP%, the private per-user folder $XDG_RUNTIME_DIR/zu-mo (when
//   XDG_RUNTIME_DIR names a folder) else /tmp/zu-mo-<uid>; created with mode 0700 and refused
//   (empty result) unless lstat shows a real directory owned by the user with mode 0700.
//   Override: ZUMO_TEMP_DIR (checked the same way).
// - AppDataFolder: %APPDATA%, $XDG_CONFIG_HOME, default ~/.config. Override: ZUMO_APPDATA_DIR.
// - MakerFolder: AppDataFolder + "/ZU-MO" (CAppData's folders land here).
// - OverrideFolder: MakerFolder + "/override", the place of the fixed C:\ZUMO\... files.
//   Override: ZUMO_OVERRIDE_DIR.
// - RegistryFolder: MakerFolder + "/registry". Override: ZUMO_REGISTRY_DIR.
// - HomeFolder: $HOME (else the password database).
// - ProgramPath / ProgramFolder: the running program's file (GetModuleFileNameW) and its folder.
//   Override: ZUMO_MODULE_PATH (a program file path).
// - RemovableVolumes: the mounted volumes /media/$USER/* and /run/media/$USER/*.
//   Override: ZUMO_MEDIA_ROOTS, a ":"-separated list of folders whose sub-folders are the volumes.
// - MapWindowsPath: C:\ZUMO\rest (any letter case, either separator) -> OverrideFolder + "/rest";
//   other drive-letter paths as Drives.h maps them ("C:\x" -> "/x", "E:\x" -> the volume's "x").
// - GetWindowsEnvironment: the Windows environment names mapped here: TEMP, TMP -> TempFolder;
//   APPDATA -> AppDataFolder; USERPROFILE, HOMEPATH -> HomeFolder; HOMEDRIVE -> "" (so
//   %HOMEDRIVE%%HOMEPATH% is the home folder); LOCALAPPDATA -> $XDG_DATA_HOME (~/.local/share);
//   every other name from the process environment.
// Folders are returned with "/" and without a trailing separator.
#pragma once

#include "CString.h"

#include <vector>

namespace zumo::places {

CString TempFolder();
CString AppDataFolder();
CString MakerFolder();
CString OverrideFolder();
CString RegistryFolder();
CString HomeFolder();
CString ProgramPath();
CString ProgramFolder();
std::vector<CString> RemovableVolumes();

// Creates `folder` with mode 0700 when missing and checks with lstat that it is a real directory
// owned by the effective user with mode exactly 0700. Used for the temporary folder and by the
// message bus for its socket folder.
bool EnsurePrivateFolder(const CString& folder);

// C:\ZUMO\... to the override folder, other drive paths to their drive's folder; any other text
// unchanged.
CString MapWindowsPath(const CString& path);

// The value of a Windows environment variable as the layer maps it; false when not set.
bool GetWindowsEnvironment(const CString& name, CString& value);

} // namespace zumo::places
