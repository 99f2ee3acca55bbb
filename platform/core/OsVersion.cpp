/*
 * Answers the version query from built-in numbers or an environment variable, and writes to the
 * caller's structure only once every check has passed.
 */
#include "OsVersion.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <cstring>

BOOL GetVersionExW(OSVERSIONINFOW* info)
{
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW))
        return FALSE;
    DWORD numbers[3] = {VER_PLATFORM_WIN32_NT, 10, 0};
    if (const char* seam = std::getenv("ZUMO_OS_VERSION"); seam && *seam) {
        const QByteArray text(seam);
        if (text == "fail")
            return FALSE;
        const QList<QByteArray> parts = text.split('.');
        // Parts left out keep their defaults and parts after the third are ignored: "2.6" gives
        // platform 2, version 6.0.
        for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
            bool ok = false;
            const uint value = parts[i].toUInt(&ok);
            if (!ok)
                return FALSE;
            numbers[i] = value;
        }
    }
    // Clears all fields behind the leading size field, which keeps the caller's value.
    std::memset(reinterpret_cast<char*>(info) + sizeof info->dwOSVersionInfoSize, 0,
                sizeof(OSVERSIONINFOW) - sizeof info->dwOSVersionInfoSize);
    info->dwPlatformId = numbers[0];
    info->dwMajorVersion = numbers[1];
    info->dwMinorVersion = numbers[2];
    return TRUE;
}
