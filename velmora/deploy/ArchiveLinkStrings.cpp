/*
 * Feeds the shared string tables with the messages of the archive link dialogs, once per run; the
 * dialogs then fetch them by id with LoadString.
 */
#include "ArchiveLinkStrings.h"

#include "platform/ui/StringTable.h"

void RegisterArchiveLinkStrings()
{
    // The initialiser of a local static runs on the first call only, so later calls add nothing.
    static const bool registered = [] {
        zumo::StringTable::Add(LANG_GERMAN,
                               {{IDS_SELECT_ARCHIVE_FIRST, "Bitte zuerst ein Archiv auswählen."},
                                {IDS_ENTER_BUTTON_TEXT_FIRST, "Bitte zuerst einen Text für die Schaltfläche eingeben."},
                                {IDS_SELECT_FILE_FIRST, "Bitte zuerst eine Datei auswählen"}});
        zumo::StringTable::Add(LANG_ENGLISH,
                               {{IDS_SELECT_ARCHIVE_FIRST, "Please select an archive first."},
                                {IDS_ENTER_BUTTON_TEXT_FIRST, "Please enter a text for the button first."},
                                {IDS_SELECT_FILE_FIRST, "Please select a file first."}});
        return true;
    }();
    (void)registered;
}
