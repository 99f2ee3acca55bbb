// Resources of program files: the Windows-named functions over the resource table that the build
// and the resource-update functions append to a program file (ResourceTable.h).
//
// Modules: null (or any value that is not a data module) is the running program itself, whose table
// is read and checked once from its own file, each entry's data at its first LoadResource (the program
// then carries megabytes it never copies); LoadLibraryExW with LOAD_LIBRARY_AS_DATAFILE opens another file's
// table until FreeLibrary. Types and names are numbers (MAKEINTRESOURCE, RT_*) or texts, which match
// without regard to case. Pointers from LockResource stay valid while their module is loaded; the
// running program's are valid for the whole run.
//
// Updates: BeginUpdateResourceW takes the file's table (or none, when asked to delete the existing
// resources), UpdateResourceW adds, replaces or (null data, size 0) deletes entries, and
// EndUpdateResourceW either discards the changes or writes the file's image with the new table beside
// the file and renames it over the file; the file keeps its permissions.
//
// Windows names (each also without its W suffix where Windows has one): GetModuleHandleW,
// LoadLibraryExW, FreeLibrary, FindResourceW, FindResourceExW, LoadResource, LockResource,
// SizeofResource, BeginUpdateResourceW, UpdateResourceW, EndUpdateResourceW.
#pragma once

#include "CString.h"
#include "ResourceTable.h"
#include "WinTypes.h"

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = HANDLE;
using LPVOID = void*;
using LPCVOID = const void*;

using zumo::ResourceId;

inline ResourceId MAKEINTRESOURCE(int id)
{
    return ResourceId(id);
}

constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
constexpr DWORD LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020;
constexpr DWORD LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE = 0x00000040;

// Null name: the running program. Other module names: null (there are no libraries to find).
HMODULE GetModuleHandleW(LPCWSTR moduleName);
// Only as a data file (one of the LOAD_LIBRARY_AS_* flags above); null when the file cannot be
// read or its resource table is truncated or malformed. A file without a table has no resources.
HMODULE LoadLibraryExW(const CString& path, HANDLE file, DWORD flags);
// Releases a data module; the running program stays.
BOOL FreeLibrary(HMODULE module);

// The language-neutral entry, else the first of that type and name in any language.
HRSRC FindResourceW(HMODULE module, const ResourceId& name, const ResourceId& type);
// Language 0 finds as FindResourceW does; any other language only that language.
HRSRC FindResourceExW(HMODULE module, const ResourceId& type, const ResourceId& name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// Null when the file does not exist, cannot be read or written, or holds a malformed table.
HANDLE BeginUpdateResourceW(const CString& file, BOOL deleteExistingResources);
BOOL UpdateResourceW(HANDLE update, const ResourceId& type, const ResourceId& name, WORD language, LPCVOID data,
                     DWORD size);
// Ends the update either way; false when the changes could not be written (the file is then unchanged).
BOOL EndUpdateResourceW(HANDLE update, BOOL discard);

inline HRSRC FindResource(HMODULE module, const ResourceId& name, const ResourceId& type)
{
    return FindResourceW(module, name, type);
}

namespace zumo {

// The resource table at the end of a program file given by its program path (through the
// operating-system seam, OsFiles.h); a file without a table has an empty one. `imageSize` (optional)
// gets the length of the file's image (the whole file when it has no table). False when the file
// cannot be read or its table is truncated or malformed.
bool ReadProgramResources(const CString& path, ResourceTable& table, qint64* imageSize = nullptr,
                          QString* error = nullptr);
// Where a resource's bytes lie in its program file.
struct FilePlace {
    quint64 offset = 0;
    quint32 size = 0;
};
// ReadProgramResources, the data of the resource of this type and name left in the file, for a
// resource too large to hold twice that its reader reads in parts: its entries are in the table
// without data, and `place` tells where the bytes of the one FindAnyLanguage gives lie (size 0 when
// there is none). The checksum still covers the whole table.
bool ReadProgramResourcesLeaving(const CString& path, const ResourceId& type, const ResourceId& name,
                                 ResourceTable& table, FilePlace& place, QString* error = nullptr);
// Writes the file's image followed by `table` (no table when it is empty) beside the file and renames
// it over the file; the file keeps its permissions and an existing table is replaced. On failure the
// file is unchanged and nothing is left beside it.
bool WriteProgramResources(const CString& path, const ResourceTable& table, QString* error = nullptr);

} // namespace zumo
