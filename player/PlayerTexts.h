// The menu player's own message texts, category "PLAYER", in German and English.
#pragma once

#include "foundation/MessageTableEntry.h"

class CMessageManager;

enum PlayerText {
    kTextNoMenu = 1,       // no project beside the program
    kTextCannotRun = 2,    // a Windows program, batch file or installer package (%s: the file)
    kTextStartFailed = 3,  // a program or document that could not be opened (%s)
    kTextUnpackFailed = 4, // an archive that could not be unpacked (%s)
    kTextUnpacked = 5,     // the folder the archive went to (%s)
    kTextPageMissing = 6,  // a submenu page that is not part of the menu (%s)
    kTextWrongPassword = 7,
    kTextNoPassword = 8, // PASSWORD_EN on without a stored password
};

extern const MessageTableEntry g_MsgPlayerGerman[];
extern const MessageTableEntry g_MsgPlayerEnglish[];

// The manager in the user's language with the authoring program's categories and "PLAYER".
void SetUpPlayerMessages(CMessageManager& manager);
