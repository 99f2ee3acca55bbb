// The class library's standard command ids, and the frame pieces' window ids.
#pragma once

#include "platform/core/WinTypes.h"

constexpr UINT ID_FILE_NEW = 0xE100;
constexpr UINT ID_FILE_OPEN = 0xE101;
constexpr UINT ID_FILE_CLOSE = 0xE102;
constexpr UINT ID_FILE_SAVE = 0xE103;
constexpr UINT ID_FILE_SAVE_AS = 0xE104;
constexpr UINT ID_FILE_PRINT_SETUP = 0xE106;
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110; // 57616; the recent files are ID_FILE_MRU_FILE1 + n
constexpr UINT ID_FILE_MRU_FILE16 = 0xE11F;
constexpr UINT ID_EDIT_CLEAR = 0xE120;
constexpr UINT ID_EDIT_COPY = 0xE122;
constexpr UINT ID_EDIT_CUT = 0xE123;
constexpr UINT ID_EDIT_PASTE = 0xE125;
constexpr UINT ID_EDIT_UNDO = 0xE12B;
constexpr UINT ID_WINDOW_NEW = 0xE130;
constexpr UINT ID_WINDOW_CASCADE = 0xE132;
constexpr UINT ID_APP_ABOUT = 0xE140; // 57664
constexpr UINT ID_APP_EXIT = 0xE141;
constexpr UINT ID_VIEW_TOOLBAR = 0xE800;
constexpr UINT ID_VIEW_STATUS_BAR = 0xE801;

constexpr UINT AFX_IDW_PANE_FIRST = 0xE900; // the view of a frame
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT AFX_IDW_MENUBAR = 0xE81A;
constexpr UINT AFX_IDW_USER_TOOLBAR_FIRST = 0xE828; // user toolbars: up to 20
constexpr UINT AFX_IDW_USER_TOOLBAR_LAST = 0xE83B;
constexpr UINT ID_SEPARATOR = 0;
