// The web export's template archive: "qox.zumoar" in the program folder, a "ZUMO-AR" archive that
// holds the five HTML templates under their file names, protected by the template password. The
// build packs resources/velmora/webtemplates into it (buildtools/webtemplates).
//
// The password is the profile value SETTINGS/WEBTEMPLATE_PASSWORD of the application; its default
// is the value the shipped archive is packed with.
#pragma once

#include "platform/core/CString.h"

#include <vector>

constexpr const char* kWebTemplateArchiveName = "qox.zumoar";
constexpr const char* kDefaultWebTemplatePassword = "qox-Web-2.1#Tpl";

// The template password setting (the default when it is not set).
CString WebTemplatePassword();
// Writes an archive of the files (each stored under its file name) with the password; false when a
// file cannot be added or the archive cannot be written.
bool PackWebTemplates(const CString& archivePath, const std::vector<CString>& files, const CString& password);
