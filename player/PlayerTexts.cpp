/*
 * Holds the player's messages in German and English and enters both tables in a message manager
 * under the category "PLAYER". The tables use the same kText numbers, so that one number stands
 * for the same message in either language.
 */
#include "PlayerTexts.h"

#include "foundation/CMessageManager.h"
#include "foundation/MessageTexts.h"
#include "platform/core/SystemLanguage.h"

// The entry numbered 0 closes the table, which goes to AddCategory without a count. A new text
// belongs above it and needs a partner with the same number in the English table; a text about a
// file or folder carries one §s for the name.
const MessageTableEntry g_MsgPlayerGerman[] = {
    {kTextNoMenu, "Es wurde kein Menü gefunden._CR_Das Menü-Programm wird beendet."},
    {kTextCannotRun, "Die Datei §s _CR_ ist ein Windows-Programm, -Stapelprogramm oder -Installationspaket und kann "
                     "auf diesem System nicht ausgeführt werden."},
    {kTextStartFailed, "Die Datei §s _CR_ kann nicht geöffnet werden."},
    {kTextUnpackFailed, "Das Archiv §s _CR_ kann nicht entpackt werden."},
    {kTextUnpacked, "Die Dateien wurden entpackt nach: _CR_§s"},
    {kTextPageMissing, "Die Menü-Seite §s _CR_ gehört nicht zu diesem Menü."},
    {kTextWrongPassword, "Das Passwort ist falsch."},
    {kTextNoPassword, "Für dieses Menü ist kein gültiges Passwort hinterlegt._CR_Das Menü wird beendet."},
    {0, ""},
};

const MessageTableEntry g_MsgPlayerEnglish[] = {
    {kTextNoMenu, "No menu was found._CR_The menu program ends."},
    {kTextCannotRun,
     "The file §s _CR_ is a Windows program, batch file or installer package and cannot be run on this system."},
    {kTextStartFailed, "The file §s _CR_ cannot be opened."},
    {kTextUnpackFailed, "The archive §s _CR_ cannot be unpacked."},
    {kTextUnpacked, "The files were unpacked to: _CR_§s"},
    {kTextPageMissing, "The menu page §s _CR_ is not part of this menu."},
    {kTextWrongPassword, "The password is wrong."},
    {kTextNoPassword, "This menu holds no valid password._CR_The menu ends."},
    {0, ""},
};

void SetUpPlayerMessages(CMessageManager& manager)
{
    // There are just two choices: a user interface in any language but German gets the English
    // texts.
    manager.SetLanguage(CString(zumo::IsGermanUserInterface() ? "GERMAN" : "ENGLISH"));
    RegisterMessageCategories(manager);
    manager.AddCategory(CString("PLAYER"), g_MsgPlayerGerman, g_MsgPlayerEnglish);
}
