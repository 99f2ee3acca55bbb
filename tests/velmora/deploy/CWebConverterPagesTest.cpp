/*
 * Writes whole web pages from templates, reads the files back and searches them for the text that
 * should stand where the placeholders were. The first fixture prepares templates, folders, sizes
 * and title by hand and calls single steps of the converter: menu pages, submenu pages, the entry
 * page and the head texts. The second builds a small project and runs the complete export through
 * ConvertToWeb(). Pages of the same name overwrite each other in the web folder, so a test with
 * several cases has to read each result before it writes the next.
 */
#include "velmora/deploy/CWebConverter.h"

#include "WebExportTestSupport.h"
#include "WebWriterTestSupport.h"

#include "velmora/model/CMenuPage.h"
#include "velmora/shell/ProductSettings.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"

#include "support/ScopedEnv.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Filler that takes a template past the shortest usable length.
QString Filler()
{
    // An HTML comment adds the length without showing on the page or containing any placeholder.
    return "<!-- " + QString(900, 'x') + " -->\r\n";
}

// A menu page template with every placeholder of its catalogue.
QString MenuTemplate()
{
    // The empty last entry makes join() end the text with CR LF, so the filler starts on a line of
    // its own.
    return QStringList{"<!DOCTYPE html>",
                       "<!--_LANGUAGE_-->",
                       "<head>",
                       CWebConverter::kTemplateAuthorLine,
                       "<!--_METATAGS_-->",
                       "<title>_TITLE_</title>",
                       "<style>",
                       "/*_STYLE_*/",
                       "</style>",
                       "</head>",
                       "<body>",
                       "<div class=\"win\">",
                       "<!--_TITLEBAR_-->",
                       "<div class=\"client\">",
                       "<!--_PAGE_-->",
                       "</div></div>",
                       "</body></html>",
                       ""}
               .join("\r\n") +
           Filler();
}

// An entry page template: the settings block, then the page.
QString SplashTemplate(const QString& settings, const QString& doctype = "<!doctype html>")
{
    // The picture and link placeholders occur twice on purpose, so tests can tell whether one or
    // every occurrence is replaced. The doctype is a parameter because the writer accepts only the
    // lower-case spelling used as the default.
    return settings + "<!-- end of the settings -->\r\n" +
           QStringList{doctype,
                       "<!--_LANGUAGE_-->",
                       "<head>",
                       CWebConverter::kTemplateAuthorLine,
                       "<!--_METATAGS_--><!--_REFRESH_-->",
                       "<title>_TITLE_</title>",
                       "<style>body{background-color:#_DESKTOPCOLOR_;} .box{width:_PAGEWIDTH_px;"
                       "background-color:#_BGCOLOR_;}</style>",
                       "</head><body>",
                       "<!--_SPLASH_-->",
                       "<p>_TEXT1_</p><p>_TEXT2_</p>",
                       "<a _HREF_>_BUTTEXT_</a> <a _HREF_>again</a>",
                       "<!--_SPLASH_-->",
                       "</body></html>",
                       ""}
               .join("\r\n") +
           Filler();
}

// Builds the settings block that stands before the doctype, one bracketed value to a line. The
// text keys carry the suffix EN, matching the language set in the first line. Redirect and delay
// are passed as text, so that empty and non-numeric values can be tried too.
QString Settings(const QString& redirect, const QString& delay)
{
    return "#define _LANGUAGE_ [EN]\r\n#define _TEXT1_EN_ [First text]\r\n#define _TEXT2_EN_ [Second text]\r\n"
           "#define _BUTTEXT_EN_ [Enter]\r\n#define _REDIRECT_ [" +
           redirect + "]\r\n#define _DELAYTIME_ [" + delay + "]\r\n";
}

// Prepares a converter for calls to its single page-writing steps, without a project run. The
// folders, menu size and title that a page needs are set directly in its members.
class WebPageWriterTest : public WebWriterFixture {
protected:
    void SetUp() override
    {
        WebWriterFixture::SetUp();
        QDir().mkpath(Q("templates"));
        m_converter.m_strTemplateFolder = P("templates");
        m_converter.m_strWebServerFolder = P("web");
        // The expected sizes in the tests are derived from these two values: a framed window is 10
        // wider and 34 higher than the menu.
        m_converter.m_nMenuWidth = 620;
        m_converter.m_nMenuHeight = 450;
        m_converter.m_strMenuTitle = "Demo Menu";
        // Both calls fill strings of the converter that are put into every page head, so they must
        // run before a page is written.
        m_converter.BuildLanguageLine();
        m_converter.BuildMetaTags();
        WriteTemplate("menu.htm", MenuTemplate());
        // The page type decides the file name: a MAINPAGE goes to index.htm whatever its own name
        // is.
        m_page.m_PageType.SetName("MAINPAGE");
        m_page.m_strName = "START";
        // Three different channel values, so that swapped red and blue would show: the page must
        // contain 0102FE.
        m_page.m_crBgColor = RGB(1, 2, 254);
    }

    void WriteTemplate(const QString& name, const QString& text) const
    {
        // The three bytes in front are the UTF-8 byte-order mark.
        Write("templates/" + name, "\xEF\xBB\xBF" + text.toUtf8());
    }

    // A written page as text, after its byte-order mark; every line end must be CR LF.
    QString Page(const QString& relative) const
    {
        const QByteArray bytes = Read(relative);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << relative.toStdString();
        // Equal counts mean that no LF stands without a CR before it. A lone CR is not noticed by
        // this check.
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << relative.toStdString();
        return QString::fromUtf8(bytes.mid(3));
    }

    // Hides the page text of the same name in WebWriterFixture: in the tests of this class m_page
    // is the menu page object and not the string that the fragment writers append to.
    CMenuPage m_page;
};

// With a frame the window is 620+10 by 450+34 and the client area starts 28 down and 4 in, below
// the title bar. Without one the window has the menu's size, the client area starts at 0,0, and
// borders and rounded corners are missing. The title bar's rule is written in both cases, and only
// its element depends on the frame.
TEST_F(WebPageWriterTest, FramedAndFramelessWindows)
{
    const struct {
        bool frameless;
        const char* win;
        const char* client;
        bool titleBar;
    } cases[] = {
        {false,
         ".win{width:630px;height:484px;margin:auto;margin-top:10px;background-color:#6090d0;display:block;"
         "position:relative;border:1px solid #102030;border-radius:5px;}\n",
         ".client{position:absolute;top:28px;left:4px;width:620px;height:450px;background-color:#0102FE;"
         "display:block;border:1px solid #102030;}\n",
         true},
        {true,
         ".win{width:620px;height:450px;margin:auto;margin-top:10px;background-color:#6090d0;display:block;"
         "position:relative;}\n",
         ".client{position:absolute;top:0px;left:0px;width:620px;height:450px;background-color:#0102FE;"
         "display:block;}\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameless);
        m_page.m_bFrameless = c.frameless;
        m_converter.WriteMenuPage(&m_page, &m_objects);
        const QString page = Page("web/menu/index.htm");
        // The rules must stand together in this order, directly before the style placeholder,
        // which stays in the page as the point where rules are inserted.
        const QString rules = QString("body{background-color:#B9CFE7;font:14px Verdana, sans-serif;}\r\n") + c.win +
                              ".titlebar{width:100%;height:28px;padding-left:20px;display:table-cell;color:#ffffff;"
                              "vertical-align:middle;}\r\n" +
                              c.client + "/*_STYLE_*/";
        // The expected rules are partly written with a bare LF, while the file has CR LF
        // throughout, so those ends are converted before the comparison.
        EXPECT_TRUE(page.contains(QString(rules).replace("}\n", "}\r\n"))) << page.toStdString();
        EXPECT_EQ(page.contains("<div class=\"titlebar\">\r\nDemo Menu\r\n</div>"), c.titleBar);
        // The title bar placeholder has to go in the frameless case too, where nothing takes its
        // place.
        EXPECT_FALSE(page.contains("<!--_TITLEBAR_-->"));
        EXPECT_TRUE(page.contains("<title>Demo Menu</title>"));
        EXPECT_TRUE(page.contains("<html lang=\"en\">"));
        EXPECT_TRUE(page.contains("<meta name=\"date\" content="));
        EXPECT_FALSE(page.contains(CWebConverter::kTemplateAuthorLine));
        // The colour is kept without the leading number sign, which the rule adds itself.
        EXPECT_EQ(m_converter.m_strPageColor, CString("0102FE"));
    }
    // Each write appends its path and a bar, without looking for duplicates: the same file written
    // twice is listed twice.
    EXPECT_EQ(m_converter.m_strCreatedFiles,
              m_converter.m_strMenuFolder + "\\index.htm|" + m_converter.m_strMenuFolder + "\\index.htm|");
}

// The main page is index.htm although it is called Products here. After the change to SUBPAGE the
// same page is written under its own name in lower case.
TEST_F(WebPageWriterTest, PageFileIsNamedByPageTypeAndName)
{
    m_page.m_strName = "Products";
    m_converter.WriteMenuPage(&m_page, &m_objects);
    EXPECT_TRUE(QFile::exists(Q("web/menu/index.htm")));

    m_page.m_PageType.SetName("SUBPAGE");
    m_converter.WriteMenuPage(&m_page, &m_objects);
    EXPECT_TRUE(QFile::exists(Q("web/menu/products.htm")));
    EXPECT_EQ(m_converter.m_strCurrentPageFile, m_converter.m_strMenuFolder + "\\products.htm");

    // Without an object manager nothing is written.
    m_page.m_strName = "Other";
    m_converter.WriteMenuPage(&m_page, nullptr);
    EXPECT_FALSE(QFile::exists(Q("web/menu/other.htm")));
}

TEST_F(WebPageWriterTest, BackgroundImageOnlyWhenItsFileIsThere)
{
    m_page.m_bBgImage = true;
    // The capital letters and the blank show how the name is changed for the web: the copy and the
    // link both use back_ground.png.
    m_page.m_strBgImageFile = Picture("Back Ground.png", 4, 4);
    m_converter.WriteMenuPage(&m_page, &m_objects);
    EXPECT_TRUE(Page("web/menu/index.htm")
                    .contains("display:block;border:1px solid #102030;background-image:url(resource/back_ground.png); "
                              "background-repeat:no-repeat;}"));
    EXPECT_TRUE(QFile::exists(Q("web/menu/resource/back_ground.png")));

    m_page.m_strBgImageFile = P("pics/missing.png");
    m_converter.WriteMenuPage(&m_page, &m_objects);
    const QString page = Page("web/menu/index.htm");
    // For a missing picture the rule closes right after the border, with neither a dangling link
    // nor a leftover placeholder.
    EXPECT_TRUE(page.contains("display:block;border:1px solid #102030;}"));
    EXPECT_FALSE(page.contains("_BGIMAGE_"));
}

TEST_F(WebPageWriterTest, ObjectsGoInKindByKindAndEveryPageCountsFromOne)
{
    m_objects.CreateStatic(Rec(QString("TEXT=alpha|POSITION=(0,0,50,20)|")));
    m_objects.CreateStatic(Rec(QString("TEXT=beta|POSITION=(0,30,50,50)|")));
    // The image is created after the texts but must come before them in the page, since the order
    // by kind outranks the order of creation.
    m_objects.CreateImage(
        Rec(QString("POSITION=(0,60,50,80)|IMAGEFILE=%1|").arg(Picture("pic.png", 4, 4).toQString())));
    m_objects.CreateButton(Rec(QString("LINKTEXT=gamma|POSITION=(0,90,50,110)|TYPE=WINDOWS|")));
    // One converter writes both pages, so the counters have to be reset between them. Without that
    // the second page would begin with image2 and text3.
    for (const char* name : {"One", "Two"}) {
        m_page.m_PageType.SetName("SUBPAGE");
        m_page.m_strName = name;
        m_converter.WriteMenuPage(&m_page, &m_objects);
    }
    for (const char* file : {"web/menu/one.htm", "web/menu/two.htm"}) {
        SCOPED_TRACE(file);
        const QString page = Page(file);
        const qsizetype image = page.indexOf("class=\"image1\"");
        const qsizetype alpha = page.indexOf("text1\" style=\"top:0px;left:0px;\">\r\nalpha");
        const qsizetype beta = page.indexOf("text2\" style=\"top:30px;left:0px;\">\r\nbeta");
        const qsizetype button = page.indexOf("butwin1\">gamma</a>");
        // indexOf() gives -1 for text that is not found. The first position is therefore checked
        // against 0, and the chain of comparisons that follows then proves the others were found
        // as well.
        EXPECT_GE(image, 0);
        EXPECT_LT(image, alpha);
        EXPECT_LT(alpha, beta);
        EXPECT_LT(beta, button);
        EXPECT_LT(page.indexOf(".image1{"), page.indexOf(".text1{"));
        EXPECT_FALSE(page.contains("image2") || page.contains("text3") || page.contains("butwin2"));
    }
}

// Each submenu stands for one state: Held is loaded with unsaved changes, Shelved is known by name
// only, Loose has just its file, Ghost has nothing, and Late comes after the end of the list. The
// export must leave the submenu table in the state it found.
TEST_F(WebPageWriterTest, SubmenuPagesAreWrittenFromTheirFilesAndTheTableEndsAsItBegan)
{
    CMenuDoc& doc = m_state.m_menuDoc;
    doc.SetProject("ZUMO-Vandora-V1", "021500", "ENGLISH", "RESOURCE");
    doc.m_pProject = &m_state.m_project;
    ASSERT_TRUE(doc.CreateStartPage(m_state.GetRootFolder()));
    for (const char* name : {"Held", "Shelved", "Loose", "Late"}) {
        CMenuPage* page = doc.AddSubmenu(m_state.GetRootFolder(), name, CString());
        ASSERT_TRUE(page) << name;
        page->m_ObjManager.m_rectBounds = CRect(0, 0, 620, 435);
        page->m_ObjManager.CreateStatic(Rec(QString("TEXT=saved on %1|POSITION=(0,0,80,20)|").arg(name)));
    }
    // Everything is saved before the states are made, so the files hold the one text from the loop
    // and nothing added later.
    ASSERT_TRUE(doc.SaveAll());
    CMenuPage* held = doc.FindSubmenuPage("Held");
    // This object exists in memory only, which lets the test tell the saved file from the loaded
    // page.
    held->m_ObjManager.CreateStatic(Rec(QString("TEXT=not saved|POSITION=(0,40,80,60)|")));
    doc.m_SubmenuManager.DropPage("Shelved"); // named, not loaded
    doc.m_SubmenuManager.Remove("Loose");     // its file only
    CMenuPage* start = doc.GetMainPage();
    // An empty name ends the list; a name without page file is passed over.
    start->m_strSubmenuList = "Held|Shelved|Loose|Ghost||Late|";

    zumo::MessageBoxInterceptor boxes;
    m_converter.WriteSubmenuPages(start);

    EXPECT_TRUE(Page("web/menu/held.htm").contains("saved on Held"));
    EXPECT_FALSE(Page("web/menu/held.htm").contains("not saved"));
    EXPECT_TRUE(Page("web/menu/shelved.htm").contains("saved on Shelved"));
    EXPECT_TRUE(Page("web/menu/loose.htm").contains("saved on Loose"));
    EXPECT_FALSE(QFile::exists(Q("web/menu/ghost.htm")));
    EXPECT_FALSE(QFile::exists(Q("web/menu/late.htm")));

    // The loaded page must be the same object as before and still have both texts, the unsaved one
    // included. Had the export replaced it by the page read from the file, one object would be
    // left.
    EXPECT_EQ(doc.FindSubmenuPage("Held"), held);
    EXPECT_EQ(held->m_ObjManager.GetObjectCount(), 2);
    // Shelved keeps its entry but is not loaded again, and neither Loose nor Ghost has gained an
    // entry by being visited.
    EXPECT_GE(doc.m_SubmenuManager.FindIndex("Shelved"), 0);
    EXPECT_EQ(doc.FindSubmenuPage("Shelved"), nullptr);
    EXPECT_LT(doc.m_SubmenuManager.FindIndex("Loose"), 0);
    EXPECT_LT(doc.m_SubmenuManager.FindIndex("Ghost"), 0);
}

// Delays that are empty, not a number or below 5 become 5, and anything above 99 becomes 99: 3
// gives 5, 150 gives 99 and 20 stays 20. Only the upper-case word TRUE turns forwarding on, so the
// last row must produce no refresh tag despite its valid delay.
TEST_F(WebPageWriterTest, EntryPageSettingsAndForwarding)
{
    const struct {
        const char* redirect;
        const char* delay;
        bool forwarding;
        const char* seconds;
    } cases[] = {
        {"TRUE", "", true, "5"},    {"TRUE", "3", true, "5"}, {"TRUE", "150", true, "99"},
        {"TRUE", "20", true, "20"}, {"TRUE", "x", true, "5"}, {"true", "20", false, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.redirect) + " " + c.delay);
        WriteTemplate("splash.htm", SplashTemplate(Settings(c.redirect, c.delay)));
        // The list grows with each page written, so it is emptied to compare it with a single
        // entry below.
        m_converter.m_strCreatedFiles.Empty();
        ASSERT_TRUE(m_converter.WriteEntryPage(&m_page));
        const QString page = Page("web/index.htm");
        // The settings block is read from the template and cut off, so it must not reach the page.
        EXPECT_FALSE(page.contains("#define"));
        EXPECT_EQ(
            page.contains(QString("<meta http-equiv=\"refresh\" content=\"%1; URL=menu/index.htm\">").arg(c.seconds)),
            c.forwarding);
        // Without forwarding the refresh placeholder simply stays, which a browser ignores because
        // it is an HTML comment. The two texts are emptied instead, since their placeholders would
        // be visible.
        EXPECT_EQ(page.contains("<!--_REFRESH_-->"), !c.forwarding);
        EXPECT_EQ(page.contains("<p>First text</p><p>Second text</p>"), c.forwarding);
        EXPECT_EQ(page.contains("<p></p><p></p>"), !c.forwarding);
        // Both link placeholders are filled, and the button text is used whether or not the page
        // forwards.
        EXPECT_TRUE(page.contains("<a href=\"menu/index.htm\" title=\"Open Menu\" >Enter</a> "
                                  "<a href=\"menu/index.htm\" title=\"Open Menu\" >again</a>"));
        EXPECT_EQ(page.count("Design your own splash screen!"), 2);
        EXPECT_TRUE(page.contains("body{background-color:#B9CFE7;} .box{width:440px;background-color:#808080;}"));
        EXPECT_TRUE(page.contains("<title>Demo Menu</title>"));
        // A successful write also records which file is to be opened afterwards, and its folder.
        EXPECT_EQ(m_converter.m_strPageToOpen, m_converter.m_strWebServerFolder + "\\index.htm");
        EXPECT_EQ(m_converter.m_strPageToOpenFolder, m_converter.m_strWebServerFolder);
        EXPECT_EQ(m_converter.m_strCreatedFiles, m_converter.m_strPageToOpen + "|");
    }
}

// The menu title is the author's plain text: markup characters in it show as themselves on the menu
// page and the entry page.
TEST_F(WebPageWriterTest, MenuTitleIsWrittenAsText)
{
    // An ampersand and angle brackets in one title also show that the entities are not escaped a
    // second time.
    m_converter.m_strMenuTitle = "Tom & Jerry <b>";
    m_converter.WriteMenuPage(&m_page, &m_objects);
    const QString menu = Page("web/menu/index.htm");
    EXPECT_TRUE(menu.contains("<div class=\"titlebar\">\r\nTom &amp; Jerry &lt;b&gt;\r\n</div>")) << menu.toStdString();
    EXPECT_TRUE(menu.contains("<title>Tom &amp; Jerry &lt;b&gt;</title>"));

    WriteTemplate("splash.htm", SplashTemplate(Settings("FALSE", "")));
    ASSERT_TRUE(m_converter.WriteEntryPage(&m_page));
    const QString entry = Page("web/index.htm");
    EXPECT_TRUE(entry.contains("<title>Tom &amp; Jerry &lt;b&gt;</title>")) << entry.toStdString();
}

// The kind is judged by the extension without regard to case: a PNG file that exists is passed
// over, while LOGO.JPG is taken and copied under a lower-case name.
TEST_F(WebPageWriterTest, EntryPagePictureMustBeGifOrJpg)
{
    WriteTemplate("splash.htm", SplashTemplate(Settings("FALSE", "")));
    // The width of 64 returns in the expected page as the picture's largest width, and with 40
    // added as the width of the box, 104.
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(Q("pics/LOGO.JPG"), "JPG"));
    ASSERT_TRUE(logo.save(Q("pics/logo.png"), "PNG"));

    m_page.m_strSplashImageFile = P("pics/logo.png");
    ASSERT_TRUE(m_converter.WriteEntryPage(&m_page));
    EXPECT_TRUE(Page("web/index.htm").contains("Design your own splash screen!"));

    m_page.m_strSplashImageFile = P("pics/LOGO.JPG");
    ASSERT_TRUE(m_converter.WriteEntryPage(&m_page));
    const QString page = Page("web/index.htm");
    // Counted as exactly one, because only the first of the two picture places receives the file
    // name, width and alternative text.
    EXPECT_EQ(page.count("<img src=\"menu/resource/logo.jpg\" class=\"aimage imgframe\" style=\"max-width:64px;\" "
                         "alt=\"Welcome\">"),
              1);
    // The second picture place keeps its own placeholders: each of them is filled only once.
    EXPECT_TRUE(page.contains("<img src=\"_IMAGEFILE_\" class=\"aimage imgframe\" style=\"max-width:_IMAGEWIDTH_px;\" "
                              "alt=\"_ALT_\">"));
    EXPECT_TRUE(page.contains(".box{width:104px;"));
    EXPECT_FALSE(page.contains("Design your own"));
    EXPECT_TRUE(QFile::exists(Q("web/menu/resource/logo.jpg")));
}

// Both failures must leave the page to open unset, so that a caller cannot open a page that was
// not written.
TEST_F(WebPageWriterTest, EntryPageNeedsALowerCaseDoctypeAndAWritableFile)
{
    // With an upper-case doctype the writer gives up without a file and without an error line, so
    // the return value is the only sign of it.
    WriteTemplate("splash.htm", SplashTemplate(Settings("TRUE", "7"), "<!DOCTYPE html>"));
    EXPECT_FALSE(m_converter.WriteEntryPage(&m_page));
    EXPECT_FALSE(QFile::exists(Q("web/index.htm")));
    EXPECT_TRUE(m_converter.m_strPageToOpen.IsEmpty());
    EXPECT_TRUE(m_converter.m_strErrorLines.IsEmpty());

    WriteTemplate("splash.htm", SplashTemplate(Settings("TRUE", "7")));
    // The template is usable this time, and the injected fault makes the write below the web
    // folder fail.
    zumo::FaultInjector::Fail(zumo::FaultOp::Write, P("web"));
    EXPECT_FALSE(m_converter.WriteEntryPage(&m_page));
    EXPECT_TRUE(m_converter.m_strPageToOpen.IsEmpty());
    // The file enters the list of created files only after it has been written.
    EXPECT_TRUE(m_converter.m_strCreatedFiles.IsEmpty());
}

TEST_F(WebPageWriterTest, HeadTexts)
{
    m_state.m_version.ReadVersionResource(nullptr);
    {
        // The date is fixed just for this block. The tags have to be built inside it, while the
        // comparison below uses the finished string and needs the variable no longer.
        zumo::test::ScopedEnv date("ZUMO_DATE", "2024-03-05");
        m_converter.BuildMetaTags();
    }
    EXPECT_EQ(m_converter.m_strMetaTags, "<meta name=\"editor\" content=\"ZUMO-Vandora Vers.:2.1.15 " +
                                             DefaultProductSettings().webSiteEnglish +
                                             "\">\n<meta name=\"date\" content=\"2024-03-05\">\n");

    // German has its own language code and everything else gets English, an empty setting
    // included. Reading the first character of the empty string is valid, as it yields the
    // terminating zero.
    for (const char* language : {"GERMAN", "ENGLISH", ""}) {
        m_state.SetUiLanguage(language);
        m_converter.BuildLanguageLine();
        EXPECT_EQ(m_converter.m_strLanguageLine,
                  CString(language[0] == 'G' ? "<html lang=\"de\">\n" : "<html lang=\"en\">\n"));
    }
}

TEST_F(WebPageWriterTest, PageFileLineEndsBecomeCrLf)
{
    // The input mixes three line ends: a complete CR LF stays, a bare LF gets a CR, and a CR in
    // front of CR LF is neither removed nor doubled.
    ASSERT_TRUE(m_converter.WritePageFile("a\r\nb\nc\r\r\n", P("page.htm")));
    // The literal is split after the byte-order mark because a hex escape takes in as many hex
    // digits as follow, so the letter a would become part of the last byte.
    EXPECT_EQ(Read("page.htm"), QByteArray("\xEF\xBB\xBF"
                                           "a\r\nb\r\nc\r\r\n"));
}

} // namespace

namespace {

// A small project exported with the program's own templates.
class WebExportPagesRunTest : public WebExportFixture {
protected:
    // The start page is registered both in the menu document and as the main page of the
    // application state, so that a whole export can start from the project alone.
    void SetUp() override
    {
        WebExportFixture::SetUp();
        CMenuDoc& doc = m_state.m_menuDoc;
        doc.SetProject("ZUMO-Vandora-V1", "021500", "ENGLISH", "RESOURCE");
        doc.m_pProject = &m_state.m_project;
        // A failed assertion leaves SetUp() at once, and GoogleTest then does not run the test
        // body, so m_start is never used there while it is null.
        ASSERT_TRUE(doc.CreateStartPage(m_state.GetRootFolder()));
        m_start = doc.GetMainPage();
        m_state.m_pMainPage = m_start;
        m_start->m_strTitle = "Small Menu";
        m_start->m_nWidth = 400;
        m_start->m_nHeight = 300;
        // Gives 102030 in the page, again with three different channels.
        m_start->m_crBgColor = RGB(16, 32, 48);
        m_start->m_ObjManager.m_rectBounds = CRect(0, 0, 400, 285);
    }

    QString WebPage(const QString& relative) const
    {
        // Only the byte-order mark is checked here, not the line ends.
        const QByteArray bytes = zumo::test::ReadAll(W(relative));
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << relative.toStdString();
        return QString::fromUtf8(bytes.mid(3));
    }

    CMenuPage* m_start = nullptr;
};

// Runs the export from project to opened page. The submenu page differs from the start page in
// width, title and frame, so the pages show which settings are taken from where: size and title
// come from the start page, the frame and the objects from the submenu page itself.
TEST_F(WebExportPagesRunTest, StartPageSubmenuPageAndEntryPage)
{
    CMenuPage* products = m_state.m_menuDoc.AddSubmenu(m_state.GetRootFolder(), "Products", CString());
    ASSERT_TRUE(products);
    products->m_nWidth = 900;
    products->m_strTitle = "Not this title";
    products->m_bFrameless = true;
    products->m_ObjManager.m_rectBounds = CRect(0, 0, 900, 585);
    products->m_ObjManager.CreateStatic(Rec(QString("TEXT=On products|POSITION=(5,5,105,25)|")));
    ASSERT_TRUE(m_state.m_menuDoc.SaveAll());
    // Saved first and dropped afterwards, so the export can get the page's text from its file
    // alone.
    m_state.m_menuDoc.m_SubmenuManager.DropPage("Products");
    m_start->m_strSubmenuList = "Products|";
    // Unsaved objects of the start page are exported as they are.
    m_start->m_ObjManager.CreateStatic(Rec(QString("TEXT=Welcome|POSITION=(10,10,110,30)|")));
    // The button names the menu document Products.MENU, and the page must link to products.htm,
    // the file written for that submenu.
    m_start->m_ObjManager.CreateButton(
        Rec(QString("LINKTEXT=Products|FUNC=SUBMENU|DOC_FILE=Products.MENU|TYPE=COLOR|FRAMETYPE=FRAME3D|"
                    "POSITION=(10,50,130,80)|")));

    // The recorder has to exist before the export starts, as the conversion opens the finished
    // page at its end.
    zumo::launch::ScopedLaunchRecorder launches;
    CWebConverter converter;
    converter.ConvertToWeb(&m_state.m_project);

    const QString start = WebPage("menu/index.htm");
    // The framed window is again 10 wider and 34 higher than the menu, so 400 by 300 gives 410 by
    // 334.
    EXPECT_TRUE(start.contains(".win{width:410px;height:334px;")) << start.toStdString();
    EXPECT_TRUE(start.contains(".client{position:absolute;top:28px;left:4px;width:400px;height:300px;"
                               "background-color:#102030;"));
    EXPECT_TRUE(start.contains("<div class=\"titlebar\">\r\nSmall Menu\r\n</div>"));
    EXPECT_TRUE(start.contains("<div class=\"mobj text1\" style=\"top:10px;left:10px;\">\r\nWelcome\r\n</div>"));
    EXPECT_TRUE(start.contains("<a href=\"products.htm\" target=\"_self\" class=\"butcolor1 butframe buttext\">"
                               "Products</a>"));
    // Style and page placeholders survive the writing once each, behind the rules and fragments
    // inserted before them.
    EXPECT_EQ(start.count("/*_STYLE_*/"), 1);
    EXPECT_EQ(start.count("<!--_PAGE_-->"), 1);

    // The submenu page has the start page's size and title, its own frame setting and saved objects.
    const QString sub = WebPage("menu/products.htm");
    // Without a frame nothing is added, and the width is the start page's 400 rather than the 900
    // set above.
    EXPECT_TRUE(sub.contains(".win{width:400px;height:300px;")) << sub.toStdString();
    EXPECT_TRUE(sub.contains("Small Menu"));
    EXPECT_FALSE(sub.contains("Not this title"));
    EXPECT_FALSE(sub.contains("class=\"titlebar\""));
    EXPECT_TRUE(sub.contains("On products"));
    // The export had to load the page to write it, and must have let go of it again.
    EXPECT_EQ(m_state.m_menuDoc.FindSubmenuPage("Products"), nullptr);

    const QString entry = WebPage("index.htm");
    EXPECT_TRUE(entry.contains("href=\"menu/index.htm\" title=\"Open Menu\" ")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("Small Menu"));
    EXPECT_FALSE(entry.contains("#define"));
    // An assertion and not an expectation, since front() on an empty list is undefined.
    ASSERT_FALSE(launches.Records().empty());
    // The file launched first is the entry page, the one the converter recorded while writing it.
    EXPECT_EQ(launches.Records().front().file, converter.m_strPageToOpen);
}

} // namespace
