// The numbered message texts of the authoring program, one German and one English table per category.
#pragma once

#include "foundation/MessageTableEntry.h"

class CMessageManager;

extern const MessageTableEntry g_MsgFileGerman[];
extern const MessageTableEntry g_MsgFileEnglish[];
extern const MessageTableEntry g_MsgSystemGerman[];
extern const MessageTableEntry g_MsgSystemEnglish[];
extern const MessageTableEntry g_MsgGrafikGerman[];
extern const MessageTableEntry g_MsgGrafikEnglish[];
extern const MessageTableEntry g_MsgProjectGerman[];
extern const MessageTableEntry g_MsgProjectEnglish[];
extern const MessageTableEntry g_MsgNoteGerman[];
extern const MessageTableEntry g_MsgNoteEnglish[];

// The application's own second PROJECT table, added after RegisterMessageCategories; its
// number 1 is never found, since the first table's PROJECT 1 comes first.
extern const MessageTableEntry g_MsgProjectOpenGerman[];
extern const MessageTableEntry g_MsgProjectOpenEnglish[];

// Registers FILE, SYSTEM, GRAFIK, PROJECT and NOTE, in this order, in the manager's language.
void RegisterMessageCategories(CMessageManager& manager);
