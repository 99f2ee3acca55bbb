/*
 * Checks how a button's link becomes the attributes of its anchor, and which files and pages the
 * export makes along the way. Href puts a link into a fresh button and lets BuildHref replace the
 * placeholder in a small fragment. Documents and programs are copied, while texts, pictures and
 * message boxes get a numbered side page of their own. The converter belongs to the fixture, so
 * its lists of links, created files and errors grow over all calls in one test, and the expected
 * lists depend on the order of those calls.
 */
#include "WebExportTestSupport.h"

#include "velmora/model/CUIButton.h"

#include <gtest/gtest.h>

namespace {

class WebLinksTest : public WebExportFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, since the converter is prepared for the project that it sets
        // up.
        WebExportFixture::SetUp();
        PrepareConverter(m_converter);
        m_converter.m_strMenuTitle = "Demo";
    }
    // The fragment "<a _HREF_>x</a>" after BuildHref for a button with the link.
    std::string Href(int function, const char* doc, const char* param = "", const char* exe = "")
    {
        // The button belongs to no menu. Only its link is filled in, which is all these tests let
        // BuildHref work from.
        CUIButton button;
        button.m_Link.m_strDocFile = doc;
        button.m_Link.m_strParamFile = param;
        button.m_Link.m_strExeFile = exe;
        button.m_Link.SetFunction(function);
        CString fragment("<a _HREF_>x</a>");
        m_converter.BuildHref(&button, fragment);
        return fragment.toStdString();
    }
    // The page file's text without its byte-order mark.
    QString Page(const QString& name) const { return QString::fromUtf8(zumo::test::ReadAll(W("menu/" + name)).mid(3)); }

    CWebConverter m_converter;
};

TEST_F(WebLinksTest, EachLinkFunctionGivesItsAnchorAttributes)
{
    // These four files exist; the missing.pdf and missing.exe of the table are never made, so
    // their copies fail.
    Touch("projects/Demo/ROOT/setup.exe", "program");
    Touch("projects/Demo/ROOT/docs/Price List.PDF", "pdf");
    Touch("projects/Demo/ROOT/README", "readme");
    Touch("projects/Demo/ROOT/page.htm", "<p>page</p>");
    struct Case {
        int function;
        const char* doc;
        const char* param;
        const char* exe;
        const char* fragment;
    };
    // A link that gives no address leaves the anchor without attributes, as with a missing file or
    // the upper-case HTTP. Functions without a counterpart on the web get the "#" address instead.
    // The start menu becomes index.htm, whatever the case of its extension. In a mail link the
    // parameter is split at the bar into subject and body, and BR becomes an encoded line break.
    const Case cases[] = {
        {LINK_SUBMENU, "Start.MENU", "", "", "<a href=\"index.htm\" target=\"_self\">x</a>"},
        {LINK_SUBMENU, "%CURRENTDIR%\\RESOURCE\\Products.menu", "", "",
         "<a href=\"products.htm\" target=\"_self\">x</a>"},
        {LINK_OPENDOC, "https://example.com/a?b=1", "", "",
         "<a href=\"https://example.com/a?b=1\" target=\"DOC\">x</a>"},
        {LINK_OPENDOC, "HTTP://example.com/", "", "", "<a >x</a>"},
        {LINK_OPENDOC, "%CURRENTDIR%\\docs\\Price List.PDF", "", "",
         "<a href=\"files/price_list.pdf\" target=\"DOC\">x</a>"},
        {LINK_OPENDOC, "%CURRENTDIR%\\page.htm", "", "", "<a href=\"files/page.htm\" target=\"DOC\">x</a>"},
        {LINK_OPENDOC, "README", "", "", "<a href=\"files/readme\">x</a>"},
        {LINK_OPENDOC, "%CURRENTDIR%\\missing.pdf", "", "", "<a >x</a>"},
        {LINK_STARTEXE, "", "", "%CURRENTDIR%\\setup.exe", "<a href=\"files/setup.exe\">x</a>"},
        {LINK_STARTEXE, "", "", "%CURRENTDIR%\\missing.exe", "<a >x</a>"},
        {LINK_EMAIL, "info@example.com", "", "", "<a href=\"mailto:info@example.com\">x</a>"},
        {LINK_EMAIL, "info@example.com", "Hello World|Line 1<BR>Line 2", "",
         "<a href=\"mailto:info@example.com?subject=Hello%20World&body=Line%201%0D%0ALine%202\">x</a>"},
        {LINK_EXIT, "", "", "", "<a href=\"#\" onClick=\"self.close()\">x</a>"},
        {LINK_UNDEF, "", "", "", "<a href=\"#\" target=\"_blank\">x</a>"},
        {LINK_FIND, "", "", "", "<a href=\"#\" target=\"_blank\">x</a>"},
        {LINK_PLAYSOUND, "%CURRENTDIR%\\a.wav", "", "", "<a href=\"#\" target=\"_blank\">x</a>"},
        {LINK_LISTBOX, "", "", "", "<a href=\"#\" target=\"_blank\">x</a>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Href(c.function, c.doc, c.param, c.exe), c.fragment) << c.function << " " << c.doc << c.exe;

    EXPECT_EQ(zumo::test::ReadAll(W("menu/files/price_list.pdf")), QByteArray("pdf"));
    // The entries follow the order of the table, each closed by a bar. Links that failed are in
    // none of the lists.
    EXPECT_EQ(m_converter.m_strCopiedLinks,
              CString("files/price_list.pdf|files/page.htm|files/readme|files/setup.exe|"));
    EXPECT_EQ(m_converter.m_strOtherLinks, CString("index.htm|products.htm|"));
    EXPECT_EQ(m_converter.m_strWebLinks, CString("https://example.com/a?b=1|"));
    // A file without extension and a program are copied and linked like the others, but are listed
    // here too and get no DOC target.
    EXPECT_EQ(m_converter.m_strProblematicLinks, CString("files/readme|files/setup.exe|"));
    EXPECT_GE(m_converter.m_strErrorLines.Find("  6, Price List.PDF, Price_List.PDF\n"), 0);
}

// Quotes and angle brackets are written as entities, so a quote inside the address cannot end the
// attribute and start a new one.
TEST_F(WebLinksTest, AddressesFromTheProjectCannotLeaveTheirAttribute)
{
    EXPECT_EQ(Href(LINK_OPENDOC, "http://example.com/\"onmouseover=\"x"),
              "<a href=\"http://example.com/&quot;onmouseover=&quot;x\" target=\"DOC\">x</a>");
    EXPECT_EQ(Href(LINK_EMAIL, "a@b.c\"><script>"), "<a href=\"mailto:a@b.c&quot;&gt;&lt;script&gt;\">x</a>");
}

TEST_F(WebLinksTest, ATextDocumentGetsANumberedPageWithItsTextEscapedInAPreElement)
{
    Touch("projects/Demo/ROOT/Notes.txt", "Line 1\r\n<b>&</b>\r\n");
    m_converter.m_strMenuTitle = "Demo & Co";
    // The page number is added to the cleaned title. Both links mean the same file, yet each gets
    // its own page, while the document is listed as copied only once.
    EXPECT_EQ(Href(LINK_OPENDOC, "%CURRENTDIR%\\Notes.txt"), "<a href=\"notes_1.htm\" target=\"DOC\">x</a>");
    EXPECT_EQ(Href(LINK_OPENDOC, "Notes.txt"), "<a href=\"notes_2.htm\" target=\"DOC\">x</a>");

    const QString page = Page("notes_1.htm");
    // The text's own final line break is kept and another follows it, hence the empty line before
    // the closing element.
    EXPECT_TRUE(page.contains("<pre>\r\nLine 1\r\n&lt;b&gt;&amp;&lt;/b&gt;\r\n\r\n</pre>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<title>notes.txt</title>"));
    EXPECT_TRUE(page.contains("Demo &amp; Co - notes.txt"));
    EXPECT_TRUE(page.contains("href=\"files/notes.txt\""));
    // No placeholder of the template may be left, as it would show up in the page.
    EXPECT_FALSE(page.contains("_HREF_") || page.contains("_TARGET_") || page.contains("_IMAGEFILE_") ||
                 page.contains("_ALT_") || page.contains("_CONTENT_") || page.contains("_WINTITLE_"));
    EXPECT_TRUE(QFile::exists(W("menu/notes_2.htm")));
    EXPECT_GE(m_converter.m_strCreatedFiles.Find("notes_1.htm|"), 0);
    EXPECT_EQ(m_converter.m_strOtherLinks, CString("notes_1.htm|notes_2.htm|"));
    EXPECT_EQ(m_converter.m_strCopiedLinks, CString("files/notes.txt|"));
}

TEST_F(WebLinksTest, APictureGetsAnImageViewPageAndMessageBoxesAreNumberedOverTheRun)
{
    Touch("projects/Demo/ROOT/Café menu.jpg", "jpeg");
    EXPECT_EQ(Href(LINK_IMAGE_VIEWER, "%CURRENTDIR%\\Café menu.jpg"),
              "<a href=\"caf_menu_1.htm\" target=\"DOC\">x</a>");
    // Opening a picture as a document leads to the same kind of page as the viewer function, and
    // the two share one number sequence.
    EXPECT_EQ(Href(LINK_OPENDOC, "%CURRENTDIR%\\Café menu.jpg"), "<a href=\"caf_menu_2.htm\" target=\"DOC\">x</a>");
    // A picture that cannot be copied gives no page and no number; the anchor names no page.
    EXPECT_EQ(Href(LINK_IMAGE_VIEWER, "%CURRENTDIR%\\missing.png"), "<a href=\"\" target=\"DOC\">x</a>");

    const QString image = Page("caf_menu_1.htm");
    EXPECT_TRUE(image.contains("<img src=\"files/caf_menu.jpg\" alt=\"caf_menu\">")) << image.toStdString();
    EXPECT_TRUE(image.contains("background-color:#B9CFE7;"));
    EXPECT_TRUE(image.contains("Demo - caf_menu.jpg"));
    EXPECT_EQ(m_converter.m_strOtherLinks, CString("caf_menu_1.htm|caf_menu_2.htm|"));
    EXPECT_EQ(m_converter.m_strCopiedLinks, CString("files/caf_menu.jpg|"));

    // Message boxes count for themselves: two picture pages exist by now, and the first box still
    // gets number 1.
    EXPECT_EQ(Href(LINK_MESSAGEBOX, "", "Saved.<BR>Done"), "<a href=\"messagebox_1.htm\" target=\"DOC\">x</a>");
    m_converter.ResetClassCounters(); // a new page: the side page numbers go on
    EXPECT_EQ(Href(LINK_MESSAGEBOX, "", "Second"), "<a href=\"messagebox_2.htm\" target=\"DOC\">x</a>");
    const QString box = Page("messagebox_1.htm");
    EXPECT_TRUE(box.contains("<div class=\"text\">Saved.<BR>Done</div>")) << box.toStdString();
    // The menu title is expected at two places of the page.
    EXPECT_EQ(box.count("Demo"), 2);
    EXPECT_FALSE(box.contains("_TITLE_") || box.contains("_MESSAGE_"));
}

// The number is used up and the address written before the template proves unusable, so the anchor
// names a page that does not exist. The error line is then the only record of it.
TEST_F(WebLinksTest, AnUnusableSideTemplateRecordsItsErrorAndTheAnchorStillPointsToThePage)
{
    // Overwrites the template after the fixture has prepared everything, so the fault is met only
    // when the page is made.
    zumo::test::WriteAll(TemplatePath("messagebox.htm"), "too short");
    EXPECT_EQ(Href(LINK_MESSAGEBOX, "", "Hi"), "<a href=\"messagebox_1.htm\" target=\"DOC\">x</a>");
    EXPECT_FALSE(QFile::exists(W("menu/messagebox_1.htm")));
    EXPECT_TRUE(m_converter.m_strCreatedFiles.IsEmpty());
    EXPECT_EQ(m_converter.m_strErrorLines.toStdString(),
              "  5, " + TemplatePath("messagebox.htm").toStdString() + ",  file corrupt\n");
}

} // namespace
