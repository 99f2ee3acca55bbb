// The string-table texts that the menu document and the object manager show, in German and English.
// The application may hand in its own string table; without one the built-in texts are used.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>

constexpr UINT IDS_SUBMENU_MAXIMUM = 1401;
constexpr UINT IDS_SUBMENU_FILE_EXISTS = 1402;
constexpr UINT IDS_BUTTON_LIMIT = 1404;
constexpr UINT IDS_ITEM_LIMIT = 1405;
constexpr UINT IDS_LISTBOX_LIMIT = 1406;
constexpr UINT IDS_TEXTAREA_LIMIT = 1407;
constexpr UINT IDS_POPUPMENU_LIMIT = 1408;

// The language of the built-in texts: German when the text begins with "G", else English.
void SetMenuDocStringLanguage(const CString& language);
// A loader that gives the text of a string id (false: not found, the built-in text is used); an
// empty function removes it.
void SetMenuDocStringLoader(std::function<bool(UINT id, CString& text)> loader);
// The text of a string id; empty for an id that has none.
CString LoadMenuDocString(UINT id);
