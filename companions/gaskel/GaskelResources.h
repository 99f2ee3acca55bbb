// Gaskel's resources: menu 128 with its accelerators, the document template string 128, the language
// word 129 ("GERMAN" or "ENGLISH"), the about box and the built-in about text.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

namespace gaskel {

constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDS_LANGUAGE = 129;
// Opens the pending dropped file.
constexpr UINT ID_OPEN_DROPPED_FILE = 310;

// The standard commands of Gaskel's menu that the layer does not name.
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_EDIT_FIND = 57636;
constexpr UINT ID_EDIT_REPEAT = 57640;
constexpr UINT ID_EDIT_SELECT_ALL = 57642;

// Registers every resource in both languages; the menu of the resource language (its View menu, the
// status bar item, exists in English only).
void RegisterGaskelResources();

// The about text shown without a document: RTF, one byte per character.
CString AboutText();

// The context menu's items in order (0: a separator) and their texts for the language text: German
// when it begins with "G".
struct ContextMenuItem {
    UINT id;
    CString text;
};
std::vector<ContextMenuItem> ContextMenuItems(const CString& language);

} // namespace gaskel
