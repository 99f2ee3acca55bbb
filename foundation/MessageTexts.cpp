/*
 * Holds the texts as constant tables and hands five German and English pairs to a CMessageManager.
 * The header has to be included here, because its extern declarations give these const arrays
 * external linkage; without them other sources could not link to the tables. The two tables of a
 * pair use the same numbers, and a new text belongs in both, before the closing entry with number
 * 0. The sources must stay UTF-8, or the "§s" markers no longer match what ExpandMessageMarkers
 * searches for.
 */
#include "foundation/MessageTexts.h"

#include "foundation/CMessageManager.h"

// Text 7 has two placeholders, first the file and then the system error. InsertMessageArgument
// fills just the first and leaves the second as an empty pair of quotes.
const MessageTableEntry g_MsgFileGerman[] = {
    {1, "Die Datei:_CR_§s_CR_kann nicht geöffnet werden"},
    {2, "Der Ordner:_CR_§s_CR_kann nicht geöffnet werden"},
    {3, "Die Datei:_CR_§s_CR_kann nicht erstellt werden"},
    {4, "Der Ordner:_CR_§s_CR_kann nicht erstellt werden"},
    {5, "Die Datei:_CR_§s_CR_kann nicht in den Zielordner kopiert werden"},
    {6, "Die Datei: _CR_§s_CR_ existiert nicht"},
    {7, "Die Datei: _CR_§s_CR_ kann nicht geöffnet werden._CR_Systemfehler:_CR_§s"},
    {0, ""},
};

const MessageTableEntry g_MsgFileEnglish[] = {
    {1, "Cannot open file: _CR_§s_CR_"},
    {2, "Cannot open folder: _CR_§s_CR_"},
    {3, "Cannot create file: _CR_§s_CR_"},
    {4, "Cannot create folder: _CR_§s_CR_"},
    {5, "Cannot copy file: _CR_§s_CR_ into the target folder"},
    {6, "The file: _CR_§s_CR_do not exist"},
    {7, "File: _CR_§s_CR_ cannot be opened._CR_System error:_CR_§s"},
    {0, ""},
};

// Text 2 shows both markers at work: in English, with the argument Button, it becomes "Out of
// memory", a line break, and then: The object "Button" cannot be created.
const MessageTableEntry g_MsgSystemGerman[] = {
    {1, "Nicht genügend Speicher vorhanden"},
    {2, "Nicht genügend Speicher vorhanden_CR_Das Objekt §s kann nicht erzeugt werden"},
    {0, ""},
};

const MessageTableEntry g_MsgSystemEnglish[] = {
    {1, "Out of memory"},
    {2, "Out of memory_CR_The object §s cannot be created"},
    {0, ""},
};

// Texts 1 and 2 contain "%s" directly instead of "§s", so the argument appears without quotes
// around it.
const MessageTableEntry g_MsgGrafikGerman[] = {
    {1, "Die Grafik ist zu groß: %s"},
    {2, "Die Grafik ist zu klein: %s"},
    {3, "Bitte geben Sie eine Grafikdatei an"},
    {0, ""},
};

const MessageTableEntry g_MsgGrafikEnglish[] = {
    {1, "The graphic is too large: %s"},
    {2, "The graphic is too small: %s"},
    {3, "Please enter a graphic file:"},
    {0, ""},
};

const MessageTableEntry g_MsgProjectGerman[] = {
    {1, "Soll das Projekt geschlossen werden?"},
    {0, ""},
};

const MessageTableEntry g_MsgProjectEnglish[] = {
    {1, "Close the project now ?"},
    {0, ""},
};

// The numbers jump from 3 to 6. A text is known by its stored number and not by its position, so
// closing the gap would change which text a number means. Long texts are adjacent literals that
// the compiler joins; a comma between two parts would break the entry.
const MessageTableEntry g_MsgNoteGerman[] = {
    {1, "Ab sofort kann das Menü jederzeit getestet werden. _CR__CR_ Dazu entweder: _CR_  a) von der Menü-Leiste "
        "wählen \"Projekt - Test Menü\" _CR_  b) auf die entsprechende Schaltfläche auf der Werkzeugleiste klicken."},
    {2, "So geht es weiter: _CR__CR_  a) Windows Explorer starten und zu verknüpfende Dateien mit Drag & Drop in das "
        "Menü-Fenster ziehen. _CR_  b) Objekte von der linken Objekt-Leiste in das Menü-Fenster ziehen."},
    {3, "Die Menu-Datei ist beschädigt!_CR_Das Menu-Fenster wird daher geschlossen."},
    {6, "Wenn die Hauptseite geschlossen wird, wird das gesamte Projekt geschlossen. _CR__CR_ Das Projekt jetzt "
        "schließen?"},
    {7, "Die Submenu-Datei wird in den Recycle-Ordner des Projektes verschoben. _CR__CR_ Schaltflächen anderer "
        "Menüseiten, die mit dieser Seite verknüpft sind, müssen manuell entfernt werden. _CR__CR_ Dateien, die von "
        "der Menü-Seite referenziert werden, werden NICHT automatisch gelöscht. _CR__CR_ Submenu jetzt löschen?"},
    {0, ""},
};

// Has the same gap after 3 as the German table.
const MessageTableEntry g_MsgNoteEnglish[] = {
    {1, "From now on the menu can be tested at any time. _CR__CR_ For this purpose, either: _CR_  a) select from the "
        "menu bar \"project – test menu\" _CR_  b) click the corresponding button on the toolbar."},
    {2, "And this how it continues: _CR__CR_ a) Start Windows Explorer and drag to link files with drag-and-drop it "
        "into the menu window. _CR_ B) Move objects from the left object bar to the menu window."},
    {3, "The menu file is damaged! _CR_The Menu window is to be closed."},
    {6, "If the main page is closed, the entire project is closed. _CR__CR_ Close the project now ?"},
    {7, "The submenu file is moved to the recycle folder of the project. _CR__CR_ Buttons other menu pages that are "
        "linked with this page must be removed manually. _CR__CR_ Files that are referenced by the menu page will NOT "
        "be automatically deleted. _CR__CR_ Delete submenu now?"},
    {0, ""},
};

// Number 1 also exists in g_MsgProjectGerman; 2 and 3 do not, so only 1 clashes when both are
// under PROJECT.
const MessageTableEntry g_MsgProjectOpenGerman[] = {
    {1, "Das Projekt kann nicht geöffnet werden"},
    {2, "Das Projekt ist von einer älteren Version"},
    {3, "Das Projekt ist beschädigt"},
    {0, ""},
};

const MessageTableEntry g_MsgProjectOpenEnglish[] = {
    {1, "Cannot open Project"},
    {2, "The project is from an older version"},
    {3, "The project file is corrupt"},
    {0, ""},
};

// The German table goes before the English one. Both parameters take the same kind of array, so
// swapped tables would compile and show the wrong language. The ProjectOpen pair is not added
// here.
void RegisterMessageCategories(CMessageManager& manager)
{
    manager.AddCategory(CString("FILE"), g_MsgFileGerman, g_MsgFileEnglish);
    manager.AddCategory(CString("SYSTEM"), g_MsgSystemGerman, g_MsgSystemEnglish);
    manager.AddCategory(CString("GRAFIK"), g_MsgGrafikGerman, g_MsgGrafikEnglish);
    manager.AddCategory(CString("PROJECT"), g_MsgProjectGerman, g_MsgProjectEnglish);
    manager.AddCategory(CString("NOTE"), g_MsgNoteGerman, g_MsgNoteEnglish);
}
