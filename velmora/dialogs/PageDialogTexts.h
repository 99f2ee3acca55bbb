// The string-table texts of the page and editor dialogs, in German and English. An id shared with
// another dialog (the project wizard's access and sound pages) carries the same text there.
#pragma once

#include "platform/core/WinTypes.h"

constexpr UINT IDS_ACCESS_NO_LICENSE_FILE = 1300;
constexpr UINT IDS_ACCESS_NO_NOTE_FILE = 1301;
constexpr UINT IDS_ACCESS_NO_PASSWORD = 1302;
constexpr UINT IDS_ACCESS_SHORT_PASSWORD = 1303;
constexpr UINT IDS_NO_SOUND_FILE = 1403;
constexpr UINT IDS_SUBMENU_NO_NAME = 1419;
constexpr UINT IDS_SUBMENU_NO_SELECTION = 1420;

// Adds the texts to the string tables; idempotent.
void RegisterPageDialogTexts();
// Shows the text of the id in a plain message box.
void ShowPageDialogText(UINT id);
