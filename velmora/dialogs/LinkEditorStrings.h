// The string-table texts of the button and link editors (button property sheet and its pages, link
// dialog, link wizard, list box, popup menu and message box dialogs), in German and English. Strings
// 1305 and 1345 are the archive dialogs' (ArchiveLinkStrings.h), registered with these.
#pragma once

#include "velmora/deploy/ArchiveLinkStrings.h"

#include "platform/core/WinTypes.h"

enum LinkEditorString : UINT {
    IDS_PROGRAM_IN_PROGRAM_FIELD = 1309,
    IDS_DOCUMENT_IN_DOCUMENT_FIELD = 1310,
    IDS_SELECT_FOLDER = 1311,
    IDS_ONLY_ROOT_FOLDER = 1312,
    IDS_ONLY_ERROR_FILE_TYPES = 1313,
    IDS_SELECT_FUNCTION = 1314,
    IDS_IMAGE_BUTTON_NO_FILE = 1315,
    IDS_KIND_PROPERTIES = 1316,
    IDS_OPEN_FILE = 1317,
    IDS_NO_OBJECT_PROPERTIES = 1321,
    IDS_KIND_OBJECT = 1322,
    IDS_PROGRAM_EXE_OR_BAT = 1323,
    IDS_FOLDER_FOR_OPENING = 1324,
    IDS_FOLDER_AND_FILE = 1347,
    IDS_FOLDER_NAME_FIRST = 1348,
    IDS_FOLDER_NOT_CREATED = 1349,
    IDS_FOLDER_EMPTY = 1350,
    IDS_POPUP_NO_BUTTON_TEXT = 1409,
    IDS_POPUP_MAX_ITEMS = 1410,
    IDS_POPUP_NO_LINE = 1411,
    IDS_LINK_NO_DOCUMENT = 1433,
    IDS_LINK_NO_PROGRAM = 1434,
    IDS_LINK_PROGRAM_EXE_OR_BAT = 1435,
    IDS_LINK_NO_FOLDER = 1436,
    IDS_LINK_NO_TEXT = 1437,
    IDS_WIZARD_ONLY_FOLDER = 1438,
    IDS_WIZARD_ONLY_TYPE = 1439,
    IDS_WIZARD_NO_FILE = 1440,
    IDS_WIZARD_NO_ERROR_FILE = 1441,
    IDS_WIZARD_NO_ERROR_PROGRAM = 1442,
};

// Adds the texts to both tables; later calls do nothing.
void RegisterLinkEditorStrings();
// Shows the text of the id in a message box (MB_OK).
void ShowLinkEditorMessage(UINT id);
