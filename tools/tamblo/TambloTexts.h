// The template browser's texts: its string tables, its form (101) and its selection dialog (310), in
// German and English.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace tamblo {

constexpr UINT IDS_OLE_FAILED = 100;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDS_APP_TITLE = 57344;
// The preview's instruction (313 and 314 joined).
constexpr UINT IDS_INSTRUCTION1 = 313;
constexpr UINT IDS_INSTRUCTION2 = 314;
// How Tamblo is meant to be started (316 to 319 joined).
constexpr UINT IDS_HOWTO1 = 316;
constexpr UINT IDS_HOWTO4 = 319;
// The template library cannot be installed by the update manager (320 to 322 joined).
constexpr UINT IDS_NOINSTALL1 = 320;
constexpr UINT IDS_NOINSTALL2 = 321;
constexpr UINT IDS_DOWNLOAD = 322;
// The template folder is gone; followed by the folder.
constexpr UINT IDS_FOLDER_GONE = 323;

// The form.
constexpr UINT IDD_FORM = 101;
constexpr int IDC_BACKGROUND = 1000;
constexpr int IDC_TITLEBAR = 1001;
constexpr int IDC_MENUBAR = 1002;
constexpr int IDC_BUTTONS = 1003;
constexpr int IDC_PREVIEW = 1004;
constexpr int IDC_CREATE = 1005;
constexpr int IDC_HEADLINE = 1010;
constexpr int IDC_LABEL = 1011;
// The selection dialog.
constexpr UINT IDD_SELECT = 310;
constexpr int IDC_THUMBNAILS = 1007;
constexpr int IDC_INFO = 1008;

// The default addresses of the download page that string 322 names; the profile values
// Settings\DOWNLOADPAGE_DE and Settings\DOWNLOADPAGE_EN replace them.
constexpr const char* kDefaultDownloadPageGerman = "https://www.zu-mo.de/download";
constexpr const char* kDefaultDownloadPageEnglish = "https://www.zu-mo.de/en/download";

// Adds the string tables and the dialog descriptions in both languages; idempotent.
void RegisterTambloResources();

// The joined texts of the ids first..last of the resource language.
CString JoinedStrings(UINT first, UINT last);

} // namespace tamblo
