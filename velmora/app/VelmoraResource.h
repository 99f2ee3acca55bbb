// Resource and command ids of the authoring program: menus, toolbars, strings, dialogs and the
// commands its frames and the application object route.
#pragma once

#include "platform/core/WinTypes.h"

// Dialogs and their controls.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_VERSION = 1203;

// Menus, accelerators, toolbars and document strings.
constexpr UINT IDR_MAINFRAME = 128;     // frame menu, title, the plain toolbar
constexpr UINT IDR_MAINFRAME_256 = 129; // the high-colour toolbar
constexpr UINT IDR_VelmoraTYPE = 130;   // page windows: menu, accelerators, document strings

// Strings.
constexpr UINT IDS_TOOLBAR_STANDARD = 124;
constexpr UINT IDS_TOOLBAR_CUSTOMIZE = 125;
constexpr UINT IDS_WINDOWS_MANAGER = 131;
constexpr UINT IDS_SHORTCUTS = 252;
constexpr UINT IDS_OUTLOOKBAR = 258;
constexpr UINT IDS_UI_LANGUAGE = 307;
constexpr UINT IDS_UPDATE_FINISHED = 1351;
constexpr UINT IDS_MENU_OBJECTS = 1352;
constexpr UINT IDS_NEWER_VERSION = 1365;
constexpr UINT IDS_SAVE_PROJECT = 1387;

// Windows of the main frame.
constexpr UINT ID_VIEW_OUTLOOKBAR = 185;
constexpr UINT IDC_OBJECT_PALETTE = 1201;

// Commands of the frame and the application.
constexpr UINT ID_VIEW_CUSTOMIZE = 126;
constexpr UINT ID_WINDOW_MANAGER = 131;
constexpr UINT ID_MENU_WINDOW_CHANGED = 311;
constexpr UINT ID_PALETTE_ON = 315;
constexpr UINT ID_PALETTE_OFF = 316;
constexpr UINT ID_SHOW_INSTRUCTIONS = 352;
constexpr UINT ID_UPDATE_FINISHED = 354;
constexpr UINT ID_INSTRUCTIONS_NOTHING = 359;
constexpr UINT ID_AUTO_CREATE_BUTTONS = 463;
constexpr UINT ID_FETCH_SOFTWARE_INFO = 365;

constexpr UINT ID_PROJECT_NEW = 32771;
constexpr UINT ID_PROJECT_OPEN = 32772;
constexpr UINT ID_PROJECT_CLOSE = 32773;
constexpr UINT ID_PROJECT_SAVE = 32774;
constexpr UINT ID_PROJECT_TEST = 32778;
constexpr UINT ID_PROJECT_REPOSITORY = 32780;
constexpr UINT ID_PAGE_DESKTOP = 32784;
constexpr UINT ID_PAGE_SPLASH = 32785;
constexpr UINT ID_PAGE_MENU_WINDOW = 32786;
constexpr UINT ID_EXTRAS_SETTINGS = 32787;
constexpr UINT ID_EXTRAS_EXPLORER = 32788;
constexpr UINT ID_PAGE_SUBMENUS = 32794;
constexpr UINT ID_HELP_SUPPORT = 32806;
constexpr UINT ID_PROJECT_UPDATE_APPS = 32821;
constexpr UINT ID_PROJECT_BURN = 32825;
constexpr UINT ID_PROJECT_USB = 32826;
constexpr UINT ID_PROJECT_BACKUP = 32827;
constexpr UINT ID_HELP_CHECK_UPDATES = 32833;
constexpr UINT ID_PROJECT_EXAMPLE = 32836;
constexpr UINT ID_PROJECT_OPEN_REPOSITORY = 32838;
constexpr UINT ID_HELP_MANUAL = 32840;
constexpr UINT ID_PROJECT_COMPILE = 32841;
constexpr UINT ID_ADDON_ARCHIVE_TOOL = 32846;
constexpr UINT ID_HELP_WEBSITE = 32851;
constexpr UINT ID_PROJECT_WIZARD = 32855;
constexpr UINT ID_HELP_DOWNLOAD = 32853;
constexpr UINT ID_HELP_VIDEO = 32894;
constexpr UINT ID_PROJECT_WEB_MENU = 32900;
