/*
 * Holds the copy tool's wording in both languages and registers its form and strings with the
 * platform. The message tables are plain static data, searched by number elsewhere. The form and
 * the string tables go into process-wide registries, one entry per language, through
 * RegisterJostalResources. Both languages share ids and layout, so only the wording differs
 * between them.
 */
#include "companions/jostal/JostalTexts.h"

#include "platform/core/SystemLanguage.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace jostal {

// The markers "_CR_", "§s" and "§d" are turned into a line feed and placeholders at lookup.
// Arguments are filled in by position, so a changed text must keep its markers in the same number
// and order. The entry numbered 0 ends the search and has to stay last; of two entries with the
// same number only the first is found.
const MessageTableEntry kGermanMessages[] = {
    {kMsgNoParameters, "Es wurden keine Laufzeitparameter angegeben_CR_"},
    {kMsgNoSource, "Der Quellordner existiert nicht oder es kann nicht darauf zugegriffen werden:_CR_§s"},
    {kMsgNoDestination, "Der Ziel-Ordner existiert nicht oder es kann nicht darauf zugegriffen werden:_CR_§s"},
    {kMsgSearchStart, "***** Dateiliste zusammenstellen"},
    {kMsgSearchDone, "***** Zusammenstellung fertig,  §d Dateien gefunden"},
    {kMsgCopyStart, "***** Dateiliste kopieren"},
    {kMsgCopyDone, "***** Dateiliste kopieren fertig"},
    {kMsgErrorHead, "***** F E H L E R *****"},
    {kMsgErrorCount, "Es konnten §d Dateien nicht kopiert werden:"},
    {kMsgErrorLine, "Fehler-§d  File:§s / Quellpfad:§s / Zielpfad:§s"},
    {kMsgErrorTail, "***** Es sind  F E H L E R  aufgetreten *****"},
    {kMsgErrors, "Es sind §d Fehler aufgetreten"},
    {kMsgNoErrors, "Es sind KEINE Fehler aufgetreten"},
    {kMsgCopyComplete, "Kopieren fertig !_CR__CR_Es wurden §d Dateien kopiert_CR__CR_"},
    {kMsgRunSkipped, "_CR__CR_Das Programm §s wurde nicht gestartet, weil beim Kopieren Fehler aufgetreten sind."},
    {0, ""},
};

// Must carry the same numbers and the same marker order as the German table: a lookup searches
// only the current language's table and does not fall back to the other one.
const MessageTableEntry kEnglishMessages[] = {
    {kMsgNoParameters, "No run-time parameters are specified_CR_"},
    {kMsgNoSource, "The source folder does not exist or can not be accessed:_CR_§s"},
    {kMsgNoDestination, "The destination folder does not exist or can not be accessed:_CR_§s"},
    {kMsgSearchStart, "***** assemble file list"},
    {kMsgSearchDone, "***** file list ready,  §d files found"},
    {kMsgCopyStart, "***** copy file list"},
    {kMsgCopyDone, "***** copy files complete"},
    {kMsgErrorHead, "***** E R R O R *****"},
    {kMsgErrorCount, "Cannot copy §d files:"},
    {kMsgErrorLine, "Error-§d  file:§s / source:§s / destination:§s"},
    {kMsgErrorTail, "***** Errors occured *****"},
    {kMsgErrors, "§d errors ocurred."},
    {kMsgNoErrors, "No errors."},
    {kMsgCopyComplete, "Copy complete._CR__CR_ §d files have been copied._CR__CR_"},
    {kMsgRunSkipped, "_CR__CR_The program §s was not started because errors occurred while copying."},
    {0, ""},
};

namespace {

// The parts of the form that change with the language; everything else is fixed in RegisterForm.
struct FormTexts {
    WORD language;
    const char* headline;
    const char* source;
    const char* destination;
};

// Builds the form for one language and hands it to the template registry. Both languages use the
// same id and differ in the language field, so each call adds its own variant.
void RegisterForm(const FormTexts& t)
{
    using zumo::ControlKind;
    zumo::DialogTemplate form;
    form.id = IDD_FORM;
    form.language = t.language;
    zumo::DialogItem headline = MakeDialogItem(ControlKind::Static, IDC_HEADLINE, t.headline);
    headline.style = SS_CENTER;
    headline.width = 444;
    // Both folder fields are made alike: read-only, because they only display the paths, and with
    // automatic horizontal scrolling so that a path longer than the field can still be read to its
    // end.
    const auto folderField = [](int id) {
        zumo::DialogItem field = MakeDialogItem(ControlKind::Edit, id, "");
        field.style = WS_BORDER | ES_READONLY | ES_AUTOHSCROLL;
        field.width = 648;
        return field;
    };
    zumo::DialogItem lines = MakeDialogItem(ControlKind::ListBox, IDC_LINES, "");
    lines.style = WS_BORDER | WS_VSCROLL;
    lines.width = 652;
    lines.height = 252;
    // Each label stands directly before the field it describes; keep the pairs together when
    // adding items.
    form.items = {headline,
                  MakeDialogItem(ControlKind::Static, IDC_SOURCE_LABEL, t.source),
                  folderField(IDC_SOURCE),
                  MakeDialogItem(ControlKind::Static, IDC_DESTINATION_LABEL, t.destination),
                  folderField(IDC_DESTINATION),
                  lines};
    zumo::DialogTemplate::Register(form);
}

} // namespace

void RegisterJostalResources()
{
    // The initialiser of a local static runs once, even if several threads call at the same time,
    // which makes repeated calls harmless. The value true exists only to give the static something
    // to hold.
    static const bool registered = [] {
        RegisterForm({LANG_GERMAN, "Jostal: Kopiert Ordner und Dateien vom Quell-Ordner in den Ziel-Ordner",
                      "Quell-Ordner", "Ziel-Ordner"});
        RegisterForm({LANG_ENGLISH, "Jostal: Copy files and folders from source folder to destination folder",
                      "Source Folder:", "Destination Folder:"});
        // The main-frame string is a document template string: seven parts split by line feeds,
        // read by position. Here the window title, the new-file name and the two registry type
        // names are set and the others are empty, so no line feed may be dropped.
        zumo::StringTable::Add(LANG_GERMAN, {{IDR_MAINFRAME, "Jostal\n\nJostal\n\n\nJostal.Document\nJostal.Document"},
                                             {IDS_APP_TITLE, "Jostal"},
                                             {IDS_LANGUAGE, "GERMAN"}});
        // "GERMAN" and "ENGLISH" begin with the prefixes "GER" and "EN" that
        // CLanguage::ReadFromResource tests; a word without such a prefix would leave the language
        // unchanged there.
        zumo::StringTable::Add(LANG_ENGLISH, {{IDR_MAINFRAME, "Jostal\n\nJostal\n\n\nJostal.Document\nJostal.Document"},
                                              {IDS_APP_TITLE, "Jostal"},
                                              {IDS_LANGUAGE, "ENGLISH"}});
        return true;
    }();
    (void)registered;
}

} // namespace jostal
