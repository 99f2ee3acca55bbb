/*
 * Holds the German and English texts and hands them, with the dialog layouts, to the platform's
 * registries. One layout function per dialog is run once for each language, so both languages
 * share ids, sizes and order and differ only in the words. The string tables go in during the same
 * single pass. RegisterTambloResources has to run before the dialogs or JoinedStrings are used,
 * because they depend on these entries.
 */
#include "tools/tamblo/TambloTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/core/SystemLanguage.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/StringTable.h"

namespace tamblo {

namespace {

// One language's words for both dialogs. The initialisers below fill the members by position, so a
// new member has to be added at the same place in both; the pointers refer to string literals,
// which last for the whole run.
struct Texts {
    WORD language;
    const char* background;
    const char* titleBar;
    const char* menuBar;
    const char* buttons;
    const char* create;
    const char* cancel;
    const char* label;
    const char* selectCaption;
};

void RegisterForm(const Texts& t)
{
    using zumo::ControlKind;
    zumo::DialogTemplate form;
    form.id = IDD_FORM;
    form.language = t.language;
    zumo::DialogItem headline = MakeDialogItem(ControlKind::Static, IDC_HEADLINE, "ZUMO-Vandora Creator - Tamblo");
    headline.width = 200;
    zumo::DialogItem label = MakeDialogItem(ControlKind::Static, IDC_LABEL, t.label);
    label.width = 400;
    // The four selection buttons share one width; only the first passes false for beside, the
    // other three pass true.
    const auto choice = [](int id, const char* text, bool beside) {
        zumo::DialogItem button = MakeDialogItem(ControlKind::PushButton, id, text);
        button.width = 90;
        button.beside = beside;
        return button;
    };
    zumo::DialogItem preview = MakeDialogItem(ControlKind::Static, IDC_PREVIEW, "");
    // 600 x 450 pixels at the usual dialog units.
    preview.width = 400;
    preview.height = 262;
    form.items = {headline,
                  label,
                  choice(IDC_BACKGROUND, t.background, false),
                  choice(IDC_TITLEBAR, t.titleBar, true),
                  choice(IDC_MENUBAR, t.menuBar, true),
                  choice(IDC_BUTTONS, t.buttons, true),
                  preview};
    zumo::DialogItem create = MakeDialogItem(ControlKind::PushButton, IDC_CREATE, t.create, BS_DEFPUSHBUTTON);
    form.buttons = {create, MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel)};
    zumo::DialogTemplate::Register(form);
}

void RegisterSelectDialog(const Texts& t)
{
    using zumo::ControlKind;
    zumo::DialogTemplate dialog;
    dialog.id = IDD_SELECT;
    dialog.language = t.language;
    dialog.caption = t.selectCaption;
    // LVS_SINGLESEL allows one selected thumbnail at a time, and LVS_SHOWSELALWAYS keeps it marked
    // while another control has the focus.
    zumo::DialogItem list =
        MakeDialogItem(ControlKind::ListCtrl, IDC_THUMBNAILS, "", LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    list.width = 120;
    list.height = 262;
    // Uses the form's preview id and size again; a control id has to be unique only within its own
    // dialog.
    zumo::DialogItem preview = MakeDialogItem(ControlKind::Static, IDC_PREVIEW, "");
    preview.width = 400;
    preview.height = 262;
    preview.beside = true;
    zumo::DialogItem info = MakeDialogItem(ControlKind::Static, IDC_INFO, "");
    info.width = 526;
    dialog.items = {list, preview, info};
    // The default button, so Enter accepts the selection; "OK" reads the same in both languages
    // and is therefore not part of Texts.
    zumo::DialogItem ok = MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON);
    dialog.buttons = {ok, MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.cancel)};
    zumo::DialogTemplate::Register(dialog);
}

} // namespace

void RegisterTambloResources()
{
    // The initialiser of a function-local static runs once, even when several threads call, so
    // later calls skip the registration.
    static const bool registered = [] {
        const Texts german{LANG_GERMAN,         "Hintergrund-Bild ...",
                           "Titel-Leiste ...",  "Menu-Leiste ...",
                           "Schaltflächen ...", "Projekt erstellen",
                           "Abbrechen",         "Ein neues Projekt mit den gewählten Ressourcen erstellen:",
                           "Resource wählen"};
        const Texts english{LANG_ENGLISH,     "Background Image ...",
                            "Title Bar ...",  "Menu Bar ...",
                            "Buttons ...",    "Create project",
                            "Cancel",         "Create a new project with the selected resources:",
                            "Select Resource"};
        // Two languages times two layouts give four registrations, told apart by dialog id and
        // language.
        for (const Texts& t : {german, english}) {
            RegisterForm(t);
            RegisterSelectDialog(t);
        }
        // The seven fields of an MFC document string, separated by newlines. Position gives the
        // meaning, so the empty fields keep their newlines: the first is the window title, the
        // last two are the file type's id and name.
        const char* const mainFrame = "Tamblo\n\nTamblo\n\n\nTamblo.Document\nTamblo.Document";
        // Both tables have to list the same ids. Texts that are shown joined bring their own
        // spaces and line breaks, because JoinedStrings puts nothing between them.
        zumo::StringTable::Add(
            LANG_GERMAN,
            {{IDS_OLE_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
             {IDR_MAINFRAME, mainFrame},
             {IDS_APP_TITLE, "Tamblo"},
             {IDS_INSTRUCTION1,
              "Ein Hintergrund-Bild und eine Titel-Leiste auswählen. \n Die Auswahl einer Menu-Leiste ist optional. "
              "\n Die Auswahl einer Schaltfläche (Button) ist optional wird aber empfohlen. \n\n"},
             {IDS_INSTRUCTION2, "Klicken Sie anschliessend auf die Schaltfläche \"Projekt erstellen\"."},
             {316, "Um den Tamblo zu nutzen gehen Sie so vor: \n\n"},
             {317, " - ZUMO-Vandora-Creator starten \n"},
             {318, " - von der Menu-Leiste wählen: \"Projekt - Neues Projekt\" \n"},
             {319, " - Im Dialog \"Neues Projekt\" wählen: \n      \"Ein neues Projekt mit Hilfe des Tamblos "
                   "erstellen\" \n"},
             {320, "Die Resource-Dateien können nicht über den Nobrak nachinstalliert werden. \n\n"},
             {321, "Bitte installieren Sie die Software neu. \n\n"},
             {IDS_DOWNLOAD, "Download: "},
             {IDS_FOLDER_GONE, "Der Ordner für die Vorlagen ist nicht mehr vorhanden: \n\n"}});
        // The text of IDS_FOLDER_GONE ends in two newlines, so that the folder added to it stands
        // on a line of its own.
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {{IDS_OLE_FAILED, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
             {IDR_MAINFRAME, mainFrame},
             {IDS_APP_TITLE, "Tamblo"},
             {IDS_INSTRUCTION1,
              "Select a background image and a title bar. \n The selection of a menu bar is optional. "
              "\n The selection of a button (Button) is optional but recommended. \n\n"},
             {IDS_INSTRUCTION2, "Then click the \"Create Project\" - button."},
             {316, "To use the Tamblo, proceed as follows: \n\n"},
             {317, " - Start ZUMO-Vandora Creator \n"},
             {318, " - Select from the menu bar: \"Project - Project new...\" \n"},
             {319, " - In the \"New Project\" dialog select: \n       \"Create new project with help of templates "
                   "(Tamblo)\" \n"},
             {320, "The resource files can not be installed with help of the Nobrak. \n\n"},
             {321, "Please reinstall the software. \n\n"},
             {IDS_DOWNLOAD, "Download: "},
             {IDS_FOLDER_GONE, "The folder for the templates is no longer available: \n\n"}});
        return true;
    }();
    (void)registered;
}

CString JoinedStrings(UINT first, UINT last)
{
    CString text;
    // Both ends are included: 316 to 319 joins four strings, and a first id above the last gives
    // an empty text.
    for (UINT id = first; id <= last; ++id)
        text += LoadString(id);
    return text;
}

} // namespace tamblo
