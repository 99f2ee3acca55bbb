// The archive tool's resources: its string table with the numbered messages, menu 128 with its
// accelerators and the dialogs 100 (about), 310 (password), 311 (file manager) and 312 (capacity),
// each in German and English.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

namespace dorrik {

constexpr UINT IDR_MAINFRAME = 128; // menu, accelerators and document strings
constexpr UINT IDS_LANGUAGE = 101;  // "GERMAN" / "ENGLISH"
constexpr UINT IDS_COLUMN_NAME = 102;
constexpr UINT IDS_COLUMN_SIZE = 103;
constexpr UINT IDS_COLUMN_PATH = 104;
constexpr UINT IDS_APP_TITLE = 57344;

// Messages; the ones with "%d" take the number the caller puts in.
constexpr UINT IDS_NO_ARCHIVE = 1101;
constexpr UINT IDS_MAX_FILES = 1102;
constexpr UINT IDS_ALREADY_ADDED = 1103;
constexpr UINT IDS_SELECT_FIRST = 1104;
constexpr UINT IDS_FILE_TOO_LARGE = 1105;
constexpr UINT IDS_ARCHIVE_FULL = 1106;
constexpr UINT IDS_ADD_FAILED = 1107;
constexpr UINT IDS_SIZE_BYTES = 1109;
constexpr UINT IDS_SIZE_KB = 1110;
constexpr UINT IDS_FILE_COUNT = 1111;
constexpr UINT IDS_PROTECTION_ON = 1112;
constexpr UINT IDS_PROTECTION_OFF = 1113;
constexpr UINT IDS_NO_ARCHIVE_OPEN = 1114;
constexpr UINT IDS_CANNOT_CREATE = 1115;
constexpr UINT IDS_WRONG_PASSWORD = 1116;
constexpr UINT IDS_PASSWORD_TOO_SHORT = 1117;
constexpr UINT IDS_PASSWORDS_DIFFER = 1118;

// Commands beside the framework's own (new, open, save, recent files, exit, about).
constexpr UINT ID_ADD_FILE = 32773;
constexpr UINT ID_REMOVE_FILE = 32774;
constexpr UINT ID_PASSWORD_ENCODE = 32779;
constexpr UINT ID_FILE_MANAGER = 32781;
constexpr UINT ID_CAPACITY = 32783;
constexpr UINT ID_HELP_ARCHIVE = 32785;

constexpr UINT IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_VERSION = 1000;
constexpr int IDC_ABOUT_COPYRIGHT = 1001;

constexpr UINT IDD_PASSWORD = 310;
constexpr int IDC_PASSWORD = 1002;
constexpr int IDC_HIDE_PASSWORD = 1003;
constexpr int IDC_REPEAT_PASSWORD = 1004;

constexpr UINT IDD_FILE_MANAGER = 311;
constexpr int IDC_LAUNCH_FILE_MANAGER = 1005;

constexpr UINT IDD_CAPACITY = 312;
constexpr int IDC_MAX_ARCHIVE_SIZE = 1006;
constexpr int IDC_MAX_FILE_COUNT = 1007;
constexpr int IDC_MAX_FILE_SIZE = 1008;
constexpr int IDC_MAX_NAME_LENGTH = 1009;
constexpr int IDC_CURRENT_SIZE = 1010;
constexpr int IDC_CURRENT_COUNT = 1011;

// Adds every resource above in both languages; idempotent.
void RegisterDorrikResources();

// The message of the id in the resource language, with the number put in where it has "%d".
CString MessageText(UINT id, int number = 0);
// Shows it in the standard box with an OK button, captioned with the program's title (57344).
void ShowMessage(UINT id, int number = 0);

} // namespace dorrik
