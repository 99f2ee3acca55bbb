/*
 * Registers Gaskel's fixed strings, main menu, accelerators and about box with the layer, and
 * builds the about text and the context menu on request. RegisterGaskelResources enters the
 * strings in German and English but a single main menu, which MainMenu builds for the current
 * resource language. The context menu goes by the language text its caller passes instead. Nothing
 * here keeps state of its own, so each call builds its result afresh.
 */
#include "companions/gaskel/GaskelResources.h"

#include "companions/shared/CAboutDlg.h"

#include "platform/ui/CommandIds.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/VirtualKeys.h"

namespace gaskel {

namespace {

using zumo::MenuItemDescription;

// Both languages' texts go into each item whatever the flag says; `english` decides only whether
// the View menu is added.
std::vector<MenuItemDescription> MainMenu(bool english)
{
    std::vector<MenuItemDescription> menu = {
        MenuItemDescription::Popup("&Datei", "&File",
                                   {
                                       {ID_FILE_OPEN, "Ö&ffnen...\tStrg+O", "&Open...\tCtrl+O", {}, 0},
                                       MenuItemDescription::Separator(),
                                       {ID_FILE_PRINT, "&Drucken...\tStrg+P", "&Print...\tCtrl+P", {}, 0},
                                       {ID_FILE_PRINT_PREVIEW, "Seitena&nsicht", "Print Pre&view", {}, 0},
                                       {ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", "P&rint Setup...", {}, 0},
                                       MenuItemDescription::Separator(),
                                       {ID_APP_EXIT, "&Beenden", "E&xit", {}, 0},
                                   }),
        MenuItemDescription::Popup("&Bearbeiten", "&Edit",
                                   {
                                       {ID_EDIT_COPY, "&Kopieren\tStrg+C", "&Copy\tCtrl+C", {}, 0},
                                       {ID_EDIT_SELECT_ALL, "Alles &markieren\tStrg+A", "Select &All\tCtrl+A", {}, 0},
                                       MenuItemDescription::Separator(),
                                       {ID_EDIT_FIND, "&Suchen...\tStrg+F", "&Find...\tCtrl+F", {}, 0},
                                       {ID_EDIT_REPEAT, "&Weitersuchen\tF3", "Find &Next\tF3", {}, 0},
                                   }),
    };
    // Added between Edit and Help, so the order of the calls is the order in the bar: File, Edit,
    // View, Help with the flag set, File, Edit, Help without it.
    if (english)
        menu.push_back(MenuItemDescription::Popup("&Ansicht", "&View",
                                                  {{ID_VIEW_STATUS_BAR, "&Statusleiste", "&Status Bar", {}, 0}}));
    menu.push_back(MenuItemDescription::Popup("&Hilfe", "&Help",
                                              {{ID_APP_ABOUT, "&Info über Gaskel...", "&About Gaskel...", {}, 0}}));
    return menu;
}

} // namespace

void RegisterGaskelResources()
{
    // String 128 holds seven fields parted by line feeds, and a field's place gives its meaning:
    // the filter text is the fourth, ".rtf" the fifth. Empty fields must keep their line feed, or
    // the later ones move up.
    zumo::StringTable::Add(LANG_GERMAN, {{IDR_MAINFRAME, "Gaskel\n\nGaskel\nRTF-Dateien (*.rtf)\n.rtf\n\n"},
                                         {IDS_LANGUAGE, "GERMAN"},
                                         {57344, "Gaskel"}});
    zumo::StringTable::Add(LANG_ENGLISH, {{IDR_MAINFRAME, "Gaskel\n\nGaskel\nRTF Files (*.rtf)\n.rtf\n\n"},
                                          {IDS_LANGUAGE, "ENGLISH"},
                                          {57344, "Gaskel"}});
    // Any resource language other than German counts as English here and so gets the View menu.
    zumo::MenuResource::Register(IDR_MAINFRAME, MainMenu(zumo::ResourceLanguage() != LANG_GERMAN));
    // The key names after the tab in the menu texts are display only; these entries make the keys
    // work, the same ones in both languages. Copy has two keys, and VK_F1 + 2 is F3.
    zumo::MenuResource::RegisterAccelerators(IDR_MAINFRAME, {
                                                                {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                                                {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
                                                                {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                                                                {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
                                                                {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
                                                                {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND},
                                                                {FVIRTKEY, VK_F1 + 2, ID_EDIT_REPEAT},
                                                            });
    RegisterAboutBox(
        {CString("About Gaskel"), CString(u"Über Gaskel"), {CString("Gaskel, Version 1.0")}, CSize(252, 95)});
}

CString AboutText()
{
    // The outer group opened in the first piece is closed by the last one, so braces must stay
    // balanced when text is added. The colour table begins with an empty entry, which makes \cf1
    // the blue one; \fs22 counts half points, so the text is 11 points high.
    return CString("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031"
                   "{\\fonttbl{\\f0\\fswiss\\fcharset0 Calibri;}}"
                   "{\\colortbl ;\\red0\\green0\\blue255;}"
                   "\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\lang7\\f0\\fs22"
                   "{\\b Gaskel}\\par "
                   "Copyright (C) ZU-MO\\par "
                   "Web: {\\field{\\*\\fldinst{HYPERLINK \"https://www.zu-mo.example\"}}"
                   "{\\fldrslt{\\ul\\cf1 https://www.zu-mo.example}}}\\par "
                   "Support: {\\field{\\*\\fldinst{HYPERLINK \"mailto:support@zu-mo.example\"}}"
                   "{\\fldrslt{\\ul\\cf1 support@zu-mo.example}}}\\par "
                   "}");
}

std::vector<ContextMenuItem> ContextMenuItems(const CString& language)
{
    // Only the first letter counts: "GERMAN" gives the German texts, "ENGLISH" or an empty text
    // the English ones.
    const bool german = language.Left(1) == "G";
    // These texts are separate from MainMenu's, so a changed command text or key has to be edited
    // in both places. Select All already differs in its English mnemonic, "l" here and "A" there.
    return {
        {ID_EDIT_SELECT_ALL, german ? CString(u"Alles &markieren\tStrg+A") : CString(u"Select A&ll\tCtrl+A")},
        {ID_EDIT_COPY, german ? CString(u"&Kopieren\tStrg+C") : CString(u"&Copy\tCtrl+C")},
        {0, CString()},
        {ID_FILE_PRINT, german ? CString(u"&Drucken...\tStrg+P") : CString(u"&Print...\tCtrl+P")},
        {0, CString()},
        {ID_APP_EXIT, german ? CString(u"&Beenden") : CString(u"E&xit")},
    };
}

} // namespace gaskel
