/*
 * Draws the panes' pictures from letter grids and registers their toolbars and strings.
 * OstrelPicture picks the grids for an id and Strip turns them into one image through ColourOf;
 * RegisterPaneResources uses the same path for its toolbar pictures, and the tree images are
 * fetched by id. The order of the grids in a strip is what ties a picture to its button or image
 * index.
 */
#include "PaneResources.h"

#include "platform/ui/StringTable.h"

#include "platform/ui/ToolBarResource.h"

#include <array>
#include <vector>

namespace {

using Art = std::array<const char*, 16>;

// '.' transparent, then a few colours.
QRgb ColourOf(char c)
{
    switch (c) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'y':
        return qRgb(255, 220, 90);
    case 'o':
        return qRgb(200, 150, 40);
    case 'w':
        return qRgb(255, 255, 255);
    case 'b':
        return qRgb(40, 80, 200);
    case 'g':
        return qRgb(30, 150, 40);
    case 'r':
        return qRgb(210, 40, 40);
    default:
        // Zero has alpha 0, so an unknown letter becomes a transparent pixel, while the qRgb
        // colours above are opaque.
        return 0;
    }
}

// Each grid needs 16 rows of 16 letters: Strip reads columns 0 to 15 of every row without checking
// its length.
const Art kFolder = {"................", "................", "..kkkkk.........", ".kyyyyyk........",
                     ".kyyyyyykkkkkkk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.",
                     ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.", ".kyyyyyyyyyyyyk.",
                     ".kyyyyyyyyyyyyk.", ".kkkkkkkkkkkkkk.", "................", "................"};
const Art kOpenFolder = {"................", "................", "..kkkkk.........", ".kyyyyyk........",
                         ".kyyyyyykkkkkk..", ".kyyyyyyyyyyyk..", ".kyykkkkkkkkkkkk", ".kyykooooooooook",
                         ".kykoooooooooook", ".kykooooooooook.", ".kkooooooooooook", ".kkoooooooooook.",
                         ".kooooooooooook.", ".kkkkkkkkkkkkkk.", "................", "................"};
const Art kPage = {"................", "...kkkkkkkk.....", "...kwwwwwwkk....", "...kwwwwwwkwk...",
                   "...kwbbbbwkkkk..", "...kwwwwwwwwwk..", "...kwbbbbbbbwk..", "...kwwwwwwwwwk..",
                   "...kwbbbbbbbwk..", "...kwwwwwwwwwk..", "...kwbbbbbbbwk..", "...kwwwwwwwwwk..",
                   "...kwbbbbbbbwk..", "...kwwwwwwwwwk..", "...kkkkkkkkkkk..", "................"};
// A page with a green arrow, used on both toolbars for ID_PANE_SHOW_SELECTED.
const Art kShowPage = {"................", "..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....",
                       "..kwbbbbwkkkk...", "..kwwwwwwwwwk...", "..kwbbbbbbbwk...", "..kwwwwwwwgwk...",
                       "..kwbbbbbbbggk..", "..kwwwgggggggg..", "..kwbbgggggggggg", "..kwwwgggggggg..",
                       "..kwbbbbbbbggk..", "..kwwwwwwwgwk...", "..kkkkkkkkkkk...", "................"};
const Art kBookmark = {"................", ".......kk.......", ".......kk.......", "......kyyk......",
                       "......kyyk......", "kkkkkkyyyykkkkkk", ".kyyyyyyyyyyyyk.", "..kyyyyyyyyyyk..",
                       "...kyyyyyyyyk...", "....kyyyyyyk....", "...kyyyyyyyyk...", "...kyyykkyyyk...",
                       "..kyyk....kyyk..", "..kyk......kyk..", ".kk..........kk.", "................"};
// Fills the place of ID_PANE_NO_COMMAND, so that the contents strip has as many pictures as the
// toolbar has commands.
const Art kEmpty = {"................", "................", "................", "................",
                    "................", "................", "................", "................",
                    "................", "................", "................", "................",
                    "................", "................", "................", "................"};

// Places the pictures side by side: picture p covers the columns p * 16 to p * 16 + 15, so column
// 3 of the third picture lands at x = 35.
QImage Strip(const std::vector<const Art*>& pictures, bool masked)
{
    QImage image(16 * static_cast<int>(pictures.size()), 16, QImage::Format_ARGB32);
    // The magenta has to stay equal to kPictureMask, which MakePaneTreeImages passes to the image
    // list as the transparent colour.
    const QRgb clear = masked ? qRgb(255, 0, 255) : qRgba(0, 0, 0, 0);
    for (int p = 0; p < static_cast<int>(pictures.size()); ++p)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const char c = (*pictures[static_cast<std::size_t>(p)])[static_cast<std::size_t>(y)][x];
                // The dot is handled here and not in ColourOf, because its colour depends on the
                // kind of strip.
                image.setPixel(p * 16 + x, y, c == '.' ? clear : ColourOf(c));
            }
    return image;
}

} // namespace

QImage OstrelPicture(UINT id)
{
    switch (id) {
    // Both tree ids give the same full-colour strip. The image indexes are 0 for the closed
    // folder, 1 for the open one and 2 for the page.
    case IDB_PANE_TREE:
    case IDB_PANE_TREE_24:
        return Strip({&kFolder, &kOpenFolder, &kPage}, true);
    // The bitmap id and the toolbar id of a pane lead to the same strip, so a picture changed here
    // changes for both.
    case IDB_PANE_CONTENTS_24:
    case IDR_PANE_CONTENTS:
        return Strip({&kShowPage, &kEmpty}, false);
    case IDB_PANE_FAVORITES_24:
    case IDR_PANE_FAVORITES:
        return Strip({&kBookmark, &kShowPage}, false);
    default:
        return QImage();
    }
}

void RegisterPaneResources()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work starts, so a later call returns at once and adds nothing twice.
    registered = true;
    // The commands stand in the order of the pictures in OstrelPicture; swapping two here without
    // the grids there would put the wrong picture on a button. ID_PANE_BOOKMARK has the same value
    // as ID_ADD_BOOKMARK of the main toolbar (32800), so both buttons send one command.
    const std::pair<UINT, std::vector<UINT>> bars[] = {{IDR_PANE_CONTENTS, {ID_PANE_SHOW_SELECTED, ID_PANE_NO_COMMAND}},
                                                       {IDR_PANE_FAVORITES, {ID_PANE_BOOKMARK, ID_PANE_SHOW_SELECTED}}};
    for (const auto& [id, commands] : bars) {
        zumo::ToolBarResource bar;
        bar.id = id;
        bar.buttonSize = CSize(16, 16);
        bar.commands = commands;
        bar.pictures = OstrelPicture(id);
        zumo::ToolBarResource::Register(bar);
    }
    // In the button texts the part before "\n" is the long description and the part after it the
    // short tip. The question has no second part.
    zumo::StringTable::Add(LANG_ENGLISH, {{ID_PANE_SHOW_SELECTED, "display selected page/refresh\ndisplay"},
                                          {ID_PANE_BOOKMARK, "Bookmark current page\nBookmark"},
                                          {IDS_SAVE_FAVORITES, "Save changed favorites list?"}});
    zumo::StringTable::Add(LANG_GERMAN, {{ID_PANE_SHOW_SELECTED, "selektierte Seite anzeigen/aktualisieren\nanzeigen"},
                                         {ID_PANE_BOOKMARK, "aktuelle Seite den Favoriten hinzufügen\nHinzufügen"},
                                         {IDS_SAVE_FAVORITES, "Geänderte Favoritenliste speichern?"}});
}
