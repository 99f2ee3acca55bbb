/*
 * Holds the page dialogs' messages in English and German and shows them by id. Registration
 * happens once, on first use or by an earlier explicit call, and ShowPageDialogText triggers it
 * before each lookup.
 */
#include "PageDialogTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

void RegisterPageDialogTexts()
{
    static const bool registered = [] {
        // The minimum of 8 characters is written out in the password text of both languages, so a
        // changed limit means editing both.
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {
                {IDS_ACCESS_NO_LICENSE_FILE, "Please specify a file for the license agreement first(txt, rtf)."},
                {IDS_ACCESS_NO_NOTE_FILE, "Please specify a file (txt, rtf) for usage information first."},
                {IDS_ACCESS_NO_PASSWORD, "Please define a password first."},
                {IDS_ACCESS_SHORT_PASSWORD, "Password must have at least 8 characters."},
                {IDS_NO_SOUND_FILE, "Please specify a sound file."},
                {IDS_SUBMENU_NO_NAME, "Please enter a name first."},
                {IDS_SUBMENU_NO_SELECTION, "Please first select a sub menu page to be opened!"},
            });
        zumo::StringTable::Add(
            LANG_GERMAN,
            {
                {IDS_ACCESS_NO_LICENSE_FILE,
                 "Bitte geben Sie zuerst eine Datei für die Lizenzvereinbarung an (txt, rtf)."},
                {IDS_ACCESS_NO_NOTE_FILE, "Bitte geben Sie zuerst eine Datei (txt, rtf) mit den Nutzungshinweisen an."},
                {IDS_ACCESS_NO_PASSWORD, "Bitte zuerst ein Passwort festlegen."},
                {IDS_ACCESS_SHORT_PASSWORD, "Das Passwort muss mindestens 8 Zeichen haben."},
                {IDS_NO_SOUND_FILE, "Bitte eine Sound-Datei angeben"},
                {IDS_SUBMENU_NO_NAME, "Bitte zuerst einen Namen eingeben."},
                {IDS_SUBMENU_NO_SELECTION, "Bitte zuerst eine Submenu-Seite auswählen, die geöffnet werden soll!"},
            });
        return true;
    }();
    (void)registered;
}

void ShowPageDialogText(UINT id)
{
    // Must come before LoadString, so that a message shown before any other registration still
    // finds its text in the table.
    RegisterPageDialogTexts();
    AfxMessageBox(LoadString(id));
}
