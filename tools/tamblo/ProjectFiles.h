// The files of a new project that the template browser leaves in the exchange folder for the
// authoring program:
// - "ResourceFiles.ini", UTF-16 LE with byte-order mark, CR LF after every line:
//     ENCODING=UNICODE / [APPLICATION] / NAME=ZUMO-Vandora / APP=Tamblo / [FILES] /
//     FILE-000=<full path> ... (background, title bar, its close button, menu bar, button; those
//     chosen) / FILECNT=<count> / [STARTMENU] / FILE=Templ.ini
// - "Templ.ini", the library's ProjectFiles\Templ.ini with the names of the chosen files put in (see
//   ApplyPageReplacements).
// The authoring program copies the listed files itself; nothing else is copied here.
#pragma once

#include "tools/tamblo/CMenuResource.h"

#include "platform/core/CString.h"

#include <array>

namespace tamblo {

constexpr const char* kResourceFilesName = "ResourceFiles.ini";
constexpr const char* kStartPageName = "Templ.ini";

// The four sets, index 0 the background (kind 1) to index 3 the buttons (kind 4).
using ResourceSets = std::array<CMenuResource, 4>;

// The text of ResourceFiles.ini for the chosen sets ("\n" line ends).
CString BuildResourceFilesText(const ResourceSets& sets);

// The page template's text with the chosen files' names put in:
// - a background image: the first "%BACKGROUND-IMAGEFILE%";
// - a title bar with image and close button: the first "%TITLEBAR-IMAGEFILE%", "IMAGE-TITLEBAR" ->
//   "IMAGE-000", "%BUTTON-CLOSE-IMAGEFILE%", "BUTTON-CLOSE" -> "BUTTON-000";
// - a menu bar: the first "%MENUBAR-IMAGEFILE%", "IMAGE-MENUBAR" -> "IMAGE-001", and the first
//   "[END]" becomes the text of its item file when that has any;
// - a button image: every "%BUTTON-IMAGEFILE%" and every "[BUT-00" -> "[BUTTON-00"; without one the
//   first "%CURRENTDIR%\RESOURCE\%BUTTON-IMAGEFILE%" is removed.
// Names are without folder.
void ApplyPageReplacements(CString& page, const ResourceSets& sets);

// A button image of a three-state strip: its file name begins with "bt_3s" (case-sensitive).
bool IsThreeStateButton(const ResourceSets& sets);

// Writes both files into an existing exchange folder: ResourceFiles.ini first, then the page
// template copied over Templ.ini and rewritten; a three-state button gets TYPE=BITMAP in the sections
// BUTTON-001 to BUTTON-006. A missing or empty exchange folder writes nothing; a failed copy of the
// template leaves ResourceFiles.ini alone. True when both files were written.
bool WriteProjectFiles(const CString& exchangeFolder, const CString& templateFolder, const ResourceSets& sets);

} // namespace tamblo
