// CWebConverter: one run of the web export, which turns the open menu project into a static HTML
// site below the project folder: WEB\WEBSERVER\index.htm (the entry page), WEB\WEBSERVER\menu\ with
// index.htm (the start page), one "<name>.htm" per submenu page, the side pages "<title>_<n>.htm" and
// "messagebox_<n>.htm", the copies in menu\resource\ (pictures the pages show) and menu\files\ (linked
// documents and programs), the web form of Autorun.inf in WEB\CD-USB\WINDOWS, and the report
// TEMP\WebFilesReport.txt.
//
// Rules callers rely on:
// - One converter serves one run: construct it, call ConvertToWeb once, destroy it. Lists start empty,
//   the side page counters start at 0 and only grow within the run; the class counters start at 0
//   for every page.
// - A colour text is six hexadecimal digits without "#"; ColorToHex writes upper-case digits.
// - A list text holds its items one after the other, each followed by "|".
// - Every page file is built from one of five templates in the template folder (menu.htm, splash.htm,
//   imageviewer.htm, docviewer.htm, messagebox.htm), restored from the template archive when one is
//   missing. Rules and fragments go in front of the insertion points "/*_STYLE_*/" and
//   "<!--_PAGE_-->", which stay in the page.
// - Copies get plain file names (MakeWebFileName): nothing from the project makes a path outside the
//   menu folder.
// - The converter owns its texts; it owns neither the project nor the pages it reads.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstdint>

class CMenuPage;
class CObjManager;
class CProject;
class CUIButton;
class CUIGroupBox;
class CUIImage;
class CUIStatic;

class CWebConverter {
public:
    // The five template files.
    static constexpr const char* kMenuTemplate = "menu.htm";
    static constexpr const char* kSplashTemplate = "splash.htm";
    static constexpr const char* kImageViewTemplate = "imageviewer.htm";
    static constexpr const char* kDocumentViewTemplate = "docviewer.htm";
    static constexpr const char* kMessageBoxTemplate = "messagebox.htm";
    // The insertion points of a menu page.
    static constexpr const char* kStylePlaceholder = "/*_STYLE_*/";
    static constexpr const char* kPagePlaceholder = "<!--_PAGE_-->";
    // Extensions a browser opens from a web page; any other linked file counts as problematic.
    static constexpr const char* kBrowserExtensions = "htm,html,txt,pdf,jpg,gif,png,ico";
    // The author line every template carries (compared exactly); it never reaches a written page.
    static constexpr const char* kTemplateAuthorLine = "<meta name=\"author\" content=\"ZU-MO Software\">";

    CWebConverter();
    virtual ~CWebConverter();
    CWebConverter(const CWebConverter&) = delete;
    CWebConverter& operator=(const CWebConverter&) = delete;

    // --- Run ---
    // Runs the whole export of the project (none: nothing happens); failures go into the report.
    void ConvertToWeb(CProject* project);

    // --- Templates ---
    // Makes sure the five templates are in the per-user template folder (restoring all of them from
    // the template archive beside the program when one is missing) and sets the template folder;
    // true when all five exist afterwards.
    bool EnsureWebTemplates();
    // Loads template folder\fileName, checks it and fills in the language line and the meta tags;
    // false (with an error line of kind 1 to 5) when it is missing or unusable, and the text must not
    // be used then.
    bool LoadTemplate(const CString& fileName, CString& text);
    // The first "<!--_LANGUAGE_-->" becomes the language line.
    void InsertLanguageLine(CString& text) const;
    // The first "<!--_METATAGS_-->" becomes the meta tags.
    void InsertMetaTags(CString& text) const;

    // --- Menu pages, entry page, head texts ---
    // Sets the meta tags: the editor (program version, product address) and the local date.
    void BuildMetaTags();
    // Sets the language line: "de" for a German user interface, otherwise "en".
    void BuildLanguageLine();
    // Writes the page's HTML file from "menu.htm" with the objects of the manager (none: nothing).
    void WriteMenuPage(CMenuPage* page, CObjManager* objManager);
    // Writes every submenu page of the start page's submenu list, up to its first empty name.
    void WriteSubmenuPages(CMenuPage* startPage);
    // Writes one submenu page with its objects as saved in its page file.
    void WriteSubmenuPage(CMenuPage* page);
    // Writes WEB\WEBSERVER\index.htm from "splash.htm"; true when it was written and exists.
    bool WriteEntryPage(CMenuPage* startPage);
    // Writes a page text as UTF-8 with byte-order mark and CR LF line ends; false on failure.
    bool WritePageFile(const CString& text, const CString& path);

    // --- Page objects ---
    // Each walks the manager's objects of its kind in array order (none: nothing).
    void WriteImages(CObjManager* objManager, CString& pageText);
    void WriteGroupBoxes(CObjManager* objManager, CString& pageText);
    void WriteStatics(CObjManager* objManager, CString& pageText);
    void WriteButtons(CObjManager* objManager, CString& pageText);
    // One object into the page text: its rules before "/*_STYLE_*/", its fragment before "<!--_PAGE_-->".
    void WriteImage(CUIImage* image, CString& pageText);
    void WriteGroupBox(CUIGroupBox* groupBox, CString& pageText);
    void WriteStatic(CUIStatic* object, CString& pageText);
    // Chooses the style writer by the button's TYPE; an unknown style writes nothing.
    void WriteButton(CUIButton* button, CString& pageText);
    void WriteWindowsButton(CUIButton* button, CString& pageText);
    // These four choose their variant by FRAMETYPE; "NULL" or another name writes nothing.
    void WriteColorButton(CUIButton* button, CString& pageText);
    void WriteGradientButton(CUIButton* button, CString& pageText);
    void WriteTransparentButton(CUIButton* button, CString& pageText);
    void WriteHalfTransparentButton(CUIButton* button, CString& pageText);
    // BITMAP and IMAGE buttons are left out when their image cannot be copied.
    void WriteBitmapButton(CUIButton* button, CString& pageText);
    void WriteImageButton(CUIButton* button, CString& pageText);
    void WriteHypertextButton(CUIButton* button, CString& pageText);
    // Rules followed by "/*_STYLE_*/" replace the first "/*_STYLE_*/".
    static void InsertStyleRules(CString& pageText, const CString& rules);
    // A fragment followed by "<!--_PAGE_-->" replaces the first "<!--_PAGE_-->".
    static void InsertPageFragment(CString& pageText, const CString& fragment);
    // Sets the twelve class counters to 0.
    void ResetClassCounters();

    // --- Link targets, copies, side pages ---
    // Replaces the first "_HREF_" of the fragment with the anchor attributes of the button's link.
    void BuildHref(CUIButton* button, CString& fragment);
    // Copies source to folder\subFolder\<web file name>, overwriting; the address is
    // subFolder + "/" + web file name whether or not the copy worked. True when it worked.
    bool CopyLinkedFile(const CString& source, const CString& folder, const CString& subFolder, CString& address);
    // CopyLinkedFile into the "resource" sub-folder.
    bool CopyToResourceFolder(const CString& source, const CString& menuFolder, CString& address);
    // A stored path ("%CURRENTDIR%", relative to the root folder) made absolute, into "files".
    bool CopyToFilesFolder(const CString& storedPath, const CString& menuFolder, CString& address);
    // Keeps only ASCII letters, digits, "-" and "_" of the title (a blank becomes "_"), then lower
    // case; a changed title records an error line of kind 6.
    void MakeWebFileName(CString& name);
    // Side pages into the menu folder; the page name is given back once it is known.
    void WriteImageViewPage(CUIButton* button, CString& pageName);
    void WriteDocumentViewPage(CUIButton* button, CString& pageName);
    void WriteMessageBoxPage(CUIButton* button, CString& pageName);

    // --- Report ---
    // "%02X%02X%02X" of red, green and blue.
    static void ColorToHex(COLORREF color, CString& text);
    // Appends the path to the created files (duplicates kept).
    void AddCreatedFile(const CString& path);
    // Records a link target among the web, copied or other links (once each), and among the
    // problematic links when a browser cannot open it.
    void ClassifyLinkedFile(const CString& target);
    // Appends the target to the problematic links unless it is there already.
    void AddProblematicFile(const CString& target);
    // Appends "  <kind>[, <path>][, <text>]\n" to the error lines.
    void AddError(int kind, const CString& path, const CString& text);
    // Writes folder\WebFilesReport.txt and opens it when it was written.
    void WriteConversionReport(const CString& folder);

    // --- State of the run ---
    CProject* m_pProject = nullptr; // not owned
    CString m_strResourceSubFolder;
    CString m_strMenuFolder;
    CString m_strCurrentPageFile;
    CString m_strWebServerFolder;
    CString m_strWindowsFolder;
    CString m_strTemplateFolder;
    CString m_strIndexFileName;
    CString m_strDocTarget;
    CString m_strPageToOpen;
    CString m_strPageToOpenFolder;
    CString m_strDesktopColor;
    CString m_strFontDeclaration;
    CString m_strWindowFrameColor;
    CString m_strWindowBorderColor;
    CString m_strPageColor;
    CString m_strStartWindowColor;
    CString m_strLanguageLine;
    CString m_strMetaTags;
    CString m_strCreatedFiles;
    CString m_strCopiedLinks;
    CString m_strOtherLinks;
    CString m_strProblematicLinks;
    CString m_strWebLinks;
    CString m_strErrorLines;
    int32_t m_nMenuWidth = 0;
    int32_t m_nMenuHeight = 0;
    CString m_strMenuTitle;
    // Class counters, per page.
    int32_t m_nImage = 0;
    int32_t m_nText = 0;
    int32_t m_nGroupBox = 0;
    int32_t m_nButWin = 0;
    int32_t m_nButColor = 0;
    int32_t m_nButBmp = 0;
    int32_t m_nButImage = 0;
    int32_t m_nButColorFrCol = 0;
    int32_t m_nButColorFrFocus = 0;
    int32_t m_nButColorGrad = 0;
    int32_t m_nButTranspd = 0;
    int32_t m_nButHypertext = 0;
    // Side page counters, per run.
    int32_t m_nImageViewCounter = 0;
    int32_t m_nDocViewCounter = 0;
    int32_t m_nMessageBoxCounter = 0;
};

// Opens the template archive with the template password setting and extracts every entry into the
// folder (made when missing), overwriting; true when the archive could be opened.
bool OpenTemplateArchive(const CString& archivePath, const CString& templateFolder);
// The value of "#define <name><suffix> [value]" in a settings block cut at its first "<!--"; empty
// when the block has no "<!--" or the key, "[" or "]" is missing. Blanks are kept.
void ReadTemplateSetting(const CString& block, const CString& name, const CString& suffix, CString& value);
