// The page writers of the web export: the head texts every page carries, one HTML page per menu page
// (the start page as the index file, each submenu page under its own name, all in the size and title
// of the start page) and the entry page that leads into the menu.
#include "CWebConverter.h"

#include "PageObjectWalk.h"
#include "WebText.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"
#include "velmora/shell/ProductSettings.h"

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"

#include "foundation/CPicture.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/LocalTime.h"

namespace {

// The entry page's forwarding delay in seconds: empty or below 5 gives 5, above 99 gives 99, a
// whole number in between stays as written (blanks around it included); anything else gives 5.
CString ClampedDelay(const CString& value)
{
    bool whole = false;
    const int seconds = value.toQString().trimmed().toInt(&whole);
    // The conversion also fails for a number too large for an int, so such a value gives 5 and not
    // 99.
    if (!whole || seconds < 5)
        return CString("5");
    if (seconds > 99)
        return CString("99");
    return value;
}

// The last part of a folder path ("...\WEBSERVER\menu" gives "menu").
CString LastPart(const CString& folder)
{
    CString part;
    GetFileNamePart(folder, part);
    return part;
}

} // namespace

// Composes the head lines once per run and keeps them in m_strMetaTags, from where InsertMetaTags
// copies them into the pages.
void CWebConverter::BuildMetaTags()
{
    CString text("<meta name=\"editor\" content=\"_EDITOR_\">\n<meta name=\"date\" content=\"_DATE_\">\n");
    SYSTEMTIME now;
    GetLocalTime(&now);
    // Month and day are padded to two digits, so month 3 is written as 03.
    ReplaceFirst(text, CString("_DATE_"),
                 CString::Formatted("%04i-%02i-%02i", int(now.wYear), int(now.wMonth), int(now.wDay)));
    const CProgVersion& version = AppState().m_version;
    const CString number =
        CString::Formatted("%d.%d.%d", int(version.GetMajor()), int(version.GetMinor()), int(version.GetRelease()));
    const CString editor =
        CString::Formatted("ZUMO-Vandora Vers.:%s", number) + " " + DefaultProductSettings().webSiteEnglish;
    ReplaceFirst(text, CString("_EDITOR_"), editor);
    // Must be set before the first template is loaded: LoadTemplate uses up the placeholder, and
    // an empty text would just remove it.
    m_strMetaTags = text;
}

void CWebConverter::BuildLanguageLine()
{
    // This is the opening html tag itself, which takes the place of the template's language
    // placeholder.
    m_strLanguageLine.Format("<html lang=\"%s\">\n", AppState().SelectsGerman() ? "de" : "en");
}

// Builds the whole page in memory from the menu template and writes it at the end. Window size,
// title and desktop colour are members that ConvertToWeb took from the start page, so submenu
// pages get them too; background, frame style and objects come from the page passed in.
void CWebConverter::WriteMenuPage(CMenuPage* page, CObjManager* objects)
{
    // A page has its own style block, so the numbers in its class names start afresh.
    ResetClassCounters();
    if (!objects || !page)
        return;
    CString text;
    if (!LoadTemplate(kMenuTemplate, text))
        return;
    InsertLanguageLine(text);
    InsertMetaTags(text);

    InsertStyleRules(text,
                     CString::Formatted("body{background-color:#%s;%s}\n", m_strDesktopColor, m_strFontDeclaration));
    const bool frameless = page->m_bFrameless;
    // A frameless page is exactly as large as the menu. Otherwise 10 and 34 pixels are added for
    // what surrounds the client area: across, 4 + 1 border + menu + 1 border + 4; down, 28 title
    // bar + 1 + menu + 1 + 4. A change to the client's offsets below has to be carried over here.
    if (frameless)
        InsertStyleRules(text, CString::Formatted(".win{width:%dpx;height:%dpx;margin:auto;margin-top:10px;"
                                                  "background-color:#%s;display:block;position:relative;}\n",
                                                  m_nMenuWidth, m_nMenuHeight, m_strWindowFrameColor));
    else
        InsertStyleRules(text, CString::Formatted(".win{width:%dpx;height:%dpx;margin:auto;margin-top:10px;"
                                                  "background-color:#%s;display:block;position:relative;"
                                                  "border:1px solid #%s;border-radius:5px;}\n",
                                                  m_nMenuWidth + 10, m_nMenuHeight + 34, m_strWindowFrameColor,
                                                  m_strWindowBorderColor));
    InsertStyleRules(text, CString(".titlebar{width:100%;height:28px;padding-left:20px;display:table-cell;"
                                   "color:#ffffff;vertical-align:middle;}\n"));

    ColorToHex(page->m_crBgColor, m_strPageColor);
    CString client;
    // The client area starts at the corner when frameless; otherwise it sits 28 pixels down, below
    // the title bar, and 4 pixels in.
    if (frameless)
        client.Format(".client{position:absolute;top:0px;left:0px;width:%dpx;height:%dpx;background-color:#%s;"
                      "display:block;_BGIMAGE_}\n",
                      m_nMenuWidth, m_nMenuHeight, m_strPageColor);
    else
        client.Format(".client{position:absolute;top:28px;left:4px;width:%dpx;height:%dpx;background-color:#%s;"
                      "display:block;border:1px solid #%s;_BGIMAGE_}\n",
                      m_nMenuWidth, m_nMenuHeight, m_strPageColor, m_strWindowBorderColor);
    CString background;
    if (page->m_bBgImage) {
        // The page keeps its files in the "%CURRENTDIR%" form, as the editor view reads them.
        CString picture = page->m_strBgImageFile;
        page->ExpandCurrentDirPath(picture);
        CString address;
        // The file is tested before it is copied. If either step fails, the background stays empty
        // and the page shows its plain colour.
        if (FileExists(picture) && CopyToResourceFolder(picture, m_strMenuFolder, address))
            background.Format("background-image:url(%s); background-repeat:no-repeat;", address);
    }
    // Filled while the rule is still a separate text; an empty background takes the placeholder
    // out.
    ReplaceFirst(client, CString("_BGIMAGE_"), background);
    InsertStyleRules(text, client);

    // The title is the author's plain text, shown as text as on the side pages.
    const CString title = HtmlText(m_strMenuTitle);
    // A frameless page has no title bar, so the marker is replaced by nothing.
    ReplaceFirst(text, CString("<!--_TITLEBAR_-->"),
                 frameless ? CString() : CString::Formatted("<div class=\"titlebar\">\n%s\n</div>\n", title));
    // The page's own placeholders are filled before the objects are written, so texts of objects
    // are not searched for them.
    ReplaceFirst(text, CString("_TITLE_"), title);

    WriteImages(objects, text);
    WriteGroupBoxes(objects, text);
    WriteStatics(objects, text);
    WriteButtons(objects, text);

    // These names are the targets BuildHref links to, so both places have to change together. The
    // submenu name is lower-cased because BuildHref lower-cases its link as well.
    if (page->m_PageType.GetCurrentName() == "MAINPAGE") {
        m_strCurrentPageFile = m_strMenuFolder + "\\index.htm";
    } else {
        CString name = page->m_strName;
        name.MakeLower();
        m_strCurrentPageFile = m_strMenuFolder + "\\" + name + ".htm";
    }
    AddCreatedFile(m_strCurrentPageFile);
    WritePageFile(text, m_strCurrentPageFile); // a failed write is not reported
}

// Goes through the start page's submenu list and writes a page for each name that can be found or
// loaded.
void CWebConverter::WriteSubmenuPages(CMenuPage* startPage)
{
    if (!startPage)
        return;
    CMenuDoc& doc = AppState().m_menuDoc;
    // A copy, because splitting takes the names off the list one by one until an empty name ends
    // the loop.
    CString list = startPage->m_strSubmenuList;
    for (;;) {
        CString name;
        SplitAtSeparator(name, list, CString("|"));
        if (name.IsEmpty())
            break;
        // A page the document holds is written as it is and left alone; any other is loaded for the
        // export and released afterwards, so the submenu table ends as it began.
        const bool named = doc.m_SubmenuManager.FindIndex(name) >= 0;
        // The flag above is read before anything is opened, since it records the state the table
        // has to return to.
        CMenuPage* page = doc.FindSubmenuPage(name);
        const bool opened = !page;
        if (opened)
            page = doc.OpenSubmenuPage(name);
        if (page)
            WriteSubmenuPage(page);
        // The release runs even if opening failed. A name the table already knew keeps its entry
        // and loses just the page; a name that was new is removed altogether.
        if (opened) {
            if (named)
                doc.m_SubmenuManager.DropPage(name);
            else
                doc.m_SubmenuManager.Remove(name);
        }
    }
}

// Loads the page's objects into a manager that lives for this call only. That is enough, as
// WriteMenuPage turns them into text before it returns.
void CWebConverter::WriteSubmenuPage(CMenuPage* page)
{
    if (!page)
        return;
    // Set up as the editor sets up the manager of a page it shows; no window paints these objects.
    CObjManager objects;
    // The bounds follow the page's own size, although WriteMenuPage draws the window in the size
    // of the start page.
    objects.m_rectBounds = CRect(0, 0, page->m_nWidth, page->m_nHeight - 15);
    objects.m_strProjectFolder = page->m_strProjectFolder;
    objects.LoadObjects(page->m_Profile);
    WriteMenuPage(page, &objects);
}

// Writes index.htm into the web server folder, one level above the menu pages, and returns true
// once the file exists. ConvertToWeb opens m_strPageToOpen on that result.
bool CWebConverter::WriteEntryPage(CMenuPage* startPage)
{
    // Cleared first, so that after an early return no page of an earlier run is left to open.
    m_strPageToOpen.Empty();
    if (!startPage)
        return false;
    const CString menuPart = LastPart(m_strMenuFolder);
    // The entry page lies outside the menu folder, so addresses into it need the folder name in
    // front, as in "menu/" plus the file name.
    const CString startAddress = menuPart + "/" + m_strIndexFileName;
    CString text;
    if (!LoadTemplate(kSplashTemplate, text))
        return false;
    const int doctype = text.Find(CString("<!doctype"));
    if (doctype < 0)
        return false;
    // The template begins with its settings, ahead of the doctype. They are cut off here, so they
    // are read below but do not reach the finished page.
    const CString settings = text.Left(doctype);
    text = text.Mid(doctype);

    CString language;
    ReadTemplateSetting(settings, "_LANGUAGE_", CString(), language);
    // Texts exist per language: with language "EN" the key read for the first text is
    // "_TEXT1_EN_".
    const CString suffix = language + "_";
    CString text1;
    CString text2;
    CString buttonText;
    CString redirect;
    CString delay;
    ReadTemplateSetting(settings, "_TEXT1_", suffix, text1);
    ReadTemplateSetting(settings, "_TEXT2_", suffix, text2);
    ReadTemplateSetting(settings, "_BUTTEXT_", suffix, buttonText);
    ReadTemplateSetting(settings, "_REDIRECT_", CString(), redirect);
    ReadTemplateSetting(settings, "_DELAYTIME_", CString(), delay);
    // Only this exact spelling turns forwarding on.
    const bool forwarding = redirect == "TRUE";
    delay = ClampedDelay(delay);

    // The width of the built-in placeholder, which stays in force unless a picture is loaded and
    // copied.
    int width = 400;
    CString imageAddress;
    CString picturePath = startPage->m_strSplashImageFile;
    if (!picturePath.IsEmpty()) {
        // Made absolute before the test, as the page may keep it in the "%CURRENTDIR%" form.
        ResolveCurrentDirPath(AppState(), picturePath);
        CString extension;
        GetFileExtension(picturePath, extension);
        CPicture picture;
        CString address;
        // The tests run from left to right with the copy last, so a picture of another type or one
        // that cannot be read is not put into the export.
        if (FileExists(picturePath) && (extension.CompareNoCase("gif") == 0 || extension.CompareNoCase("jpg") == 0) &&
            picture.Load(picturePath) && CopyToResourceFolder(picturePath, m_strMenuFolder, address)) {
            width = picture.GetWidth();
            imageAddress = menuPart + "/" + address;
        }
    }

    // This tag brings "_TIME_" and "_INDEX_" into the page, so it has to be inserted before those
    // two are replaced further down.
    if (forwarding)
        ReplaceFirst(text, CString("<!--_REFRESH_-->"),
                     CString("<meta http-equiv=\"refresh\" content=\"_TIME_; URL=_INDEX_\">"));
    InsertLanguageLine(text);
    InsertMetaTags(text);
    ReplaceFirst(text, CString("_TITLE_"), HtmlText(m_strMenuTitle));
    const CString splash =
        imageAddress.IsEmpty()
            ? CString("<div style=\"width:400px;height:300px;border:20px solid #ff0000;background-color#f8f8f8;\"><BR>"
                      "<b>Design your own splash screen!</b><BR><BR>Velmora - Menu Properties - Splash Screen.<BR><BR>"
                      "Imagetype: gif, jpg<BR><BR><BR><BR>"
                      "<b>Erstellen Sie Ihren eigenen Willkommensbildschirm!</b><BR><BR>"
                      "Velmora - Menu Eigenschaften - Splash Screen.<BR><BR>Bildtyp: gif, jpg<BR>")
            : CString("<img src=\"_IMAGEFILE_\" class=\"aimage imgframe\" style=\"max-width:_IMAGEWIDTH_px;\" "
                      "alt=\"_ALT_\">");
    // Must come before the image replacements, because the picture's tag carries their
    // placeholders.
    ReplaceAll(text, CString("<!--_SPLASH_-->"), splash);
    ReplaceFirst(text, CString("_IMAGEFILE_"), imageAddress);
    ReplaceFirst(text, CString("_IMAGEWIDTH_"), CString::Formatted("%d", width));
    ReplaceFirst(text, CString("_ALT_"), CString("Welcome"));
    // The extra 40 pixels match the placeholder's border of 20 on either side: 20 + 400 + 20 is
    // 440.
    ReplaceFirst(text, CString("_PAGEWIDTH_"), CString::Formatted("%d", width + 40));
    ReplaceFirst(text, CString("_DESKTOPCOLOR_"), m_strDesktopColor);
    ReplaceFirst(text, CString("_INDEX_"), startAddress);
    ReplaceFirst(text, CString("_TIME_"), delay);
    ReplaceFirst(text, CString("_BGCOLOR_"), m_strStartWindowColor);
    // Without forwarding both texts are blanked, while the button text stays.
    ReplaceFirst(text, CString("_TEXT1_"), forwarding ? text1 : CString());
    ReplaceFirst(text, CString("_TEXT2_"), forwarding ? text2 : CString());
    ReplaceFirst(text, CString("_BUTTEXT_"), buttonText);
    ReplaceAll(text, CString("_HREF_"), CString::Formatted("href=\"%s\" title=\"%s\" ", startAddress, "Open Menu"));

    m_strCurrentPageFile = m_strWebServerFolder + "\\index.htm";
    if (!WritePageFile(text, m_strCurrentPageFile))
        return false;
    // Set after the write has succeeded, so it names a page that was really written.
    m_strPageToOpen = m_strCurrentPageFile;
    m_strPageToOpenFolder = m_strWebServerFolder;
    AddCreatedFile(m_strCurrentPageFile);
    return FileExists(m_strCurrentPageFile);
}

bool CWebConverter::WritePageFile(const CString& text, const CString& path)
{
    // The text mixes the template's line ends with the plain line feeds of the inserted parts; the
    // copy brings them to one form before writing.
    CString lines = text;
    lines.Replace(CString("\r\n"), CString("\n"));
    return WriteUtf8TextFile(path, lines);
}
