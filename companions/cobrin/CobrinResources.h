// Cobrin's resources: the document template string, the language string, the OLE failure message,
// menu 128 with its keys (German and English), and the about box.
#pragma once

#include "platform/core/WinTypes.h"

namespace cobrin {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDS_LANGUAGE = 129;
constexpr UINT ID_FILE_PRINT = 57607;

// Registers everything once.
void RegisterCobrinResources();

} // namespace cobrin
