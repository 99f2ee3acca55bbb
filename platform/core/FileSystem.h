// Files and folders: the Windows-named file functions the system calls, and the primitives that
// foundation's helpers build on.
//
// Every function takes program path texts ("\" or "/") and works through the operating-system
// seam (OsFiles.h): fixed places mapped, existing components resolved without regard to case
// (PathRules.h), the fault injector consulted (FaultInjector.h). Failures set the thread's last
// error (GetLastError, Windows codes).
//
// Windows names (each also without its W suffix):
//   GetFileAttributesW, SetFileAttributesW, CreateDirectoryW, RemoveDirectoryW, DeleteFileW,
//   CopyFileW (keeps the execute bit and the modification time), MoveFileW (never replaces),
//   MoveFileExW (MOVEFILE_REPLACE_EXISTING, MOVEFILE_COPY_ALLOWED), CreateHardLinkW, GetDiskFreeSpaceExW,
//   GetTempPathW, GetModuleFileNameW, GetCurrentDirectoryW, SetCurrentDirectoryW,
//   GetEnvironmentVariableW (fixed places mapped), _waccess, GetLastError/SetLastError.
// Primitives in zumo::fs: Stat, Exists, IsFile, IsDirectory, HasExactEntry, ReadFileBytes,
//   WriteFileBytes, ListFolder, OsPath.
#pragma once

#include "CString.h"
#include "OsFiles.h"
#include "WinTypes.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

// File attributes (GetFileAttributesW).
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// MoveFileExW flags.
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;

// Windows error codes set by the layer (GetLastError).
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DRIVE = 15;
constexpr DWORD ERROR_CURRENT_DIRECTORY = 16;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_READ_FAULT = 30;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_INVALID_NAME = 123;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_DIRECTORY = 267;

DWORD GetLastError();
void SetLastError(DWORD error);
// The Windows code for an errno value.
DWORD ErrnoToWindowsError(int osError);

DWORD GetFileAttributesW(const CString& path);
// Only FILE_ATTRIBUTE_READONLY has an effect (it clears or restores the write bits).
BOOL SetFileAttributesW(const CString& path, DWORD attributes);
// Fails with ERROR_ALREADY_EXISTS when the folder (in any letter case) exists; the parent must exist.
BOOL CreateDirectoryW(const CString& path, void* securityAttributes = nullptr);
// The folder must be empty.
BOOL RemoveDirectoryW(const CString& path);
// Files only.
BOOL DeleteFileW(const CString& path);
// Copies bytes, permission bits (the execute bit) and the modification time; with failIfExists
// an existing target (in any letter case) fails with ERROR_FILE_EXISTS, otherwise it is replaced.
BOOL CopyFileW(const CString& existingFile, const CString& newFile, BOOL failIfExists);
// Never replaces an existing target (ERROR_ALREADY_EXISTS); moves files across volumes; a change of
// letter case only (a.txt -> A.TXT) renames the file.
BOOL MoveFileW(const CString& existingFile, const CString& newFile);
BOOL MoveFileExW(const CString& existingFile, const CString& newFile, DWORD flags);
// A second name for an existing file; fails when the new name exists (ERROR_ALREADY_EXISTS), and
// with ERROR_NOT_SUPPORTED where the file system keeps no second names (FAT media, another
// volume): callers that can do with a copy fall back to one only then. The security attributes are
// not used (null).
BOOL CreateHardLinkW(const CString& newFile, const CString& existingFile, void* securityAttributes = nullptr);
// Free space of the volume holding the path (an existing file or folder; a missing path fails
// with ERROR_PATH_NOT_FOUND/ERROR_FILE_NOT_FOUND, as Windows). Any output pointer may be null.
BOOL GetDiskFreeSpaceExW(const CString& directory, ULONGLONG* freeBytesAvailableToCaller, ULONGLONG* totalBytes,
                         ULONGLONG* totalFreeBytes);
// The private temporary folder with a trailing "/"; returns its length, 0 when it is refused.
DWORD GetTempPathW(CString& out);
// The running program's file path (module null or any value: the program itself); its length.
DWORD GetModuleFileNameW(HMODULE module, CString& out);
DWORD GetCurrentDirectoryW(CString& out);
BOOL SetCurrentDirectoryW(const CString& path);
// The value with the fixed places mapped (FixedPlaces.h); its length, 0 when not set (last error
// ERROR_ENVVAR_NOT_FOUND) and also for a set but empty value (last error ERROR_SUCCESS; HOMEDRIVE).
DWORD GetEnvironmentVariableW(const CString& name, CString& value);
// mode 0 exists, 2 writable, 4 readable, 6 both: 0 on success, -1 on failure (as _waccess).
// Writable consults the fault injector's OpenWrite and Write rules.
int _waccess(const CString& path, int mode);

inline DWORD GetFileAttributes(const CString& path)
{
    return GetFileAttributesW(path);
}
inline BOOL SetFileAttributes(const CString& path, DWORD a)
{
    return SetFileAttributesW(path, a);
}
inline BOOL CreateDirectory(const CString& path, void* sa = nullptr)
{
    return CreateDirectoryW(path, sa);
}
inline BOOL RemoveDirectory(const CString& path)
{
    return RemoveDirectoryW(path);
}
inline BOOL DeleteFile(const CString& path)
{
    return DeleteFileW(path);
}
inline BOOL CopyFile(const CString& a, const CString& b, BOOL failIfExists)
{
    return CopyFileW(a, b, failIfExists);
}
inline BOOL MoveFile(const CString& a, const CString& b)
{
    return MoveFileW(a, b);
}
inline BOOL MoveFileEx(const CString& a, const CString& b, DWORD f)
{
    return MoveFileExW(a, b, f);
}
inline BOOL GetDiskFreeSpaceEx(const CString& d, ULONGLONG* a, ULONGLONG* t, ULONGLONG* f)
{
    return GetDiskFreeSpaceExW(d, a, t, f);
}
inline DWORD GetTempPath(CString& out)
{
    return GetTempPathW(out);
}
inline DWORD GetModuleFileName(HMODULE m, CString& out)
{
    return GetModuleFileNameW(m, out);
}
inline DWORD GetCurrentDirectory(CString& out)
{
    return GetCurrentDirectoryW(out);
}
inline BOOL SetCurrentDirectory(const CString& path)
{
    return SetCurrentDirectoryW(path);
}
inline DWORD GetEnvironmentVariable(const CString& name, CString& value)
{
    return GetEnvironmentVariableW(name, value);
}

constexpr DWORD ERROR_ENVVAR_NOT_FOUND = 203;

namespace zumo::fs {

// The status of an entry (see OsFiles.h).
using FileInfo = os::FileInfo;

// The resolved OS path of a program path (see zumo::path::ResolveOsPath).
std::string OsPath(const CString& path, bool* exists = nullptr);

bool Stat(const CString& path, FileInfo& info);
bool Exists(const CString& path);
bool IsFile(const CString& path);
bool IsDirectory(const CString& path);
// Attributes as GetFileAttributesW gives them for this information.
DWORD AttributesOf(const FileInfo& info, const CString& name);

// Whole-file helpers (fault injector consulted: Open/OpenRead, OpenWrite, Write).
bool ReadFileBytes(const CString& path, QByteArray& bytes);
// Creates or truncates the file and writes the bytes.
bool WriteFileBytes(const CString& path, const QByteArray& bytes);

struct DirEntry {
    CString name;  // as on disk
    FileInfo info; // the entry's status (links followed)
};
// Whether the folder (resolved as every path is; "" is the current folder) holds an entry of exactly
// this name, letter case included. For names the program makes itself that no other program makes
// (random temporary names): no case variant needs looking for.
bool HasExactEntry(const CString& folder, const CString& name);
// Gives a file the execute bit wherever it has the read bit (a program installed by copying bytes).
bool SetExecutable(const CString& path);

// Entries of a folder except "." and "..", sorted without regard to case (then by code unit).
// False when the folder cannot be listed.
bool ListFolder(const CString& folder, std::vector<DirEntry>& entries);

} // namespace zumo::fs
