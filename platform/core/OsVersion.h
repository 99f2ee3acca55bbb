// The Windows version query. This system runs as an NT system of version 10.0; tests choose another
// answer with ZUMO_OS_VERSION="<platform id>.<major>.<minor>" (read at every call), and "fail" makes
// the query fail.
//
// Windows names: GetVersionExW (also without W), OSVERSIONINFOW.
#pragma once

#include "WinTypes.h"

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    wchar_t szCSDVersion[128];
};
using OSVERSIONINFO = OSVERSIONINFOW;

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// False when info is null, its size field is not sizeof(OSVERSIONINFOW) or the seam says "fail".
BOOL GetVersionExW(OSVERSIONINFOW* info);
inline BOOL GetVersionEx(OSVERSIONINFOW* info)
{
    return GetVersionExW(info);
}
