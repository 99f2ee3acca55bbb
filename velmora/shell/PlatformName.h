// The platform's name for the support message: on Linux the distribution named by the os-release
// file (ID, VERSION_ID, VERSION_CODENAME, PRETTY_NAME, NAME), made short through a table.
#pragma once

#include "platform/core/CString.h"

#include <vector>

// One row: the os-release ID it stands for and the name, in which "{version}" stands for VERSION_ID.
struct PlatformNameRule {
    const char* id;
    const char* name;
};

constexpr const char* kOsReleasePath = "/etc/os-release";

// The rows the program knows.
const std::vector<PlatformNameRule>& DefaultPlatformNames();

// Reads the os-release file: the name of the first row whose id equals ID, else PRETTY_NAME, else
// NAME and VERSION_ID, else "Linux"; the service-pack output gets VERSION_CODENAME. When the file
// cannot be read both outputs stay as they were and the result is false.
bool GetWindowsVersionName(CString& servicePack, CString& name, const CString& osReleasePath = kOsReleasePath,
                           const std::vector<PlatformNameRule>& table = DefaultPlatformNames());
