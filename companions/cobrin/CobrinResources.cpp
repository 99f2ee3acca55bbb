/*
 * Registers the strings, menu, keys and about box that the viewer looks up by number.
 * RegisterCobrinResources is the single entry point; it runs its work once and fills the string
 * table for German and English separately, while each menu item carries both languages itself. The
 * application calls it before it creates its document template.
 */
#include "companions/cobrin/CobrinResources.h"

#include "companions/shared/CAboutDlg.h"

#include "platform/core/SystemLanguage.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"

namespace cobrin {

namespace {

using zumo::MenuItemDescription;

// Makes a plain command item. The part of a text after the tab is only shown beside the item; the
// key itself works through RegisterAccelerators, so both places must be changed together.
MenuItemDescription Item(UINT id, const char* german, const char* english)
{
    return {id, CString(german), CString(english), {}, 0};
}

void RegisterMenu()
{
    // The letter after & selects an item, so it should differ within one popup: "P&rint Setup..."
    // uses r because "&Print..." has taken P, and "Drucker&einrichtung..." uses e because of
    // "&Drucken...".
    zumo::MenuResource::Register(
        IDR_MAINFRAME,
        {MenuItemDescription::Popup("&Datei", "&File",
                                    {Item(ID_FILE_OPEN, "Ö&ffnen...\tStrg+O", "&Open...\tCtrl+O"),
                                     MenuItemDescription::Separator(),
                                     Item(ID_FILE_PRINT, "&Drucken...\tStrg+P", "&Print...\tCtrl+P"),
                                     Item(ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", "P&rint Setup..."),
                                     MenuItemDescription::Separator(), Item(ID_APP_EXIT, "&Beenden", "E&xit")}),
         MenuItemDescription::Popup("&Bearbeiten", "&Edit", {Item(ID_EDIT_COPY, "&Kopieren\tStrg+C", "&Copy\tCtrl+C")}),
         MenuItemDescription::Popup("&Hilfe", "&Help",
                                    {Item(ID_APP_ABOUT, "&Info über Cobrin...", "&About Cobrin...")})});
    // FVIRTKEY makes 'O', 'P' and 'C' key codes rather than characters, so Caps Lock makes no
    // difference.
    zumo::MenuResource::RegisterAccelerators(IDR_MAINFRAME, {{FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                                             {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
                                                             {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY}});
}

} // namespace

void RegisterCobrinResources()
{
    // A static local is initialised on the first call only, so later calls add nothing twice. The
    // lambda returns a value just to have something to initialise.
    static const bool registered = [] {
        // The IDR_MAINFRAME text has seven parts divided by line breaks, and a part is known by
        // its place, so the empty ones must stay. An id added here needs its counterpart in the
        // English table below.
        zumo::StringTable::Add(
            LANG_GERMAN,
            {{IDR_MAINFRAME, "Cobrin\n\nCobrin\n\n\nCobrin.Document\nCobrin.Document"},
             {IDP_OLE_INIT_FAILED, "OLE-Initialisierungsfehler. Stellen Sie sicher, dass die OLE-Bibliotheken in der "
                                   "richtigen Version vorliegen."},
             {IDS_LANGUAGE, "GERMAN"}});
        zumo::StringTable::Add(
            LANG_ENGLISH, {{IDR_MAINFRAME, "Cobrin\n\nCobrin\n\n\nCobrin.Document\nCobrin.Document"},
                           {IDP_OLE_INIT_FAILED,
                            "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
                           {IDS_LANGUAGE, "ENGLISH"}});
        RegisterMenu();
        RegisterAboutBox({CString("About Cobrin"), CString(), {CString("Cobrin, Version 1.0")}, CSize(244, 79)});
        return true;
    }();
    (void)registered;
}

} // namespace cobrin
