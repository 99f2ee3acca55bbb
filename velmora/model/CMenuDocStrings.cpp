/*
 * Looks up a message text by its id: a loader set by the application is asked first, then a
 * built-in table of English and German pairs. The loader and the language choice are shared by the
 * whole process and affect only later look-ups.
 */
#include "CMenuDocStrings.h"

namespace {

struct StringEntry {
    UINT id;
    const char16_t* english;
    const char16_t* german;
};

// The %s and %d marks are returned unfilled, so both languages of an entry must keep the same
// marks in the same order.
const StringEntry kStrings[] = {
    {IDS_SUBMENU_MAXIMUM, u"The maximum number of submenus has been reached.",
     u"Die maximale Anzahl an Submenus ist erreicht."},
    {IDS_SUBMENU_FILE_EXISTS,
     u"The submenu: %s\n with the file: \n%s\n already exists. \n\n Do you want to use this file?",
     u"Das Submenu: %s\n mit der Datei: \n%s\n existiert bereits. \n\n Soll diese Datei verwendet werden?"},
    {IDS_BUTTON_LIMIT, u"Only %d buttons max per menu page are possible.",
     u"Es sind max. %d Schaltflächen pro Menüseite möglich."},
    {IDS_ITEM_LIMIT, u"Only %d items max per menu site are possible.",
     u"Es sind max. %d Objekte pro Menüseite möglich."},
    {IDS_LISTBOX_LIMIT, u"Only %d listbox-objects max per menu page are possible.",
     u"Es sind max. %d Listbox-Objekte pro Menüseite möglich."},
    {IDS_TEXTAREA_LIMIT, u"Only %d text-area-objects max per menu page are possible.",
     u"Es sind max. %d Textbereich-Objekte pro Menüseite möglich."},
    {IDS_POPUPMENU_LIMIT, u"Only %d popup menüs per menu page are possible.",
     u"Es sind max. %d Popup-Menüs pro Menüseite möglich."},
};

bool g_german = false;
std::function<bool(UINT, CString&)> g_loader;

} // namespace

void SetMenuDocStringLanguage(const CString& language)
{
    // Emptiness is tested before the first character is read; "german" gives true, "English" or an
    // empty text false.
    g_german = !language.IsEmpty() && (language[0] == u'G' || language[0] == u'g');
}

void SetMenuDocStringLoader(std::function<bool(UINT id, CString& text)> loader)
{
    g_loader = std::move(loader);
}

CString LoadMenuDocString(UINT id)
{
    CString text;
    // Calling an empty std::function would throw, hence the first test. A loader's true is final,
    // even with an empty text, and the language flag plays no part in it.
    if (g_loader && g_loader(id, text))
        return text;
    for (const StringEntry& entry : kStrings)
        if (entry.id == id)
            return CString(g_german ? entry.german : entry.english);
    return CString();
}
