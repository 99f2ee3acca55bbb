/*
 * Holds the texts, dialogs, menu and shortcuts of the archive tool as tables and hands them to the
 * platform's resource registries. One Texts record per language runs through the same functions,
 * so both languages get the same ids and layouts. The menu stands apart, because its entries carry
 * both languages at once. RegisterDorrikResources does the whole job on its first call and nothing
 * on later ones; MessageText calls it itself, so a message can be fetched without any preparation.
 */
#include "companions/dorrik/DorrikTexts.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/VirtualKeys.h"

namespace dorrik {

namespace {

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;
using zumo::MenuItemDescription;

// The texts of one language; the string table holds the first part, the dialogs the rest.
struct Texts {
    WORD language;
    // Stored under IDS_LANGUAGE, so that loading that string tells which language is in use.
    const char* languageWord;
    const char* sizeColumn;
    const char* pathColumn;
    // The index is the message id less 1101: index 16 is 1117, the short password. A null entry
    // keeps the place of an id without text; removing it would shift the messages behind it by one
    // id.
    const char* messages[18]; // 1101 to 1118; 1108 is unused
    const char* aboutCaption;
    const char* aboutLine;
    const char* passwordCaption;
    // The 8 is written out here and in message 1117, in both languages; a change of
    // kMinPasswordLength has to be repeated in these four texts.
    const char* passwordLabel;
    const char* repeatLabel;
    const char* hideCheck;
    const char* cancel;
    const char* explorerCaption;
    const char* explorerText;
    const char* explorerButton;
    const char* close;
    const char* capacityCaption;
};

// The values are matched to the members of Texts by position. A new member needs its value at the
// same place in both tables, and since nearly all members are plain strings, two swapped values
// still compile.
const Texts kEnglish{
    LANG_ENGLISH,
    "ENGLISH",
    "Size",
    "Path",
    {"Please create a new archive or open an existing archive first.",
     "ERROR \n\n The maximum number of files has been reached. \n Max: %d files",
     "ERROR \n\n The file has already been added", "Please select the file in the list first",
     "ERROR \n\n The file is too large!\n Maximum file size: %d MB",
     "ERROR \n\n The maximum size of the archive has been reached! \n Maximum archive size: %d MB",
     "ERROR \n\n The file could not be added to the archive", nullptr, "Size of archive: %d Byte",
     "Size of archive: %d KB", "File count: %d", "Password protection: on", "Password protection: off",
     "Please create a new archive or open an existing archive first.", "ERROR \n\n The file cannot be created",
     "The password is incorrect", "The password must contain at least 8 characters", "The passwords do not match"},
    "About Dorrik",
    "ZUMO-Vandora  Add-on Software",
    "Password",
    "Password (at least 8 characters)",
    "Repeat password",
    "Hide the password",
    "Cancel",
    "Launch Windows Explorer",
    "Files can also be dragged using Drag&&Drop from Windows Explorer into the main window. Multiple selection is "
    "possible.",
    "Launch Windows Explorer",
    "Close",
    "Archive Capacity",
};

// Captions, labels and messages pass through CString::FromUtf8, so the umlauts come out right only
// while this source is stored as UTF-8.
const Texts kGerman{
    LANG_GERMAN,
    "GERMAN",
    "Größe",
    "Pfad",
    {"Bitte zuerst ein neues Archiv erstellen oder ein bestehendes Archiv öffnen.",
     "FEHLER \n\n Die maximale Anzahl von Dateien ist erreicht. \n Max: %d Dateien",
     "FEHLER \n\n Die Datei wurde bereits hinzugefügt", "Bitte zuerst die Datei in der Liste selektieren",
     "FEHLER \n\n Die Date ist zu groß!\n Maximale Dateigröße: %d MB",
     "FEHLER \n\n Die maximale Größe des Archivs ist erreicht ! \n Maximale Archivgröße: %d MB",
     "FEHLER \n\n Die Datei konnte nicht dem Archiv hinzugefügt werden", nullptr, "Size of Archive: %d Byte",
     "Size of Archive: %d KB", "File Count: %d", "Password Protection: on", "Password Protection: off",
     "Bitte zuerst ein neues Archiv erstellen oder ein bestehendes Archiv öffnen",
     "FEHLER \n\n Die Datei kann nicht erstellt werden", "Das Passwort ist nicht korrekt",
     "Das Passwort muss wenigstens 8 Zeichen aufweisen", "Die Passwörter sind nicht identisch"},
    "Info über Dorrik",
    "Add-on Programm zur ZUMO-Vandora Software",
    "Passwort-Eingabe",
    "Passwort (mindestens 8 Zeichen)",
    "Passwort wiederholen",
    "Passwort verdeckt eingeben",
    "Abbrechen",
    "Windows Explorer starten",
    "Dateien können auch vom Windows Explorer mit Drag&&Drop in das Hauptfenster gezogen werden. Mehrfachselektion "
    "ist möglich.",
    "Windows Explorer starten",
    "Schließen",
    "Archiv Kapazität",
};

// Fills the string table of one language in two steps: first the fixed strings, then the numbered
// messages.
void AddStrings(const Texts& t)
{
    // The first string is the document template string, whose parts are separated by line feeds
    // and told apart by position: window title, document name (left empty), new-file name, file
    // filter, extension, and the type's registered id and name. A part without text still needs
    // its line feed.
    zumo::StringTable::Add(t.language, {{IDR_MAINFRAME, "Dorrik\n\nDorrik\nDorrik Files (*.zumoar)\n.zumoar\n"
                                                        "Dorrik.Document\nDorrik.Document"},
                                        {IDS_APP_TITLE, "Dorrik"},
                                        {IDS_LANGUAGE, t.languageWord},
                                        {IDS_COLUMN_NAME, "Name"},
                                        {IDS_COLUMN_SIZE, t.sizeColumn},
                                        {IDS_COLUMN_PATH, t.pathColumn}});
    // IDS_NO_ARCHIVE + i turns the index back into the id: i = 8 gives 1109. The null at i = 7 is
    // passed over, so the table gets no string 1108. The bound has to match the array size in
    // Texts.
    for (UINT i = 0; i < 18; ++i)
        if (t.messages[i])
            zumo::StringTable::Add(t.language, IDS_NO_ARCHIVE + i, CString::FromUtf8(t.messages[i]));
}

// A style of 0 makes an ordinary push button; each dialog passes BS_DEFPUSHBUTTON for the one
// button that the Enter key presses.
DialogItem Button(int id, const char* text, DWORD style = 0)
{
    return MakeDialogItem(ControlKind::PushButton, id, CString::FromUtf8(text), style);
}

// Builds the about box from two fixed lines, two fields without text and an OK button.
void RegisterAbout(const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_ABOUTBOX;
    d.language = t.language;
    d.caption = CString::FromUtf8(t.aboutCaption);
    DialogItem name = MakeDialogItem(ControlKind::Static, IDC_STATIC, "Dorrik", SS_NOPREFIX);
    name.width = 190;
    d.items.push_back(name);
    DialogItem line = MakeDialogItem(ControlKind::Static, IDC_STATIC, CString::FromUtf8(t.aboutLine), SS_NOPREFIX);
    line.width = 190;
    d.items.push_back(line);
    DialogItem version = MakeDialogItem(ControlKind::Static, IDC_ABOUT_VERSION, CString(), SS_NOPREFIX);
    version.label = "Version:";
    version.width = 100;
    d.items.push_back(version);
    DialogItem copyright = MakeDialogItem(ControlKind::Static, IDC_ABOUT_COPYRIGHT, CString(), SS_NOPREFIX);
    copyright.width = 190;
    d.items.push_back(copyright);
    d.buttons = {Button(IDOK, "OK", BS_DEFPUSHBUTTON)};
    DialogTemplate::Register(d);
}

// Builds the dialog CPasswordDlg works on; its data exchange finds the two edits and the check box
// by the ids given here.
void RegisterPassword(const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_PASSWORD;
    d.language = t.language;
    d.caption = CString::FromUtf8(t.passwordCaption);
    // ES_PASSWORD makes both edits start hidden. This has to agree with m_bHide, which starts as
    // TRUE in CPasswordDlg; otherwise the box and the fields would disagree until the first click.
    DialogItem password = MakeDialogItem(ControlKind::Edit, IDC_PASSWORD, CString(), ES_PASSWORD | ES_AUTOHSCROLL);
    password.label = CString::FromUtf8(t.passwordLabel);
    password.width = 120;
    DialogItem repeat = MakeDialogItem(ControlKind::Edit, IDC_REPEAT_PASSWORD, CString(), ES_PASSWORD | ES_AUTOHSCROLL);
    repeat.label = CString::FromUtf8(t.repeatLabel);
    repeat.width = 120;
    d.items = {
        password, repeat,
        MakeDialogItem(ControlKind::CheckBox, IDC_HIDE_PASSWORD, CString::FromUtf8(t.hideCheck), BS_AUTOCHECKBOX)};
    // IDOK leads to CPasswordDlg::OnOK and its check of the entry, while IDCANCEL leaves the
    // dialog without that check.
    d.buttons = {Button(IDOK, "OK", BS_DEFPUSHBUTTON), Button(IDCANCEL, t.cancel)};
    DialogTemplate::Register(d);
}

void RegisterFileManager(const Texts& t)
{
    DialogTemplate d;
    d.id = IDD_FILE_MANAGER;
    d.language = t.language;
    d.caption = CString::FromUtf8(t.explorerCaption);
    // SS_NOPREFIX is not passed here, unlike in the about box: the text writes its ampersand as
    // "&&", which a static control shows as a single "&" only while it handles prefixes.
    DialogItem text = MakeDialogItem(ControlKind::Static, IDC_STATIC, CString::FromUtf8(t.explorerText));
    text.width = 220;
    text.height = 24;
    d.items = {text};
    // The closing button has the id IDCANCEL, so the Escape key closes the dialog too.
    d.buttons = {Button(IDC_LAUNCH_FILE_MANAGER, t.explorerButton, BS_DEFPUSHBUTTON), Button(IDCANCEL, t.close)};
    DialogTemplate::Register(d);
}

// Builds six rows of a label and an empty value field. The labels stand in this function and not
// in Texts, so both languages share them; only the caption and the button text come from the
// record.
void RegisterCapacity(const Texts& t)
{
    static const struct {
        int id;
        const char* label;
    } fields[] = {
        {IDC_MAX_ARCHIVE_SIZE, "Maximum file size of archive:"},
        {IDC_MAX_FILE_COUNT, "Maximum number of files:"},
        {IDC_MAX_FILE_SIZE, "Maximum file size of a file to be inserted: "},
        {IDC_MAX_NAME_LENGTH, "Maximum length of path \\ filename (Num, characters):"},
        {IDC_CURRENT_SIZE, "Current file size of archive:"},
        {IDC_CURRENT_COUNT, "Current number of files in the archive:"},
    };
    DialogTemplate d;
    d.id = IDD_CAPACITY;
    d.language = t.language;
    d.caption = CString::FromUtf8(t.capacityCaption);
    for (const auto& f : fields) {
        // The value starts empty and is found by its id when the numbers are filled in; right
        // alignment puts the last digits of the rows under each other.
        DialogItem value = MakeDialogItem(ControlKind::Static, f.id, CString(), SS_RIGHT | SS_NOPREFIX);
        value.label = f.label;
        value.width = 90;
        d.items.push_back(value);
    }
    // The only button is both the default and IDCANCEL, so Enter and Escape both close the dialog.
    d.buttons = {Button(IDCANCEL, t.close, BS_DEFPUSHBUTTON)};
    DialogTemplate::Register(d);
}

// Takes the German text first and the English second, the same order as in
// MenuItemDescription::Popup; swapped arguments would compile and show the wrong language.
MenuItemDescription Item(UINT id, const char* german, const char* english)
{
    return {id, CString::FromUtf8(german), CString::FromUtf8(english), {}, 0};
}

// Registers one menu for both languages. In the texts, "&" marks the access key, "&&" stands for a
// visible ampersand, and the part after the tab is the shortcut shown at the right.
void RegisterMenu()
{
    const MenuItemDescription separator = MenuItemDescription::Separator();
    zumo::MenuResource::Register(
        IDR_MAINFRAME,
        {MenuItemDescription::Popup("&Archiv", "&Archive",
                                    {Item(ID_FILE_NEW, "&Neues Archiv\tStrg+N", "&New Archive\tCtrl+N"),
                                     Item(ID_FILE_OPEN, "Archiv ö&ffnen...\tStrg+O", "&Open Archive...\tCtrl+O"),
                                     Item(ID_FILE_SAVE, "Archiv &speichern\tStrg+S", "&Save Archive\tCtrl+S"),
                                     separator, Item(ID_CAPACITY, "Archiv &Kapazität...", "Archive &Capacity..."),
                                     separator, Item(ID_FILE_MRU_FILE1, "Zuletzt geöffnete Datei", "Recent File"),
                                     separator, Item(ID_APP_EXIT, "&Beenden", "E&xit")}),
         MenuItemDescription::Popup(
             "&Datei", "&File",
             {Item(ID_ADD_FILE, "Datei zum Archiv &hinzufügen...", "&Add File to Archive..."),
              Item(ID_REMOVE_FILE, "Datei aus dem Archiv &entfernen", "&Remove File from Archive")}),
         MenuItemDescription::Popup("&Drag&&Drop", "&Drag&&Drop",
                                    {Item(ID_FILE_MANAGER, "&Windows Explorer...", "&Windows Explorer...")}),
         MenuItemDescription::Popup(
             "A&ktion", "A&ction",
             {Item(ID_PASSWORD_ENCODE, "Dateien mit &Passwort verschlüsseln...", "&Password Encode Files...")}),
         MenuItemDescription::Popup("&Hilfe", "&Help",
                                    {Item(ID_APP_ABOUT, "&Info über Dorrik...", "&About Dorrik..."),
                                     Item(ID_HELP_ARCHIVE, "&Hilfe", "&Help")})});
    // The shortcut in a menu text is only display; these entries make the keys work. Both have to
    // be changed together, in the German "Strg+" and the English "Ctrl+" texts alike.
    zumo::MenuResource::RegisterAccelerators(IDR_MAINFRAME, {{FVIRTKEY | FCONTROL, 'N', WORD(ID_FILE_NEW)},
                                                             {FVIRTKEY | FCONTROL, 'O', WORD(ID_FILE_OPEN)},
                                                             {FVIRTKEY | FCONTROL, 'S', WORD(ID_FILE_SAVE)}});
}

} // namespace

void RegisterDorrikResources()
{
    // The initialiser of a static local runs once, on the first call, even when threads arrive
    // together. Nothing called inside may come back to this function, for instance through
    // MessageText, because re-entering an initialisation that is still running is undefined.
    static const bool registered = [] {
        for (const Texts* t : {&kGerman, &kEnglish}) {
            AddStrings(*t);
            RegisterAbout(*t);
            RegisterPassword(*t);
            RegisterFileManager(*t);
            RegisterCapacity(*t);
        }
        // Outside the loop, since one registration already covers both languages.
        RegisterMenu();
        return true;
    }();
    (void)registered;
}

// Loads the text and puts the number in where the text asks for one: MessageText(IDS_MAX_FILES,
// 1000) in English ends in "Max: 1000 files".
CString MessageText(UINT id, int number)
{
    RegisterDorrikResources();
    CString text;
    CString format = LoadString(id);
    // Only a text with "%d" goes through Format. The others are copied as they are, so the number
    // is ignored and a percent sign in them would not be taken for a format.
    if (format.Find(CString("%d")) >= 0)
        text.Format(format, number);
    else
        text = format;
    return text;
}

// Returns only after the user has closed the box, so a caller such as CPasswordDlg::OnOK can
// simply go on afterwards.
void ShowMessage(UINT id, int number)
{
    MessageBox(MessageText(id, number), LoadString(IDS_APP_TITLE), MB_OK);
}

} // namespace dorrik
