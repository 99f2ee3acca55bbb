// The help viewer's resource ids, string tables, menu, toolbars and dialogs (German and English).
// RegisterOstrelResources adds them once; every user calls it before the first use. The main menu is
// registered again on every call, for the resource language of that moment: only the German menu
// lists Print Preview.
#pragma once

#include "platform/core/WinTypes.h"

#include <vector>

namespace ostrel {

// Resources.
constexpr UINT IDR_MAINFRAME = 128;         // menu, document string and the plain toolbar
constexpr UINT IDR_MAINFRAME_256 = 129;     // the high-colour toolbar
constexpr UINT IDR_EDIT_CONTEXT_MENU = 119; // Cut, Copy, Paste: the help view's context menu
constexpr UINT IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_VERSION = 1000;
constexpr int IDC_ABOUT_LINK = 1001;

// Strings.
constexpr UINT IDP_OLE_INIT_FAILED = 100;
constexpr UINT IDS_TOOLBAR_STANDARD = 124;
constexpr UINT IDS_TOOLBAR_CUSTOMIZE = 125;
constexpr UINT IDS_UI_LANGUAGE = 126;
constexpr UINT IDS_CONTENTS_PANE = 170;
constexpr UINT IDS_SEARCH_PANE = 171;
constexpr UINT IDS_FAVOURITES_PANE = 172;
constexpr UINT IDS_EXPLORER = 305;
constexpr UINT IDS_EDIT_MENU = 306;

// Panes.
constexpr UINT ID_CONTENTS_PANE = 133;
constexpr UINT ID_SEARCH_PANE = 317;
constexpr UINT ID_FAVOURITES_PANE = 318;

// Status bar indicators.
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;

// Commands.
constexpr UINT ID_VIEW_CUSTOMIZE = 126;
constexpr UINT ID_SHOW_REQUESTED_PAGE = 312;
constexpr UINT ID_SHOW_CONTENTS_ENTRY = 313;
constexpr UINT ID_EXPORT_FILE_LIST = 314;
constexpr UINT ID_SAVE_CONFIGURATION_DUMP = 316;
constexpr UINT ID_SHOW_FAVOURITE = 321;
constexpr UINT ID_START_SEARCH = 322;
constexpr UINT ID_SEARCH_HIT = 324;
constexpr UINT ID_SEARCH_FINISHED = 325;
constexpr UINT ID_SHOW_SEARCH_RESULT = 326;
constexpr UINT ID_NAVIGATE_BACK = 32774;
constexpr UINT ID_NAVIGATE_FORWARD = 32775;
constexpr UINT ID_NAVIGATE_HOME = 32778;
constexpr UINT ID_FIND_ON_PAGE = 32782;
constexpr UINT ID_NEXT_PAGE = 32791;
constexpr UINT ID_PREVIOUS_PAGE = 32792;
constexpr UINT ID_ADD_BOOKMARK = 32800;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;

// The buttons of both toolbars, ID_SEPARATOR for a gap.
const std::vector<UINT>& ToolBarCommands();

void RegisterOstrelResources();

} // namespace ostrel
