/*
 * Holds the program's wording in two message tables and builds the form and the error dialog once
 * per language with the same code, so that the German and English versions differ in text but not
 * in layout. The message tables are plain constant data, while the dialog templates and resource
 * strings exist only after RegisterNobrakResources has run. That call therefore has to come before
 * the form or the error dialog is created.
 */
#include "tools/nobrak/NobrakTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/core/SystemLanguage.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace nobrak {

// The header declares this array without a size, so a reader elsewhere needs the closing entry 0
// to find its end; message numbers start at 1 and cannot clash with it. The marks §s and _CR_ are
// part of the stored text and have to survive any rewording, while the messages from
// kMsgBadParameters to kMsgNoServer contain real line feeds instead. Umlauts and § stand in narrow
// literals, so their bytes depend on the encoding this source is saved and compiled in.
const MessageTableEntry kGermanMessages[] = {
    {kMsgRestart, "Das Programm: §s wird jetzt gestartet. _CR__CR_"},
    {kMsgSearching, "Nach Updates suchen..."},
    {kMsgNoUpdate, "Zur Zeit sind keine Updates verfügbar !"},
    {kMsgUpdateAvailable, "Ein Update ist verfügbar."},
    {kMsgCloseProgramsQuestion, "Ein Update ist verfügbar. _CR__CR_ Bitte schließen Sie jetzt alle Programme dieses "
                                "Software Paketes und klicken Sie anschließend auf Ok."},
    {kMsgDownloading, "Dateien werden herunter geladen..."},
    {kMsgNoTempFolderStatus, "Abbruch: Der TEMP-Ordner kann nicht gefunden werden."},
    {kMsgNoTempFolderBox,
     "FEHLER: _CR__CR_ Der TEMP-Ordner kann nicht gefunden werden. _CR_ Der Update-Prozess wird abgebrochen."},
    {kMsgDownloadFailedStatus, "FEHLER: Es konnten nicht alle Dateien heruntergeladen werden."},
    {kMsgDownloadFailedBox, "FEHLER: _CR__CR_ Es ist ein Fehler aufgetreten, es konnten nicht alle Dateien "
                            "heruntergeladen werden. _CR__CR_ Bitte versuchen Sie das Update zu einem späteren "
                            "Zeitpunkt noch einmal."},
    {kMsgInstalling, "Dateien werden installiert..."},
    {kMsgProgramStarts, "Das Programm: §s wird jetzt gestartet. _CR__CR_"},
    {kMsgInstallFailedStatus, "FEHLER: Es konnten nicht alle heruntergeladene Dateien installiert werden"},
    {kMsgInstalled, "Dateien wurden installiert !"},
    {kMsgBadParameters, "FEHLER\n\nUngenügende oder fehlerhafte Laufzeitparameter.\nDas Programm wird beendet."},
    {kMsgNoInternet, "FEHLER\n\nEs besteht keine Internet-Verbindung.\nDas Programm wird beendet."},
    {kMsgNoServer, "FEHLER\n\nEs kann keine Verbindung zum Internet-Server hergestellt werden.\nBitte versuchen Sie es "
                   "nochmals zu einem späteren Zeitpunkt.\n\nDas Programm wird beendet."},
    {kMsgRefusedNames, "Diese Dateinamen der Update-Beschreibung wurden abgelehnt:"},
    {0, ""},
};

// Carries the same 18 numbers as the German table. A new message needs a number in the header and
// an entry in both tables, placed before the closing 0, or one language will lack it.
const MessageTableEntry kEnglishMessages[] = {
    {kMsgRestart, "The §s will now be restarted. _CR__CR_"},
    {kMsgSearching, "Search for updates..."},
    {kMsgNoUpdate, "No updates are available!"},
    {kMsgUpdateAvailable, "An update is available."},
    {kMsgCloseProgramsQuestion, "An update is available. _CR__CR_ Please close all programs related to this software "
                                "package now and click OK."},
    {kMsgDownloading, "Files are being downloaded ..."},
    {kMsgNoTempFolderStatus, "Cancel: The TEMP-folder cannot be found."},
    {kMsgNoTempFolderBox, "ERROR: _CR__CR_ The TEMP-folder cannot be found. _CR_ The update process is interrupted."},
    {kMsgDownloadFailedStatus, "ERROR: Could not download all files."},
    {kMsgDownloadFailedBox, "ERROR: _CR__CR_ There has been an error, not all files could be downloaded. _CR__CR_ "
                            "Please try the update at a later time."},
    {kMsgInstalling, "Files are installed..."},
    {kMsgProgramStarts, "The program: §s will now start. _CR__CR_"},
    {kMsgInstallFailedStatus, "ERROR: Not all files could not be installed"},
    {kMsgInstalled, "The files have been installed !"},
    {kMsgBadParameters, "ERROR\n\nInsufficient or incorrect runtime parameters.\nThe program will terminate."},
    {kMsgNoInternet, "ERROR\n\nThere is no internet connection.\nThe program will terminate."},
    {kMsgNoServer, "FEHLER\n\nConnection to the update server cannot be established.\nPlease try again later.\n\nThe "
                   "program will terminate."},
    {kMsgRefusedNames, "These file names of the update description were refused:"},
    {0, ""},
};

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

// The parts of the form and the error dialog that depend on the language. It stores bare pointers,
// which is sound for string literals because they live as long as the program. An errorLines list
// with fewer than four texts would still compile and leave null pointers for RegisterErrorDialog
// to pass on.
struct Texts {
    WORD language;
    const char* close;
    const char* errorCaption;
    const char* errorLines[4];
    const char* moreInfo;
};

void RegisterForm(const Texts& t)
{
    DialogTemplate form;
    form.id = IDD_FORM;
    // Both language versions are registered under the same id, 101, and this value is what tells
    // them apart.
    form.language = t.language;
    // The template texts are replaced before the first paint.
    DialogItem info = MakeDialogItem(ControlKind::Static, IDC_SWINFO, "SW-Info", SS_NOPREFIX);
    info.width = 320;
    DialogItem status = MakeDialogItem(ControlKind::Static, IDC_STATUS, "Status", SS_NOPREFIX);
    status.width = 320;
    DialogItem progress = MakeDialogItem(ControlKind::Progress, IDC_PROGRESS);
    progress.width = 320;
    // Close is switched off twice, by the disabled style here and the hidden flag below. Whoever
    // brings it up has to undo both: shown alone it would not react, enabled alone it would not be
    // seen.
    DialogItem close = MakeDialogItem(ControlKind::PushButton, IDC_CLOSE, t.close, WS_DISABLED);
    close.hidden = true;
    close.width = 60;
    // The list takes copies, so a width or flag set on the items after this line would not reach
    // the form.
    form.items = {info, status, progress, close};
    DialogTemplate::Register(form);
}

void RegisterErrorDialog(const Texts& t)
{
    DialogTemplate dialog;
    dialog.id = IDD_ERROR;
    dialog.language = t.language;
    dialog.caption = t.errorCaption;
    for (const char* line : t.errorLines) {
        // The four lines share one id and so cannot be told apart by it later; their text has to
        // be final here.
        DialogItem item = MakeDialogItem(ControlKind::Static, IDC_STATIC, line, SS_NOPREFIX);
        item.width = 340;
        dialog.items.push_back(item);
    }
    // With IDCANCEL on Close, the Escape key and the close box end the dialog in the same way as
    // the button. Close is also the default button, so Enter does not open the further information
    // by accident.
    dialog.buttons = {MakeDialogItem(ControlKind::PushButton, IDC_MORE_INFO, t.moreInfo),
                      MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.close, BS_DEFPUSHBUTTON)};
    DialogTemplate::Register(dialog);
}

} // namespace

void RegisterNobrakResources()
{
    // The initializer of a local static runs once, even when several threads arrive together, so
    // later calls add no second set of templates and strings.
    static const bool registered = [] {
        // The values follow the field order of Texts: language, close, caption, four lines, more
        // info. Apart from the language they are all strings, so two swapped ones would compile
        // and show up only on screen.
        const Texts german{LANG_GERMAN,
                           "Schließen",
                           "Fehler",
                           {"FEHLER", "Es konnten nicht alle heruntergeladene Dateien installiert werden.",
                            "Bitte schliessen Sie alle Programme des ZUMO-Vandora Software Paketes",
                            "Starten Sie den ZUMO-Vandora-Creator als Administrator und wiederholen Sie das Update."},
                           "mehr Infos zu Update-Problemen..."};
        const Texts english{LANG_ENGLISH,
                            "Close",
                            "Error",
                            {"ERROR", "Not all downloaded files could be installed.",
                             "Please close all programs of the ZUMO-Vandora software package",
                             "Start the ZUMO-Vandora-Creator as an administrator and repeat the update. "},
                            "More info about update problems..."};
        for (const Texts& t : {german, english}) {
            RegisterForm(t);
            RegisterErrorDialog(t);
        }
        // The first string has the seven parts of an MFC document template string, separated by
        // line feeds. Parts 2, 4 and 5 are empty, but their line feeds must stay, or
        // Nobrak.Document would move out of places 6 and 7.
        zumo::StringTable::Add(LANG_GERMAN, {{IDR_MAINFRAME, "Nobrak\n\nNobrak\n\n\nNobrak.Document\nNobrak.Document"},
                                             {IDS_APP_TITLE, kAppName},
                                             {IDS_LANGUAGE, "GERMAN"}});
        // IDS_LANGUAGE is the one entry whose value differs from the German table, so looking it
        // up shows which table answered.
        zumo::StringTable::Add(LANG_ENGLISH, {{IDR_MAINFRAME, "Nobrak\n\nNobrak\n\n\nNobrak.Document\nNobrak.Document"},
                                              {IDS_APP_TITLE, kAppName},
                                              {IDS_LANGUAGE, "ENGLISH"}});
        return true;
    }();
    (void)registered;
}

} // namespace nobrak
