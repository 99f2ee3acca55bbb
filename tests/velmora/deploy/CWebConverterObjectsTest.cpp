/*
 * Turns single images, static texts and group boxes into style rules and HTML fragments and
 * compares the result character for character. Objects are built from textual records, either
 * alone with a given rectangle or through the fixture's object manager, and handed to a write
 * method of the converter together with the page text. Parts() then gives that page back as rules
 * and body for the checks. Class names carry a running number which the converter raises with each
 * object written, so the table-driven tests need NewPage() before every case to see number 1
 * again.
 */
#include "velmora/deploy/CWebConverter.h"

#include "WebWriterTestSupport.h"

#include "velmora/model/CUIGroupBox.h"
#include "velmora/model/CUIImage.h"
#include "velmora/model/CUIStatic.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using WebObjectWriterTest = WebWriterFixture;

TEST_F(WebObjectWriterTest, ImageRulesAndFragments)
{
    const struct {
        const char* file;
        const char* extra;
        std::string rules;
        std::string body;
    } cases[] = {
        {"logo.png", "", ".image1{width:100px;height:50px;}\n",
         "<div class=\"mobj\" style=\"top:20px;left:10px;\">\n<img src=\"resource/logo.png\" alt=\"logo\" "
         "class=\"image1\">\n</div>\n"},
        {"logo.png", "BFRAME=1|FRCOLOR=(255,0,16)|", ".image1{width:100px;height:50px;border:1px solid #FF0010;}\n",
         "<div class=\"mobj\" style=\"top:20px;left:10px;\">\n<img src=\"resource/logo.png\" alt=\"logo\" "
         "class=\"image1\">\n</div>\n"},
        // Without an extension the whole name is the alternative text; with two dots all before the last.
        {"plain", "", ".image1{width:100px;height:50px;}\n",
         "<div class=\"mobj\" style=\"top:20px;left:10px;\">\n<img src=\"resource/plain\" alt=\"plain\" "
         "class=\"image1\">\n</div>\n"},
        {"logo.v2.png", "", ".image1{width:100px;height:50px;}\n",
         "<div class=\"mobj\" style=\"top:20px;left:10px;\">\n<img src=\"resource/logov2.png\" alt=\"logo.v2\" "
         "class=\"image1\">\n</div>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.extra);
        NewPage();
        CUIImage image;
        image.Create(Rec(QString("IMAGEFILE=%1|%2").arg(Picture(c.file, 8, 4).toQString(), c.extra)),
                     m_objects.m_rectBounds, nullptr, 5000, CRect(10, 20, 110, 70));
        m_converter.WriteImage(&image, m_page);
        const PageParts parts = Parts();
        EXPECT_EQ(parts.rules, c.rules);
        EXPECT_EQ(parts.body, c.body);
        EXPECT_TRUE(parts.kept);
        // Cutting the expected body at its quotes puts the value of src in field 5, after the
        // class and style values in fields 1 and 3. The file under that relative name must exist
        // below the menu folder, which shows that the link and the copied picture agree.
        EXPECT_TRUE(QFile::exists(Q("web/menu/") + QString::fromStdString(c.body).section('"', 5, 5)));
    }
}

TEST_F(WebObjectWriterTest, ImageThatCannotBeCopiedIsLeftOutAndKeepsNoNumber)
{
    // The names sort in creation order, so a gap in the numbering can be traced to b.png.
    for (const char* name : {"a.png", "b.png", "c.png"})
        m_objects.CreateImage(Rec(QString("POSITION=(0,0,10,10)|IMAGEFILE=%1|").arg(Picture(name, 4, 4).toQString())));
    // The picture is removed after its object has been created, so the walk meets a valid image
    // object whose source file has gone.
    ASSERT_TRUE(QFile::remove(Q("pics/b.png")));

    m_converter.WriteImages(&m_objects, m_page);

    const PageParts parts = Parts();
    // Two rules for three objects: the number is used up only by an image that was written, so
    // c.png follows a.png as image2 and no rule is left behind for b.png.
    EXPECT_EQ(parts.rules, ".image1{width:10px;height:10px;}\n.image2{width:10px;height:10px;}\n");
    EXPECT_NE(parts.body.find("src=\"resource/a.png\" alt=\"a\" class=\"image1\""), std::string::npos);
    EXPECT_NE(parts.body.find("src=\"resource/c.png\" alt=\"c\" class=\"image2\""), std::string::npos);
    EXPECT_EQ(parts.body.find("b.png"), std::string::npos);
    // The counter holds the last number given out, 2 here, so the next image written on this page
    // would be image3.
    EXPECT_EQ(m_converter.m_nImage, 2);
}

// The rectangle is 100 by 20. Two pixels of left padding are taken from the width, leaving 98 by
// 20 without a frame, and a frame brings that down to 96 by 18. Background and border appear only
// when the record asks for them, with the background first.
TEST_F(WebObjectWriterTest, StaticTextRulesAndFragments)
{
    const struct {
        const char* record;
        std::string rules;
    } cases[] = {
        // A frame takes two pixels off width and height; a transparent text has no background.
        {"BFRAME=1|BKTRANSPARENT=1|FRCOLOR=(0,0,128)|",
         ".text1{width:96px;height:18px;padding-left:2px;color:#010203;" + std::string(kFontCss) +
             "border:1px solid #000080;}\n"},
        {"BFRAME=0|BKTRANSPARENT=0|BKCOLOR=(250,250,200)|",
         ".text1{width:98px;height:20px;padding-left:2px;color:#010203;" + std::string(kFontCss) +
             "background-color:#FAFAC8;}\n"},
        {"BFRAME=1|BKTRANSPARENT=0|BKCOLOR=(255,255,255)|FRCOLOR=(0,0,0)|",
         ".text1{width:96px;height:18px;padding-left:2px;color:#010203;" + std::string(kFontCss) +
             "background-color:#FFFFFF;border:1px solid #000000;}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        NewPage();
        CUIStatic text;
        // The case's own entries are appended to the shared ones, and the position comes from the
        // rectangle passed to Create(), not from the record.
        text.Create(Rec(QString("TEXT=<b>Line 1</b><BR>Line 2|TEXTCOLOR=(1,2,3)|") + kFontEntry + c.record),
                    m_objects.m_rectBounds, nullptr, 5000, CRect(30, 40, 130, 60));
        m_converter.WriteStatic(&text, m_page);
        const PageParts parts = Parts();
        EXPECT_EQ(parts.rules, c.rules);
        // The text goes in as it is: no escaping, its line break kept.
        EXPECT_EQ(parts.body,
                  "<div class=\"mobj text1\" style=\"top:40px;left:30px;\">\n<b>Line 1</b>\r\nLine 2\n</div>\n");
        EXPECT_TRUE(parts.kept);
    }
}

// The box is 200 by 100 with a bar of 25, and the expected rules show 198 by 98 and 23, two pixels
// less each way. WIN8 ends at 196 by 96 and 17. The last row names neither ALIGNCENTER nor
// BKTRANSPARENT, so it also fixes the defaults: a centred title and no background.
TEST_F(WebObjectWriterTest, GroupBoxRulesAndFragments)
{
    const std::string font(kFontCss);
    const struct {
        const char* record;
        std::string rules;
        std::string head;
    } cases[] = {
        {"BARSTYLE=SOLID|ALIGNCENTER=1|BARCOLOR=(0,0,192)|",
         ".groupbox1{width:198px;height:98px;border:1px solid #000080;}\n"
         ".groupboxhead1{width:198px;height:23px;background-color:#0000C0;color:#FFFF00;" +
             font + ";}\n",
         "<div class=\"mobj groupbox1\" style=\"top:40px;left:10px;height:23px\"> \n"
         "<div class=\"groupboxhead1 textmidcenter\">Title \n</div></div>\n"},
        // WIN8: a bar 6 pixels lower, a box 2 pixels smaller each way, with padding.
        {"BARSTYLE=WIN8|ALIGNCENTER=0|BKTRANSPARENT=0|BKCOLOR=(208,208,255)|BARCOLOR=(0,0,192)|",
         ".groupbox1{width:196px;height:96px;background-color:#D0D0FF;border:1px solid #000080;padding:1px;}\n"
         ".groupboxhead1{width:196px;height:17px;background-color:#0000C0;color:#FFFF00;" +
             font + ";}\n",
         "<div class=\"mobj groupbox1\" style=\"top:40px;left:10px;height:17px\"> \n"
         "<div class=\"groupboxhead1 textmid\" style=\"padding-left:5px;\">Title \n</div></div>\n"},
        // A black bar shades from RGB(32,32,32) down to black.
        {"BARSTYLE=GRADIENT|BARCOLOR=(0,0,0)|",
         ".groupbox1{width:198px;height:98px;border:1px solid #000080;}\n"
         ".groupboxhead1{width:198px;height:23px;background-color:#000000;"
         "background-image:linear-gradient(#202020,#000000);color:#FFFF00;" +
             font + ";}\n",
         "<div class=\"mobj groupbox1\" style=\"top:40px;left:10px;height:23px\"> \n"
         "<div class=\"groupboxhead1 textmidcenter\">Title \n</div></div>\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        NewPage();
        CUIGroupBox box;
        // The rectangle comes from the POSITION entry here, unlike the image and text tests, which
        // pass one to Create().
        box.Create(Rec(QString("TEXT=Title|POSITION=(10,40,210,140)|BARHEIGHT=25|"
                               "TEXTCOLOR=(255,255,0)|FRCOLOR=(0,0,128)|") +
                       kFontEntry + c.record),
                   nullptr, 5000, m_objects.m_rectBounds);
        m_converter.WriteGroupBox(&box, m_page);
        const PageParts parts = Parts();
        EXPECT_EQ(parts.rules, c.rules);
        // The box is written as two elements at the same place, an empty one for frame and
        // background and one holding the title bar. Both carry the class groupbox1, and the inline
        // height of the second overrides the height in that class, so it is only as tall as the
        // bar.
        EXPECT_EQ(parts.body, "<div class=\"mobj groupbox1\" style=\"top:40px;left:10px;\"> </div> \n " + c.head);
        EXPECT_TRUE(parts.kept);
    }
}

// Five objects of four kinds are mixed in one manager, with the two texts apart, so a walk that
// took a neighbour's kind or numbered by array position would show.
TEST_F(WebObjectWriterTest, EachWalkTakesItsKindInArrayOrderAndNumbersIt)
{
    m_objects.CreateStatic(Rec(QString("TEXT=first|POSITION=(0,0,50,20)|")));
    m_objects.CreateButton(Rec(QString("LINKTEXT=button|POSITION=(0,30,50,50)|")));
    m_objects.CreateImage(Rec(QString("POSITION=(0,60,50,80)|IMAGEFILE=%1|").arg(Picture("p.png", 4, 4).toQString())));
    m_objects.CreateStatic(Rec(QString("TEXT=second|POSITION=(0,90,50,110)|")));
    m_objects.CreateGroupBox(Rec(QString("TEXT=box|POSITION=(100,0,200,100)|")));

    m_converter.WriteStatics(&m_objects, m_page);
    PageParts parts = Parts();
    const size_t first = parts.body.find("text1\" style=\"top:0px;left:0px;\">\nfirst\n");
    const size_t second = parts.body.find("text2\" style=\"top:90px;left:0px;\">\nsecond\n");
    // Both positions are checked before they are compared: npos is the largest size_t, so a
    // missing second text would otherwise pass as coming after the first.
    EXPECT_NE(first, std::string::npos);
    EXPECT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    // The three other kinds must not leave a trace in the body after a walk for texts alone.
    EXPECT_EQ(parts.body.find("img"), std::string::npos);
    EXPECT_EQ(parts.body.find("groupbox"), std::string::npos);
    EXPECT_EQ(parts.body.find("button"), std::string::npos);

    // A second walk of the same kind goes on numbering; the other kinds count from 1.
    m_converter.WriteStatics(&m_objects, m_page);
    m_converter.WriteImages(&m_objects, m_page);
    m_converter.WriteGroupBoxes(&m_objects, m_page);
    parts = Parts();
    // The first walk gave numbers 1 and 2, the second gives 3 and 4 to the same two texts.
    EXPECT_NE(parts.rules.find(".text4{"), std::string::npos);
    EXPECT_NE(parts.rules.find(".image1{"), std::string::npos);
    EXPECT_NE(parts.rules.find(".groupbox1{"), std::string::npos);
    // Image before group box follows from the order of the calls above, as each walk adds its
    // fragments behind those already in the page.
    EXPECT_LT(parts.body.find("class=\"image1\""), parts.body.find("groupbox1"));
    EXPECT_TRUE(parts.kept);

    // A null manager is accepted by all three walks and leaves the page text exactly as it was.
    const CString before = m_page;
    m_converter.WriteImages(nullptr, m_page);
    m_converter.WriteGroupBoxes(nullptr, m_page);
    m_converter.WriteStatics(nullptr, m_page);
    EXPECT_EQ(m_page, before);
}

} // namespace
