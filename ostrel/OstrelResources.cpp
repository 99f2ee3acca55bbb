/*
 * Builds the viewer's strings, About box, menus and toolbars in code and hands them to the
 * platform's resource registries. RegisterOstrelResources drives the work: each Texts record feeds
 * AddStrings and RegisterAbout, one drawn strip serves both toolbars, and the menus follow on
 * every call. The pictures and the commands are matched by position only, so the cells in
 * ToolBarPictures and the list in ToolBarCommands have to change together.
 */
#include "OstrelResources.h"

#include "platform/core/CString.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MenuResource.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/ToolBarResource.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace ostrel {

namespace {

using zumo::DialogItem;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;
using zumo::MenuItemDescription;

// The drawing coordinates in ToolBarPictures are written for a cell of this size and do not scale
// with it.
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

// The wording of one language. The records below are filled by position, so a new field needs its
// value at the same place in both of them.
struct Texts {
    WORD language;
    const char* oleFailed;
    const char* languageWord;
    const char* customize;
    const char* contents;
    const char* search;
    const char* favourites;
    const char* editMenu;
    const char* indicators[3];
    const char* aboutCaption;
    const char* makerLine;
};

const Texts kGerman{LANG_GERMAN,
                    "OLE-Initialisierung fehlgeschlagen. Stellen Sie sicher, dass die OLE-Bibliotheken die richtige "
                    "Version haben.",
                    "GERMAN",
                    "Anpassen...",
                    "Inhalt",
                    "Suchen",
                    "Favoriten",
                    "Bearbeiten",
                    {"UF", "NUM", "RF"},
                    "Info über Ostrel",
                    "Ein Programm von ZU-MO"};

const Texts kEnglish{LANG_ENGLISH,
                     "OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
                     "ENGLISH",
                     "Customize...",
                     "Content",
                     "Search",
                     "Favorites",
                     "Edit",
                     {"CAP", "NUM", "SCRL"},
                     "About Ostrel",
                     "A program by ZU-MO"};

void AddStrings(const Texts& t)
{
    using zumo::StringTable;
    // The first string is the document string, whose seven parts are told apart by their position
    // between the "\n" marks. The empty second part (the document name) therefore has to stay, or
    // the filter and the extension after it would move up by one.
    StringTable::Add(t.language, {{IDR_MAINFRAME,
                                   "Ostrel\n\nOstrel\nOstrel Files (*.qbvf)\n.qbvf\nOstrel.Document\nOstrel.Document"},
                                  {IDP_OLE_INIT_FAILED, t.oleFailed},
                                  {IDS_TOOLBAR_STANDARD, "Standard"},
                                  {IDS_TOOLBAR_CUSTOMIZE, t.customize},
                                  {IDS_UI_LANGUAGE, t.languageWord},
                                  {IDS_CONTENTS_PANE, t.contents},
                                  {IDS_SEARCH_PANE, t.search},
                                  {IDS_FAVOURITES_PANE, t.favourites},
                                  {IDS_EXPLORER, "Explorer"},
                                  {IDS_EDIT_MENU, t.editMenu},
                                  {ID_INDICATOR_CAPS, t.indicators[0]},
                                  {ID_INDICATOR_NUM, t.indicators[1]},
                                  {ID_INDICATOR_SCRL, t.indicators[2]}});
}

void RegisterAbout(const Texts& t)
{
    // The name and the maker's line carry IDC_STATIC because nothing has to address them. The
    // version and the link have ids of their own and start with an empty text. SS_NOPREFIX shows
    // an "&" as it is instead of underlining the next letter.
    DialogTemplate d;
    d.id = IDD_ABOUTBOX;
    d.language = t.language;
    d.caption = CString::FromUtf8(t.aboutCaption);
    DialogItem name = MakeDialogItem(zumo::ControlKind::Static, IDC_STATIC, "Ostrel", SS_NOPREFIX);
    name.width = 180;
    DialogItem version = MakeDialogItem(zumo::ControlKind::Static, IDC_ABOUT_VERSION, CString(), SS_NOPREFIX);
    version.label = "Version:";
    version.width = 100;
    DialogItem maker =
        MakeDialogItem(zumo::ControlKind::Static, IDC_STATIC, CString::FromUtf8(t.makerLine), SS_NOPREFIX);
    maker.width = 180;
    DialogItem link = MakeDialogItem(zumo::ControlKind::PushButton, IDC_ABOUT_LINK, CString());
    link.width = 180;
    d.items = {name, version, maker, link};
    d.buttons = {MakeDialogItem(zumo::ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON)};
    DialogTemplate::Register(d);
}

// Holds both languages in one description, so a menu is registered once and not once per language
// as the strings are.
MenuItemDescription Item(UINT id, const char* german, const char* english)
{
    return {id, CString::FromUtf8(german), CString::FromUtf8(english), {}, 0};
}

void RegisterMenu()
{
    // The list grows in display order: German gets Print, Print Preview and Print Setup, any other
    // resource language just the first and the last.
    std::vector<MenuItemDescription> printItems{Item(ID_FILE_PRINT, "&Drucken...", "&Print...")};
    if (zumo::ResourceLanguage() == LANG_GERMAN)
        printItems.push_back(Item(ID_FILE_PRINT_PREVIEW, "Seitena&nsicht", "Print Pre&view"));
    printItems.push_back(Item(ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", "P&rint Setup..."));
    zumo::MenuResource::Register(
        IDR_MAINFRAME,
        {MenuItemDescription::Popup("&Betrachter", "&Viewer", {Item(ID_APP_EXIT, "&Beenden", "E&xit")}),
         MenuItemDescription::Popup("&Navigation", "&Navigation",
                                    {Item(ID_NAVIGATE_HOME, "&Startseite", "&Home"),
                                     Item(ID_NAVIGATE_BACK, "&Zurück", "&Back"),
                                     Item(ID_NAVIGATE_FORWARD, "&Vorwärts", "&Forward")}),
         MenuItemDescription::Popup("&Bearbeiten", "&Edit",
                                    {Item(ID_EDIT_COPY, "&Kopieren\tStrg+C", "&Copy\tCtrl+C"),
                                     Item(ID_FIND_ON_PAGE, "Auf der Seite &suchen...", "&Find on this Page...")}),
         MenuItemDescription::Popup("&Drucken", "&Print", std::move(printItems)),
         MenuItemDescription::Popup("&Hilfe", "&Help",
                                    {Item(ID_APP_ABOUT, "&Info über Ostrel...", "&About Ostrel...")})});
    // The page's context menu, named by string 306.
    zumo::MenuResource::Register(IDR_EDIT_CONTEXT_MENU,
                                 {MenuItemDescription::Popup("Bearbeiten", "Edit",
                                                             {Item(ID_EDIT_CUT, "&Ausschneiden", "Cu&t"),
                                                              Item(ID_EDIT_COPY, "&Kopieren", "&Copy"),
                                                              Item(ID_EDIT_PASTE, "&Einfügen", "&Paste")})});
}

// One picture per button: a house, a page with an arrow to the right and to the left, the arrows
// back and forward, a star, a magnifier, a printer and a question mark.
QImage ToolBarPictures()
{
    // Has to equal the number of entries in ToolBarCommands that are not ID_SEPARATOR, as gaps
    // have no picture. Nine pictures make a strip of 144 x 15 pixels.
    constexpr int kPictures = 9;
    QImage strip(kButtonWidth * kPictures, kButtonHeight, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the strip is cleared before anything is painted on
    // it.
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(0x20, 0x40, 0x80);
    p.setPen(QPen(ink, 1.2));
    // Moves the origin to the left edge of a cell, for example to x = 48 for index 3. The reset is
    // needed because translate adds to the earlier shift. Pen and brush carry over from cell to
    // cell, so each picture sets what it needs.
    auto cell = [&](int index) {
        p.resetTransform();
        p.translate(index * kButtonWidth, 0);
    };

    cell(0);
    p.setBrush(QColor(0xF0, 0xD0, 0x80));
    p.drawPolygon(QPolygon(
        {QPoint(2, 8), QPoint(8, 2), QPoint(14, 8), QPoint(12, 8), QPoint(12, 13), QPoint(4, 13), QPoint(4, 8)}));
    // Cell 1 is the next page, its arrow running from x = 9 to the tip at 14; cell 2 is the
    // previous page, from 6 to 1. The arrow is drawn after the page so that it lies on top.
    for (int index : {1, 2}) {
        cell(index);
        p.setBrush(Qt::white);
        p.drawRect(3, 1, 9, 12);
        p.setBrush(ink);
        const int tip = index == 1 ? 14 : 1;
        const int base = index == 1 ? 9 : 6;
        p.drawPolygon(QPolygon({QPoint(base, 8), QPoint(tip, 11), QPoint(base, 14)}));
    }
    // One seven-point arrow serves both directions: back has its tip at x = 1 and its tail at 14,
    // forward its tip at 15 and its tail at 2.
    for (int index : {3, 4}) {
        cell(index);
        p.setBrush(QColor(0x30, 0x90, 0x30));
        const bool back = index == 3;
        const int tip = back ? 1 : 15;
        const int base = back ? 7 : 9;
        const int tail = back ? 14 : 2;
        p.drawPolygon(QPolygon({QPoint(tip, 7), QPoint(base, 2), QPoint(base, 5), QPoint(tail, 5), QPoint(tail, 10),
                                QPoint(base, 10), QPoint(base, 13)}));
    }
    cell(5);
    p.setBrush(QColor(0xF0, 0xC0, 0x20));
    p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(10, 6), QPoint(15, 6), QPoint(11, 9), QPoint(13, 14), QPoint(8, 11),
                            QPoint(3, 14), QPoint(5, 9), QPoint(1, 6), QPoint(6, 6)}));
    cell(6);
    p.setBrush(QColor(0xD0, 0xE8, 0xFF));
    p.drawEllipse(2, 1, 8, 8);
    // The thick pen is for the magnifier's handle alone. The normal one is set again below, since
    // the printer in the next cell is outlined with the current pen.
    p.setPen(QPen(ink, 2.2));
    p.drawLine(9, 8, 14, 13);
    p.setPen(QPen(ink, 1.2));
    cell(7);
    // The printer is layered from back to front: the paper, the grey body from y = 6, then the
    // printed sheet from y = 10, which covers part of the body.
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 8, 5);
    p.setBrush(QColor(0xB0, 0xB0, 0xB0));
    p.drawRect(1, 6, 14, 6);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 8, 4);
    cell(8);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRect(0, 0, kButtonWidth, kButtonHeight), Qt::AlignCenter, QStringLiteral("?"));
    return strip;
}

void RegisterToolBars()
{
    // Drawn once before the loop, because the plain and the high-colour toolbar get the same
    // pictures and commands.
    const QImage pictures = ToolBarPictures();
    for (UINT id : {IDR_MAINFRAME, IDR_MAINFRAME_256}) {
        zumo::ToolBarResource bar;
        bar.id = id;
        bar.buttonSize = CSize(kButtonWidth, kButtonHeight);
        bar.commands = ToolBarCommands();
        bar.pictures = pictures;
        zumo::ToolBarResource::Register(bar);
    }
}

} // namespace

// The nth entry that is not a separator takes the nth picture of the strip: ID_FIND_ON_PAGE is the
// seventh and so gets cell 6, the magnifier. Inserting or moving a command without its picture
// shifts the pictures of the buttons after it.
const std::vector<UINT>& ToolBarCommands()
{
    static const std::vector<UINT> commands{ID_NAVIGATE_HOME, ID_SEPARATOR,     ID_NEXT_PAGE,        ID_PREVIOUS_PAGE,
                                            ID_SEPARATOR,     ID_NAVIGATE_BACK, ID_NAVIGATE_FORWARD, ID_SEPARATOR,
                                            ID_ADD_BOOKMARK,  ID_SEPARATOR,     ID_FIND_ON_PAGE,     ID_SEPARATOR,
                                            ID_FILE_PRINT,    ID_SEPARATOR,     ID_APP_ABOUT};
    return commands;
}

void RegisterOstrelResources()
{
    // The initializer of a static local runs a single time, even with several threads calling,
    // which keeps the strings, dialogs and toolbars from being added twice. The value true exists
    // just to give the variable something to hold.
    static const bool registered = [] {
        for (const Texts* t : {&kGerman, &kEnglish}) {
            AddStrings(*t);
            RegisterAbout(*t);
        }
        RegisterToolBars();
        return true;
    }();
    (void)registered;
    // Stays outside the static block because its print entries depend on the resource language,
    // which may differ at the next call.
    RegisterMenu();
}

} // namespace ostrel
