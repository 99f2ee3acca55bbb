/*
 * Supplies the link editors' texts in English and German and shows one of them by its id. The
 * texts go into the shared string table on the first registration, and ShowLinkEditorMessage makes
 * sure of that itself before it looks a text up. Code that loads one of these ids directly has to
 * call RegisterLinkEditorStrings first. Both languages list the same ids, so a new text needs an
 * entry in the enumeration and in both lists.
 */
#include "LinkEditorStrings.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

void RegisterLinkEditorStrings()
{
    // The lambda runs when control first reaches this line, and the language guarantees a single
    // run even with several threads. Later calls find the variable initialised and skip it, which
    // is what makes repeated registration harmless.
    static const bool registered = [] {
        // Inside the guarded block, so the archive texts are registered together with these and
        // this function asks for them only once.
        RegisterArchiveLinkStrings();
        // Three texts hold placeholders: the item limit takes a number (%d), the wizard's folder
        // and file type each a string (%s). A translation must keep the same placeholder, because
        // the caller's argument is the same for both languages. The folder text adds a backslash
        // itself, so a folder passed as C:\Menu reads "C:\Menu\", while one already ending in a
        // backslash would show two.
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {{IDS_PROGRAM_IN_PROGRAM_FIELD, "Specify executable programs in the program field."},
             {IDS_DOCUMENT_IN_DOCUMENT_FIELD, "Specify documents in the document field."},
             {IDS_SELECT_FOLDER, "Select folder."},
             {IDS_ONLY_ROOT_FOLDER, "It can only be the ROOT-folder or a sub folder of the ROOT folder be selected."},
             {IDS_ONLY_ERROR_FILE_TYPES, "There are only files of type: \"Txt,Htm,Exe\" allowed."},
             {IDS_SELECT_FUNCTION, "Please select a function first."},
             {IDS_IMAGE_BUTTON_NO_FILE, "Please specify a graphic file for the image button first."},
             {IDS_KIND_PROPERTIES, "Properties..."},
             {IDS_OPEN_FILE, "Open file."},
             {IDS_NO_OBJECT_PROPERTIES, "No object properties available."},
             {IDS_KIND_OBJECT, "Object..."},
             {IDS_PROGRAM_EXE_OR_BAT, "In the program field a .exe or a .bat file must be specified."},
             {IDS_FOLDER_FOR_OPENING, "Please specify the folder that is to be opened open in the folder field."},
             {IDS_FOLDER_AND_FILE, "Please specify a folder and a file first."},
             {IDS_FOLDER_NAME_FIRST, "Please enter a folder name first."},
             {IDS_FOLDER_NOT_CREATED, "Folder cannot be created."},
             {IDS_FOLDER_EMPTY,
              "The folder is empty. \n Copy at least one for the listbox typical file in this folder."},
             {IDS_POPUP_NO_BUTTON_TEXT, "Button text is required."},
             {IDS_POPUP_MAX_ITEMS, "The maximal number of items (%d) has been reached."},
             {IDS_POPUP_NO_LINE, "Please define at least a popup menu line."},
             {IDS_LINK_NO_DOCUMENT, "Please specify the file in the Document field."},
             {IDS_LINK_NO_PROGRAM, "Please specify an executable program in the Program field."},
             {IDS_LINK_PROGRAM_EXE_OR_BAT, "In the Program field an exe or bat file must be specified."},
             {IDS_LINK_NO_FOLDER, "Please specify a Folder in the Folder field."},
             {IDS_LINK_NO_TEXT, "Please specify a text first."},
             {IDS_WIZARD_ONLY_FOLDER, "Only files from the folder :\n%s\\ can be used."},
             {IDS_WIZARD_ONLY_TYPE, "Only file types \"%s\" can be used."},
             {IDS_WIZARD_NO_FILE, "Please enter a file first."},
             {IDS_WIZARD_NO_ERROR_FILE, "Please enter an Error Message file first (txt, html)."},
             {IDS_WIZARD_NO_ERROR_PROGRAM, "Please enter an exe-file for troubleshooting first."}});
        // The umlauts stand directly in narrow literals, so saving this source in another encoding
        // can change the bytes that reach the table.
        zumo::StringTable::Add(
            LANG_GERMAN,
            {{IDS_PROGRAM_IN_PROGRAM_FIELD, "Ausführbare Programme bitte im Programm-Feld angeben."},
             {IDS_DOCUMENT_IN_DOCUMENT_FIELD, "Dokumente bitte im Dokument-Feld angeben."},
             {IDS_SELECT_FOLDER, "Ordner auswählen."},
             {IDS_ONLY_ROOT_FOLDER,
              "Es kann nur der ROOT-Ordner oder ein Unterordner des ROOT-Ordners gewählt werden."},
             {IDS_ONLY_ERROR_FILE_TYPES, "Es sind nur Dateien vom Typ: \"Txt,Htm,Exe\" erlaubt."},
             {IDS_SELECT_FUNCTION, "Bitte zuerst eine Funktion auswählen."},
             {IDS_IMAGE_BUTTON_NO_FILE, "Bitte zuerst eine Grafikdatei für die Bild-Schaltfläche angeben."},
             {IDS_KIND_PROPERTIES, "Eigenschaften..."},
             {IDS_OPEN_FILE, "Datei öffnen."},
             {IDS_NO_OBJECT_PROPERTIES, "Keine Objekteigenschaften verfügbar."},
             {IDS_KIND_OBJECT, "Objekt..."},
             {IDS_PROGRAM_EXE_OR_BAT, "Im Programm-Feld muss eine .exe- oder .bat-Datei angegeben werden."},
             {IDS_FOLDER_FOR_OPENING, "Bitte im Ordner-Feld den Ordner angeben, der geöffnet werden soll."},
             {IDS_FOLDER_AND_FILE, "Bitte zuerst einen Ordner und eine Datei angeben."},
             {IDS_FOLDER_NAME_FIRST, "Bitte zuerst einen Ordnernamen eingeben."},
             {IDS_FOLDER_NOT_CREATED, "Der Ordner kann nicht erstellt werden."},
             {IDS_FOLDER_EMPTY,
              "Der Ordner ist leer. \n Kopieren Sie mindestens eine für die Listbox typische Datei in diesen Ordner."},
             {IDS_POPUP_NO_BUTTON_TEXT, "Ein Schaltflächentext ist erforderlich."},
             {IDS_POPUP_MAX_ITEMS, "Die maximale Anzahl von Einträgen (%d) ist erreicht."},
             {IDS_POPUP_NO_LINE, "Bitte mindestens eine Zeile des Popup-Menüs festlegen."},
             {IDS_LINK_NO_DOCUMENT, "Bitte die Datei im Dokument-Feld angeben."},
             {IDS_LINK_NO_PROGRAM, "Bitte ein ausführbares Programm im Programm-Feld angeben."},
             {IDS_LINK_PROGRAM_EXE_OR_BAT, "Im Programm-Feld muss eine exe- oder bat-Datei angegeben werden."},
             {IDS_LINK_NO_FOLDER, "Bitte einen Ordner im Ordner-Feld angeben."},
             {IDS_LINK_NO_TEXT, "Bitte zuerst einen Text angeben."},
             {IDS_WIZARD_ONLY_FOLDER, "Es können nur Dateien aus dem Ordner :\n%s\\ verwendet werden."},
             {IDS_WIZARD_ONLY_TYPE, "Es können nur Dateien vom Typ \"%s\" verwendet werden."},
             {IDS_WIZARD_NO_FILE, "Bitte zuerst eine Datei angeben."},
             {IDS_WIZARD_NO_ERROR_FILE, "Bitte zuerst eine Fehlermeldungs-Datei angeben (txt, html)."},
             {IDS_WIZARD_NO_ERROR_PROGRAM, "Bitte zuerst eine exe-Datei zur Fehlerbehebung angeben."}});
        // The value carries no information; it only gives the static something to be initialised
        // with.
        return true;
    }();
    (void)registered;
}

// Shows the text exactly as stored and fills in nothing. The ids whose texts contain %d or %s
// therefore have to be loaded and formatted by the caller, or the user would see the placeholder.
void ShowLinkEditorMessage(UINT id)
{
    RegisterLinkEditorStrings();
    AfxMessageBox(LoadString(id));
}
