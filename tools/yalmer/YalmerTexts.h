// The web message tool's resources: its strings, its empty form (101) and its about box. Its texts
// are the same in every interface language.
#pragma once

#include "platform/core/WinTypes.h"

namespace yalmer {

constexpr UINT IDS_OLE_FAILED = 100;
constexpr UINT IDD_FORM = 101;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDS_APP_TITLE = 57344;

// Adds the strings, the form and the about box for both languages; idempotent.
void RegisterYalmerResources();

} // namespace yalmer
