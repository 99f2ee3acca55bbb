// The messages of the archive link dialogs, in German and English.
#pragma once

#include "platform/core/WinTypes.h"

constexpr UINT IDS_SELECT_ARCHIVE_FIRST = 1304;
constexpr UINT IDS_ENTER_BUTTON_TEXT_FIRST = 1305;
constexpr UINT IDS_SELECT_FILE_FIRST = 1345;

// Adds the texts to the string tables; idempotent, called before their first use.
void RegisterArchiveLinkStrings();
