// Version information of program files: the Windows-named functions over the RT_VERSION resource 1
// (a block in the layout of VersionBlock.h) of a program file's resource table.
//
// Windows names: GetFileVersionInfoSizeW, GetFileVersionInfoW, VerQueryValueW (each also without W).
// VerQueryValueW compares keys without regard to case ("\StringFileInfo\040904b0\FILEVERSION" finds
// "FileVersion"); "\" gives the VS_FIXEDFILEINFO, "\VarFileInfo\Translation" the language and code
// page pairs; a text value's length is in characters with its terminating zero.
#pragma once

#include "CString.h"
#include "Resource.h"
#include "VersionBlock.h"
#include "WinTypes.h"

// The size of the file's version block; 0 when it has none or it is malformed. *handle is set to 0.
DWORD GetFileVersionInfoSizeW(const CString& file, DWORD* handle);
// Copies the block; false when there is none or the buffer is smaller than the block.
BOOL GetFileVersionInfoW(const CString& file, DWORD handle, DWORD length, LPVOID data);
// The block must come from GetFileVersionInfoW (or be a well-formed block).
BOOL VerQueryValueW(LPCVOID block, const CString& subBlock, LPVOID* buffer, UINT* length);
