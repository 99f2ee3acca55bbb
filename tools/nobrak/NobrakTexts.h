// The update manager's texts: its two numbered message tables, its string table, its form (101) and
// the install-error dialog (310), in German and English.
#pragma once

#include "foundation/MessageTableEntry.h"
#include "platform/core/WinTypes.h"

namespace nobrak {

enum MessageNumber {
    kMsgRestart = 1,
    kMsgSearching = 2,
    kMsgNoUpdate = 3,
    kMsgUpdateAvailable = 4,
    kMsgCloseProgramsQuestion = 5,
    kMsgDownloading = 6,
    kMsgNoTempFolderStatus = 7,
    kMsgNoTempFolderBox = 8,
    kMsgDownloadFailedStatus = 9,
    kMsgDownloadFailedBox = 10,
    kMsgInstalling = 11,
    kMsgProgramStarts = 12,
    kMsgInstallFailedStatus = 13,
    kMsgInstalled = 14,
    kMsgBadParameters = 15,
    kMsgNoInternet = 16,
    kMsgNoServer = 17,
    // Heads the names of the update description that would leave the download folder.
    kMsgRefusedNames = 18,
};

extern const MessageTableEntry kGermanMessages[];
extern const MessageTableEntry kEnglishMessages[];

// Caption of every box and the application name.
inline constexpr const char* kAppName = "Nobrak-V3";

constexpr UINT IDS_LANGUAGE = 101;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDS_APP_TITLE = 57344;

constexpr UINT IDD_FORM = 101;
constexpr int IDC_STATUS = 1000;
constexpr int IDC_PROGRESS = 1001;
constexpr int IDC_SWINFO = 1002;
constexpr int IDC_CLOSE = 1004;

constexpr UINT IDD_ERROR = 310;
constexpr int IDC_MORE_INFO = 1005;

// Adds the string tables, the form and the error dialog in both languages; idempotent.
void RegisterNobrakResources();

} // namespace nobrak
