// The string-table texts of the project and page commands, in German and English.
#pragma once

#include "platform/core/WinTypes.h"

constexpr UINT IDS_RESTORE_EDIT_MODE = 1358;
constexpr UINT IDS_RESTORE_FAILED = 1359;
constexpr UINT IDS_NO_SUBMENUS = 1361;
constexpr UINT IDS_SUBMENU_NOT_OPENED = 1362; // %s: the page name
constexpr UINT IDS_WINDOW_SIZE_CHANGED = 1363;
constexpr UINT IDS_TAKE_NEW_SIZE = 1364;
constexpr UINT IDS_OPEN_SUBMENUS = 1444;
constexpr UINT IDS_FIRST_30_SUBMENUS = 1445;
// Appended to the title while a compiled project is open without its edit mode.
constexpr UINT IDS_READ_ONLY_PROJECT = 1900;

// Adds the texts to the string table; idempotent.
void RegisterProjectCommandTexts();
