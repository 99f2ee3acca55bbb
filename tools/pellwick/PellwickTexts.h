// The update launcher's texts: its string tables and its form (101), in German and English.
#pragma once

#include "platform/core/WinTypes.h"

namespace pellwick {

constexpr UINT IDS_OLE_FAILED = 100;
constexpr UINT IDR_MAINFRAME = 128;
// "GERMAN" in the German resources, "ENGLISH" in the English ones.
constexpr UINT IDS_LANGUAGE = 129;
constexpr UINT IDS_APP_TITLE = 57344;

// The form.
constexpr UINT IDD_FORM = 101;
constexpr int IDC_CLOSE = 1000;
constexpr int IDC_MESSAGE = 1001;
constexpr int IDC_HEADLINE = 1002;

// Adds the string tables, the form and the about box in both languages; idempotent.
void RegisterPellwickResources();

} // namespace pellwick
