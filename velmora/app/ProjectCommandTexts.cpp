/*
 * Puts the messages of the project and page commands into the string table, once for English and
 * once for German, under the same ids. AddProjectCommands calls it at registration, before a
 * command can load one of the texts. Some texts depend on how the commands use them, through a
 * placeholder, through joining or through a number they mention.
 */
#include "velmora/app/ProjectCommandTexts.h"

#include "platform/ui/StringTable.h"

void RegisterProjectCommandTexts()
{
    // The initializer of a static local runs once, at the first call, so later calls add nothing.
    // The value only serves to trigger it.
    static const bool registered = [] {
        // OpenSubmenuPage formats IDS_SUBMENU_NOT_OPENED with a single name, so it needs exactly
        // one %s. The window-size text ends in blank lines because the take-over question is
        // appended to it. The 30 must agree with kMaxOpenedSubmenus.
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {{IDS_RESTORE_EDIT_MODE,
              "The project state is compiled and cannot be edited. \n\n Do you wish to restore edit mode?"},
             {IDS_RESTORE_FAILED, "ERROR \n\n Not all files could be restored. \n Please check the project."},
             {IDS_NO_SUBMENUS, "There are no submenu pages available."},
             {IDS_SUBMENU_NOT_OPENED, "The submenu: \n %s \n cannot be opened."},
             {IDS_WINDOW_SIZE_CHANGED, "The Windows-size was changed! \n\n In this case, the project is "
                                       "automatically saved, closed and reopened. \n\n"},
             {IDS_TAKE_NEW_SIZE, "If the window is reduced objects may be moved.\n\n Do you want to take over the "
                                 "new values?"},
             {IDS_OPEN_SUBMENUS, "Do you wish for the submenu pages to open automatically?"},
             {IDS_FIRST_30_SUBMENUS, "It will only automatically open the first 30 submenu pages."},
             {IDS_READ_ONLY_PROJECT, "  (compiled, read-only)"}});
        // Each id of the English block is repeated here, with the same placeholder and the same
        // leading blanks in the read-only mark.
        zumo::StringTable::Add(
            LANG_GERMAN,
            {{IDS_RESTORE_EDIT_MODE, "Das Projekt ist kompiliert und kann nicht bearbeitet werden. \n\n Möchten "
                                     "Sie den Bearbeitungsmodus wiederherstellen?"},
             {IDS_RESTORE_FAILED,
              "FEHLER \n\n Es konnten nicht alle Dateien wiederhergestellt werden. \n Bitte prüfen Sie das Projekt."},
             {IDS_NO_SUBMENUS, "Es sind keine Untermenü-Seiten vorhanden."},
             {IDS_SUBMENU_NOT_OPENED, "Das Untermenü: \n %s \n kann nicht geöffnet werden."},
             {IDS_WINDOW_SIZE_CHANGED, "Die Fenstergröße wurde geändert! \n\n In diesem Fall wird das Projekt "
                                       "automatisch gespeichert, geschlossen und wieder geöffnet. \n\n"},
             {IDS_TAKE_NEW_SIZE, "Wird das Fenster verkleinert, werden Objekte eventuell verschoben.\n\n Möchten Sie "
                                 "die neuen Werte übernehmen?"},
             {IDS_OPEN_SUBMENUS, "Sollen die Untermenü-Seiten automatisch geöffnet werden?"},
             {IDS_FIRST_30_SUBMENUS, "Es werden nur die ersten 30 Untermenü-Seiten automatisch geöffnet."},
             {IDS_READ_ONLY_PROJECT, "  (kompiliert, schreibgeschützt)"}});
        return true;
    }();
    (void)registered;
}
