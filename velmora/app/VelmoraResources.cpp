/*
 * Builds the program's menus, toolbars, strings and About box in code and registers them under
 * their resource ids. RegisterVelmoraResources is the entry point: it runs the four registration
 * steps once, and code that looks up one of these ids needs that call first. A menu item carries
 * its German and English captions together, whereas strings and the About box are registered once
 * per language. The toolbars take their buttons from VelmoraToolBarCommands, which is also open to
 * other code.
 */
#include "velmora/app/VelmoraResources.h"

#include "velmora/app/CVelmoraView.h"
#include "velmora/app/VelmoraResource.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/ToolBarResource.h"

#include <QImage>

// The pictures live in a resource file of this static library; the program references it once so
// the linker keeps it.
static void InitVelmoraPictures()
{
    // The argument is the base name of the .qrc file. The macro declares the resource's init
    // function in the scope where it is used, so this helper must stay outside the unnamed
    // namespace; inside it the declaration would name another function and the link would fail.
    Q_INIT_RESOURCE(VelmoraResources);
}

namespace {

using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MenuItemDescription;

// In both captions "&" marks the mnemonic letter, and text after a tab is only the displayed
// shortcut. Writing a shortcut there does not make the key work; that takes an accelerator, as
// registered in RegisterMenus.
MenuItemDescription Item(UINT id, const char* german, const char* english)
{
    return MenuItemDescription{id, german, english, {}, 0};
}

MenuItemDescription Separator()
{
    return MenuItemDescription::Separator();
}

// Called once for each menu bar. The description is returned by value, so the two bars do not
// share items.
MenuItemDescription ProjectMenu()
{
    // ID_FILE_MRU_FILE1 is the standard id of the first recent-file entry, so this one item marks
    // the place of the recent projects, between its own separators.
    std::vector<MenuItemDescription> items{
        Item(ID_PROJECT_NEW, "&Neues Projekt erstellen...", "Create &new Project..."),
        Item(ID_PROJECT_OPEN, "Projekt ö&ffnen...", "&Open Project..."),
        Item(ID_PROJECT_CLOSE, "Projekt &schließen", "&Close Project"),
        Item(ID_PROJECT_SAVE, "Projekt s&peichern", "&Save Project"),
        Separator(),
        Item(ID_PROJECT_TEST, "Menü &testen...", "&Test Menu..."),
        Item(ID_PROJECT_COMPILE, "Projekt kompilieren...", "Compile Project..."),
        Item(ID_PROJECT_WEB_MENU, "Web-Menü erstellen (plattformunabhängig)...",
             "Create Web Menu (platform independent)..."),
        Separator(),
        Item(ID_PROJECT_UPDATE_APPS, "Projektanwendungen &aktualisieren...", "&Update Project Applications..."),
        Item(ID_PROJECT_BURN, "Projekt auf CD / DVD brennen...", "&Burn Project to CD / DVD..."),
        Item(ID_PROJECT_USB, "Projekt auf USB-Device kopieren...", "Copy Project to USB-Device..."),
        Item(ID_PROJECT_BACKUP, "Backup des Projektes anlegen...", "Create a Backup of the Project..."),
        Item(ID_PROJECT_EXAMPLE, "Projekt Beispiel laden...", "&Load Example..."),
        Separator(),
        Item(ID_PROJECT_REPOSITORY, "Projektverzeichnis ä&ndern...", "&Change Repository for Projects..."),
        Item(ID_PROJECT_OPEN_REPOSITORY, "Projektverzeichnis im &Explorer öffnen...",
             "Open &Repository in Windows Explorer..."),
        Separator(),
        Item(ID_FILE_MRU_FILE1, "Zuletzt geöffnetes Projekt", "Recent Project"),
        Separator(),
        Item(ID_APP_EXIT, "&Beenden", "E&xit"),
    };
    return MenuItemDescription::Popup("&Projekt", "&Project", std::move(items));
}

MenuItemDescription PageMenu()
{
    return MenuItemDescription::Popup(
        "&Seite", "P&age",
        {Item(ID_PAGE_MENU_WINDOW, "&Menüfenster", "&Menu Window"), Item(ID_PAGE_DESKTOP, "&Desktop", "&Desktop"),
         Item(ID_PAGE_SPLASH, "&Startbild", "&Splash Screen"), Separator(),
         Item(ID_PAGE_SUBMENUS, "&Untermenü-Seiten verwalten...", "&Manage Submenu pages...")});
}

MenuItemDescription ExtrasMenu()
{
    return MenuItemDescription::Popup(
        "E&xtras", "E&xtras",
        {Item(ID_EXTRAS_SETTINGS, "&Einstellungen", "&Settings"), Item(ID_EXTRAS_EXPLORER, "&Explorer", "&Explorer")});
}

MenuItemDescription AddOnMenu()
{
    return MenuItemDescription::Popup("&Zusatzsoftware", "&Add-on Software",
                                      {Item(ID_ADDON_ARCHIVE_TOOL, "&Dorrik...", "&Dorrik...")});
}

MenuItemDescription WindowMenu()
{
    return MenuItemDescription::Popup("&Fenster", "&Window",
                                      {Item(ID_WINDOW_MANAGER, "&Fenster...", "&Windows..."),
                                       Item(ID_VIEW_CUSTOMIZE, "&Anpassen...", "&Customize...")});
}

MenuItemDescription HelpMenu()
{
    return MenuItemDescription::Popup("&Hilfe", "&Help",
                                      {Item(ID_HELP_MANUAL, "&Handbuch...", "&Manual..."),
                                       Item(ID_HELP_VIDEO, "Video-Anleitungen...", "Video Instructions..."),
                                       Separator(),
                                       Item(ID_HELP_WEBSITE, "ZUMO-Vandora &Webseite...", "ZUMO-Vandora &Website..."),
                                       Item(ID_HELP_DOWNLOAD, "ZUMO-Vandora &Download...", "ZUMO-Vandora &Download..."),
                                       Separator(), Item(ID_HELP_SUPPORT, "&Support...", "&Support..."),
                                       Item(ID_HELP_CHECK_UPDATES, "Nach &Updates suchen...", "Check for &Updates..."),
                                       Separator(), Item(ID_APP_ABOUT, "&Info über Velmora...", "&About Velmora...")});
}

// The page window's menus: editing, the menu's properties, inserting objects and the buttons.
MenuItemDescription EditMenu()
{
    // The displayed key names differ by language (Strg, Ctrl), but the keys themselves are the
    // same for both. A shortcut changed here must also be changed in the accelerators of
    // RegisterMenus.
    return MenuItemDescription::Popup(
        "&Bearbeiten", "&Edit",
        {Item(ID_EDIT_COPY, "&Kopieren\tStrg+C", "&Copy\tCtrl+C"),
         Item(ID_EDIT_CUT, "&Ausschneiden\tStrg+X", "C&ut\tCtrl+X"),
         Item(ID_EDIT_PASTE, "&Einfügen\tStrg+V", "&Paste\tCtrl+V"), Separator(),
         Item(ID_UNDO_DELETE, "&Rückgängig: Löschen\tStrg+Z", "&Undo: Delete\tCtrl+Z")});
}

MenuItemDescription MenuPropertiesMenu()
{
    return MenuItemDescription::Popup(
        "&Menü-Eigenschaften", "&Menu Properties",
        {Item(ID_ACCESS_CONTROL, "&Zugriffskontrolle...", "&Access Control..."),
         Item(ID_TOOLTIP_AREA, "Tooltip-Bereich einfügen / bearbeiten...", "Insert / edit tooltip area...")});
}

// In the order of the menu commands 32875 to 32891 (CVelmoraView's insert commands).
MenuItemDescription ObjectsMenu()
{
    // The table holds captions only; a row's position decides its command. A row added, removed or
    // moved in the middle shifts the commands of the rows after it, so the table and the insert
    // commands must change together.
    static const struct {
        const char* german;
        const char* english;
    } kinds[] = {
        {"&Schaltfläche", "&Button"},
        {"Statischer &Text", "Static &text"},
        {"Text-&Area (Rtf-Text)", "Text &area (Rtf text)"},
        {"&Group Box", "&Group box"},
        {"&Untermenü-Seite", "&Submenu page"},
        {"&Bild", "&Image"},
        {"Bild&betrachter", "Image &viewer"},
        {"&Diashow", "Slides&how"},
        {"&Video / Sound", "&Video / Sound"},
        {"Dokument im Text-&Viewer", "Document in the text vie&wer"},
        {"&Archiv entpacken", "Unpack a&rchive"},
        {"Dateien &kopieren", "&Copy files"},
        {"&Popup-Menü", "&Popup menu"},
        {"&Listbox", "&List box"},
        {"&Web-Link", "&Web link"},
        {"&E-Mail", "&E-mail"},
        {"&Message Box", "&Message box"},
    };
    std::vector<MenuItemDescription> items;
    // Counts up by one per row. With the first command at 32875, "Button" gets 32875, "Image" in
    // the sixth row gets 32880, and "Message box" in the seventeenth gets 32891.
    UINT id = ID_MENU_INSERT_FIRST;
    for (const auto& kind : kinds)
        items.push_back(Item(id++, kind.german, kind.english));
    items.push_back(Separator());
    // Has an id of its own and is added after the loop, so it takes no part in the numbering of
    // the insert commands.
    items.push_back(Item(ID_OBJECT_LIST, "Objekt-&Liste...", "Object-&List..."));
    return MenuItemDescription::Popup("&Objekte", "&Objects", std::move(items));
}

MenuItemDescription ButtonsMenu()
{
    return MenuItemDescription::Popup(
        "Schaltflächen", "Buttons",
        {Item(ID_RESTYLE_BUTTONS, "&Aussehen aller Schaltflächen ändern", "&Change visual style of all buttons"),
         Item(ID_ALIGN_ROWS, "&Horizontal ausrichten ...", "Align &horizontally ..."),
         Item(ID_ALIGN_COLUMNS, "&Vertikal ausrichten...", "Align &vertically..."),
         Item(ID_TAB_ORDER, "&Aktivierungsreihenfolge (Tab-Order)...", "&Activation sequence (Tab-Order)...")});
}

void RegisterMenus()
{
    // The frame's bar has five menus. The page window's bar below repeats them and puts the five
    // menus for editing a page between Project and Extras, so a change in a shared builder shows
    // in both bars.
    zumo::MenuResource::Register(IDR_MAINFRAME, {ProjectMenu(), ExtrasMenu(), AddOnMenu(), WindowMenu(), HelpMenu()});
    zumo::MenuResource::Register(IDR_VelmoraTYPE, {ProjectMenu(), EditMenu(), PageMenu(), MenuPropertiesMenu(),
                                                   ObjectsMenu(), ButtonsMenu(), ExtrasMenu(), AddOnMenu(),
                                                   WindowMenu(), HelpMenu()});
    // The standard editing keys, and Ctrl+Z for undoing the last delete.
    std::vector<ACCEL> keys = zumo::StandardEditAccelerators();
    // FVIRTKEY makes 'Z' a virtual key code instead of a character, so the match does not depend
    // on upper or lower case; FCONTROL demands Ctrl. The command is the one the Undo item in
    // EditMenu sends.
    keys.push_back({FVIRTKEY | FCONTROL, 'Z', ID_UNDO_DELETE});
    // Registered under the id of the page window's menu; no keys are registered here for
    // IDR_MAINFRAME.
    zumo::MenuResource::RegisterAccelerators(IDR_VelmoraTYPE, std::move(keys));
}

void RegisterToolBars()
{
    // Must run before the pictures are loaded: until the resource is initialised, the ":/velmora"
    // paths do not resolve, and QImage would yield null images without raising an error.
    InitVelmoraPictures();
    const QImage pictures(QStringLiteral(":/velmora/toolbar.png"));
    const QImage large(QStringLiteral(":/velmora/toolbar@2x.png"));
    // 129 is the high-colour toolbar; 128 the plain one with the same buttons and pictures.
    for (UINT id : {IDR_MAINFRAME, IDR_MAINFRAME_256}) {
        zumo::ToolBarResource bar;
        bar.id = id;
        bar.buttonSize = CSize(16, 15);
        bar.commands = VelmoraToolBarCommands();
        // Copies of a QImage share their pixels, so giving the same pictures to both bars costs no
        // second load.
        bar.pictures = pictures;
        bar.pictures2x = large;
        zumo::ToolBarResource::Register(bar);
    }
}

void RegisterStrings()
{
    // The IDR_VelmoraTYPE string is a document string of seven parts separated by line feeds, read
    // by position. The leading line feed leaves the first part, the window title, empty; the
    // fourth is the file filter's text and the fifth the extension ".MENUP". Dropping a line feed
    // would shift the parts after it. IDS_UI_LANGUAGE holds the name of the language, not a
    // translated text.
    zumo::StringTable::Add(
        LANG_ENGLISH,
        {{IDR_MAINFRAME, "Velmora"},
         {IDR_VelmoraTYPE, "\nVelmora\nVelmora\nVelmora Files (*.MENUP)\n.MENUP\nVelmora.Document\nVelmora.Document"},
         {IDS_TOOLBAR_STANDARD, "Standard"},
         {IDS_TOOLBAR_CUSTOMIZE, "Customize..."},
         {IDS_WINDOWS_MANAGER, "&Windows..."},
         {IDS_SHORTCUTS, "Shortcuts"},
         {IDS_OUTLOOKBAR, "Outlook Bar"},
         {IDS_UI_LANGUAGE, "ENGLISH"},
         {IDS_UPDATE_FINISHED, "The software was successfully updated. \n\n Open your project(s) and select "
                               "\"Project – Update project application…\" from the menu bar."},
         {IDS_MENU_OBJECTS, "Menu Objects."},
         {IDS_NEWER_VERSION, "WARNING! \n\n A newer software version is available \n\n Please select "
                             "\"Help – Check for updates…\" from the menu bar."},
         {IDS_SAVE_PROJECT, "Save project?"}});
    // Holds the same twelve ids as the English table, so a new string needs an entry in both. In
    // the document string only the filter text is translated; the extension and the document type
    // names stay the same. The two update messages direct the user to menu entries by caption, so
    // renaming those entries in ProjectMenu or HelpMenu calls for a change here in both languages.
    zumo::StringTable::Add(
        LANG_GERMAN,
        {{IDR_MAINFRAME, "Velmora"},
         {IDR_VelmoraTYPE, "\nVelmora\nVelmora\nVelmora-Dateien (*.MENUP)\n.MENUP\nVelmora.Document\nVelmora.Document"},
         {IDS_TOOLBAR_STANDARD, "Standard"},
         {IDS_TOOLBAR_CUSTOMIZE, "Anpassen..."},
         {IDS_WINDOWS_MANAGER, "&Fenster..."},
         {IDS_SHORTCUTS, "Verknüpfungen"},
         {IDS_OUTLOOKBAR, "Outlook-Leiste"},
         {IDS_UI_LANGUAGE, "GERMAN"},
         {IDS_UPDATE_FINISHED, "Die Software wurde erfolgreich aktualisiert. \n\n Öffnen Sie Ihr(e) Projekt(e) und "
                               "wählen Sie in der Menüleiste \"Projekt – Projektanwendungen aktualisieren…\"."},
         {IDS_MENU_OBJECTS, "Menü-Objekte."},
         {IDS_NEWER_VERSION, "ACHTUNG! \n\n Eine neuere Softwareversion ist verfügbar \n\n Bitte wählen Sie in "
                             "der Menüleiste \"Hilfe – Nach Updates suchen…\"."},
         {IDS_SAVE_PROJECT, "Projekt speichern?"}});
}

DialogTemplate AboutBox(WORD language, const char* caption, const char* name, const char* versionLabel)
{
    DialogTemplate d;
    d.id = IDD_ABOUTBOX;
    d.language = language;
    d.caption = caption;
    zumo::DialogItem title = zumo::MakeDialogItem(ControlKind::Static, IDC_STATIC, name);
    title.width = 160;
    d.items.push_back(title);
    // The text starts empty, and the control has its own id, unlike the two IDC_STATIC texts, so
    // that it can be found and filled. The word "Version:" is kept apart in the label, so setting
    // the text does not overwrite it.
    zumo::DialogItem version = zumo::MakeDialogItem(ControlKind::Static, IDC_ABOUT_VERSION, "");
    version.label = versionLabel;
    version.width = 80;
    d.items.push_back(version);
    zumo::DialogItem copyright = zumo::MakeDialogItem(ControlKind::Static, IDC_STATIC, "Copyright (C) ZU-MO");
    copyright.width = 160;
    d.items.push_back(copyright);
    // As the default button it also answers the Enter key.
    d.buttons.push_back(zumo::MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON));
    return d;
}

void RegisterDialogs()
{
    // Both templates carry the id IDD_ABOUTBOX and are told apart by their language alone. The
    // calls differ only in language and caption.
    DialogTemplate::Register(AboutBox(LANG_ENGLISH, "About Velmora", "ZUMO-Vandora Velmora", "Version:"));
    DialogTemplate::Register(AboutBox(LANG_GERMAN, "Info über Velmora", "ZUMO-Vandora Velmora", "Version:"));
}

} // namespace

// The buttons from left to right, where 0 stands for a separator: nine entries give seven buttons
// in groups of three, two and two. The list is built on the first call and lives until the program
// ends, so callers may keep the reference.
const std::vector<UINT>& VelmoraToolBarCommands()
{
    static const std::vector<UINT> commands{
        ID_PROJECT_NEW, ID_PROJECT_OPEN, ID_PROJECT_SAVE, 0, ID_PROJECT_TEST, ID_PROJECT_COMPILE, 0,
        ID_HELP_MANUAL, ID_APP_ABOUT};
    return commands;
}

void RegisterVelmoraResources()
{
    // The initialiser of a local static runs once, even if several threads arrive together, so
    // later calls register nothing again. If a step throws, the variable stays uninitialised and
    // the next call starts over with the menus. The steps do not use each other's results;
    // RegisterToolBars initialises the pictures it needs itself.
    static const bool registered = [] {
        RegisterMenus();
        RegisterToolBars();
        RegisterStrings();
        RegisterDialogs();
        return true;
    }();
    (void)registered;
}
