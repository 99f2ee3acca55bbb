// The manual and help pages (shown by the help viewer Ostrel from the program folder) and the links
// to the product's web site. None of them waits for the started program or reports its result.
#pragma once

#include "ProductSettings.h"

#include "platform/core/CString.h"

class CAppState;

// The program folder, a backslash and "Ostrel.exe".
CString GetOstrelPath(const CAppState& app);
// "Help_ger.qbvf" for a German user interface, else "Help.qbvf"; no folder.
CString GetHelpFileName(const CAppState& app);
// Ostrel with the help file alone.
void OpenManual(const CAppState& app);
// Ostrel with the help file, "?Public/" and the page ("guide-archive.htm", ...).
void OpenHelpPage(const CAppState& app, const CString& page);

// The German or English web site (by the UI language) with the page appended ("/download.htm";
// empty for the site itself), opened with the verb given.
void OpenWebLink(const CAppState& app, const CString& page, const CString& verb,
                 const ProductSettings& settings = DefaultProductSettings());
void OpenProductWebSite(const CAppState& app, const ProductSettings& settings = DefaultProductSettings());
void OpenDownloadPage(const CAppState& app, const ProductSettings& settings = DefaultProductSettings());
void OpenVideoInstructions(const CAppState& app, const ProductSettings& settings = DefaultProductSettings());
