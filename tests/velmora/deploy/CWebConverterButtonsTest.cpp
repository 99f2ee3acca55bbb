/*
 * Checks the style rules and the HTML that the converter writes for each button type and frame. A
 * test describes a button as a record string, the converter writes it into the page text, and
 * Parts splits that text into rules and body for comparison. Most expected texts are complete, so
 * spacing and order count as well. Class names end in a number that is counted per family of
 * styles and starts again with each page, which is why WriteOne begins a new page before it writes
 * its single button. WriteButtons is used where several buttons share a page.
 */
#include "velmora/deploy/CWebConverter.h"

#include "WebWriterTestSupport.h"

#include "velmora/model/CUIButton.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The anchor attributes of a link without function.
const std::string kHref = "href=\"#\" target=\"_blank\"";
// The left and top values are the first two numbers of POSITION, 10 and 20.
const std::string kOpen = "<div class=\"mobj\" style=\"top:20px;left:10px;\">\n";

class WebButtonWriterTest : public WebWriterFixture {
protected:
    // A button of 120 x 30 pixels at 10, 20 with text colour 010203, frame colour FF0000 and the test
    // font; the record adds type, frame, background and the rest, and its keys come first.
    CUIButton* Button(const QString& record)
    {
        // The record goes in front so that its own entries take effect over the common ones: the
        // underlined HYPERTEXT case below differs from the plain one only by the FONT entry it
        // brings along.
        return m_objects.CreateButton(Rec(record +
                                          "POSITION=(10,20,130,50)|LINKTEXT=Go|TOOLTIP=Tip|TEXTCOLOR=(1,2,3)|"
                                          "FRCOLOR=(255,0,0)|" +
                                          QString(kFontEntry)));
    }
    // Writes one button onto an empty page and returns the parts. The new page restarts the class
    // numbers and the old objects are deleted, so the expected names can end in 1 in each case.
    PageParts WriteOne(const QString& record)
    {
        NewPage();
        m_objects.DeleteAllObjects();
        m_converter.WriteButton(Button(record), m_page);
        return Parts();
    }
};

// Each row pairs a record with its full rules and anchor. With FRAME3D the rules have no border
// and the anchor has the class butframe; FRAMECOLOR and FRAMEFOCUS put a border into the rules and
// leave that class out. Width and height are two pixels below the button's 120 x 30, giving 118 x
// 28. The COLOR rows shade each channel by 32: 192 (C0) becomes 224 (E0) on hover and 160 (A0)
// when pressed. FRAMEFOCUS takes 48 and gives 240 (F0) and 144 (90).
TEST_F(WebButtonWriterTest, EveryStyleAndFrameGivesItsRulesAndAnchor)
{
    const std::string f(kFontCss);
    const std::string grey = "BKCOLOR=(192,192,192)|";
    // At rest the gradient runs from 128 + 32 = 160 (A0) to 128 - 32 = 96 (60).
    const std::string mid = "BKCOLOR=(128,128,128)|";
    // The COLORGRADIENT hover and pressed rules of a mid-grey button (amount 32 on each step).
    const std::string gradHover = ".butcolorgrad1:hover {background-image:linear-gradient(#C0C0C0, #808080);}\n";
    // Hover moves both ends of the resting gradient up by 32, to C0 and 80; pressed moves them
    // down by 32, to 80 and 40.
    const std::string gradPressed = ".butcolorgrad1:active {background-image:linear-gradient(#808080, #404040);}\n";
    const struct {
        std::string record;
        std::string rules;
        std::string anchor; // what follows the opening element
    } cases[] = {
        {"TYPE=COLOR|FRAMETYPE=FRAME3D|" + grey,
         ".butcolor1 {width:118px; height:28px;background-color:#C0C0C0;color:#010203;" + f +
             "}\n.butcolor1:hover{background-color:#E0E0E0;}\n.butcolor1:active{background-color:#A0A0A0;}\n",
         "<a " + kHref + " class=\"butcolor1 butframe buttext\">Go</a>\n</div>\n"},
        {"TYPE=COLOR|FRAMETYPE=FRAMECOLOR|" + grey,
         ".butcolorfrcol1 {width:118px; height:28px;border:1px solid #FF0000;background-color:#C0C0C0;color:#010203;" +
             f +
             "}\n.butcolorfrcol1:hover{border:1px solid #FF0000;background-color:#E0E0E0;}\n"
             ".butcolorfrcol1:active{border:1px solid #FF0000;background-color:#A0A0A0;}\n",
         "<a " + kHref + " class=\"butcolorfrcol1 buttext\">Go</a>\n</div>\n"},
        // FRAMEFOCUS shades by 48.
        {"TYPE=COLOR|FRAMETYPE=FRAMEFOCUS|" + grey,
         ".butcolorfrfocus1 {width:118px;height:28px;border:1px solid transparent;background-color:#C0C0C0;"
         "color:#010203;" +
             f +
             "}\n.butcolorfrfocus1:hover{border:1px solid #FF0000;background-color:#F0F0F0;}\n"
             ".butcolorfrfocus1:active{border:1px solid #FF0000;background-color:#909090;}\n",
         "<a " + kHref + " class=\"butcolorfrfocus1 buttext\">Go</a>\n</div>\n"},
        {"TYPE=COLORGRADIENT|FRAMETYPE=FRAME3D|" + mid,
         ".butcolorgrad1{width:118px;height:28px;background-image:linear-gradient(#A0A0A0, #606060);color:#010203;" +
             f + "}\n" + gradHover + gradPressed,
         "<a " + kHref + " class=\"butcolorgrad1 butframe buttext\">Go</a>\n</div>\n"},
        {"TYPE=COLORGRADIENT|FRAMETYPE=FRAMECOLOR|" + mid,
         ".butcolorgrad1{width:118px;height:28px;background-image:linear-gradient(#A0A0A0, #606060);"
         "border:1px solid #FF0000;color:#010203;" +
             f + "}\n" + gradHover + gradPressed,
         "<a " + kHref + " class=\"butcolorgrad1 buttext\">Go</a>\n</div>\n"},
        // FRAMEFOCUS rests with a border in the page's colour.
        {"TYPE=COLORGRADIENT|FRAMETYPE=FRAMEFOCUS|" + mid,
         ".butcolorgrad1{width:118px;height:28px;background-image:linear-gradient(#A0A0A0, #606060);"
         "border:1px solid #3366CC;color:#010203;" +
             f +
             "}\n.butcolorgrad1:hover {background-image:linear-gradient(#C0C0C0, #808080);border:1px solid #FF0000}\n" +
             gradPressed,
         "<a " + kHref + " class=\"butcolorgrad1 buttext\">Go</a>\n</div>\n"},
        {"TYPE=TRANSPARENT|FRAMETYPE=FRAME3D|",
         ".buttranspd1{width:118px;height:28px;color:#010203;" + f +
             "}\n.buttranspd1:hover{width:118px;height:28px;background-color:rgba(224,224,224,0.3);color:#010203;" + f +
             "}\n.buttranspd1:active{width:118px;height:28px;background-color:rgba(224,224,224,0.5);color:#010203;" +
             f + "}\n",
         "<a " + kHref + " class=\"buttranspd1 butframe buttext\">Go</a>\n</div>\n"},
        {"TYPE=TRANSPARENT|FRAMETYPE=FRAMECOLOR|",
         ".buttranspd1{width:118px;height:28px;border:1px solid #FF0000;color:#010203;" + f +
             "}\n.buttranspd1:hover{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(224,224,224,0.3);color:#010203;" +
             f +
             "}\n.buttranspd1:active{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(224,224,224,0.5);color:#010203;" +
             f + "}\n",
         "<a " + kHref + " class=\"buttranspd1 buttext\">Go</a>\n</div>\n"},
        {"TYPE=TRANSPARENT|FRAMETYPE=FRAMEFOCUS|",
         ".buttranspd1{width:118px;height:28px;border:1px solid transparent;color:#010203;" + f +
             "}\n.buttranspd1:hover{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(224,224,224,0.3); color:#010203;" +
             f +
             "}\n.buttranspd1:active{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(224,224,224,0.5); color:#010203;" +
             f + "}\n",
         "<a " + kHref + " class=\"buttranspd1 buttext\">Go</a>\n</div>\n"},
        {"TYPE=HALFTRANSPARENT|FRAMETYPE=FRAME3D|",
         ".buttranspd1{width:118px;height:28px;background-color:rgba(224,224,224,0.5);color:#010203;" + f +
             "}\n.buttranspd1:hover{width:118px;height:28px;background-color:rgba(208,208,208,0.6);color:#010203;" + f +
             "}\n.buttranspd1:active{width:118px;height:28px;background-color:rgba(192,192,192,0.6);color:#010203;" +
             f + "}\n",
         "<a " + kHref + " class=\"buttranspd1 butframe buttext\">Go</a>\n</div>\n"},
        {"TYPE=HALFTRANSPARENT|FRAMETYPE=FRAMECOLOR|",
         ".buttranspd1{width:118px;height:28px;border:1px solid #FF0000;background-color:rgba(224,224,224,0.5);"
         "color:#010203;" +
             f +
             "}\n.buttranspd1:hover{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(208,208,208,0.6);color:#010203;" +
             f +
             "}\n.buttranspd1:active{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(192,192,192,0.6);color:#010203;" +
             f + "}\n",
         "<a " + kHref + " class=\"buttranspd1 buttext\">Go</a>\n</div>\n"},
        {"TYPE=HALFTRANSPARENT|FRAMETYPE=FRAMEFOCUS|",
         ".buttranspd1{width:118px;height:28px;border:1px solid transparent;background-color:rgba(224,224,224,0.5);"
         "color:#010203;" +
             f +
             "}\n.buttranspd1:hover{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(192,192,192,0.6);color:#010203;" +
             f +
             "}\n.buttranspd1:active{width:118px;height:28px;border:1px solid #FF0000;"
             "background-color:rgba(160,160,160,0.6); color:#010203;" +
             f + "}\n",
         "<a " + kHref + " class=\"buttranspd1 buttext\">Go</a>\n</div>\n"},
        {"TYPE=HYPERTEXT|", ".buthypertext1{color:#010203;" + f + "text-decoration:none;}\n",
         "<a " + kHref + " class=\"buthypertext1\">Go</a>\n</div>\n"},
        {"TYPE=HYPERTEXT|FONT=(Verdana,-20,0,0,0,700,0,1,0,1,0,0,0,0)|",
         ".buthypertext1{color:#010203;" + f + "text-decoration:underline;}\n",
         "<a " + kHref + " class=\"buthypertext1\">Go</a>\n</div>\n"},
    };
    // The colour is stored without the number sign, which the writer puts in front. It is set once
    // for all rows, so starting a new page must leave it alone. Among these rows only
    // COLORGRADIENT with FRAMEFOCUS shows it.
    m_converter.m_strPageColor = "3366CC";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        const PageParts parts = WriteOne(QString::fromStdString(c.record));
        EXPECT_EQ(parts.rules, c.rules);
        // The opening element is the same for each row, so the table holds only what comes after
        // it.
        EXPECT_EQ(parts.body, kOpen + c.anchor);
        EXPECT_TRUE(parts.kept);
    }
}

// This style does not use the common opening text: its fragment has extra spaces and line breaks,
// so the body is compared without kOpen. The anchor carries the fixed class butwin and, at the end
// of the list, the numbered class with size, colour and font.
TEST_F(WebButtonWriterTest, WindowsButtonCarriesTheTooltipAndAFragmentOfItsOwn)
{
    const PageParts parts = WriteOne("TYPE=WINDOWS|");
    EXPECT_EQ(parts.rules, ".butwin1{width:118px;height:28px;color:#010203;" + std::string(kFontCss) + "}\n");
    EXPECT_EQ(parts.body, "<div class=\"mobj\" style=\"top:20px;left:10px;\"> \n <a " + kHref +
                              " title=\"Tip\" class=\"butwin butframe buttext butwin1\">Go</a> \n </div> \n");
    EXPECT_TRUE(parts.kept);
}

TEST_F(WebButtonWriterTest, PictureButtonsUseTheCopiedImage)
{
    // A bitmap strip of three states and a separating row: 120 x 30 per state, drawn unreduced.
    PageParts parts = WriteOne("TYPE=BITMAP|IMAGEFILE=" + Picture("Strip.png", 120, 91).toQString() + "|");
    // Of the 91 rows one separates, which leaves 90, or 30 for each of the three states. The rule
    // keeps the full 120 x 30 here, whereas the IMAGE button below gets 118 x 28.
    EXPECT_EQ(parts.rules, ".butbmp1 {width:120px;height:30px;background-image:URL(\"resource/strip.png\");"
                           "color:#010203;" +
                               std::string(kFontCss) + "}\n");
    EXPECT_EQ(parts.body, kOpen + "<a " + kHref + " class=\"but3sframe buttext butbmp1\">Go</a>\n</div>\n");
    // The copy has the lower-case name that the rule refers to. On a file system that tells case
    // apart, a copy named Strip.png would not be found by the page.
    EXPECT_TRUE(QFile::exists(Q("web/menu/resource/strip.png")));

    // WriteOne starts another page, but the exported files of the page before stay in place.
    parts = WriteOne("TYPE=IMAGE|IMAGEFILE=" + Picture("face.png", 120, 30).toQString() + "|");
    EXPECT_EQ(parts.rules, ".butimage1{width:118px;height:28px;background-image:url(resource/face.png);"
                           "background-repeat:no-repeat;color:#010203;" +
                               std::string(kFontCss) + "}\n");
    // The order of the class names differs from that of the bitmap button: here the numbered class
    // comes first.
    EXPECT_EQ(parts.body, kOpen + "<a " + kHref + " class=\"butimage1 butblframe buttext\">Go</a>\n</div>\n");
    EXPECT_TRUE(QFile::exists(Q("web/menu/resource/face.png")));
}

// The step is 32, and results are held between 0 and 255. For 240 the hover value would be 272 and
// becomes 255 (FF), while pressed gives 208 (D0). For 20 hover gives 52 (34), and pressed would
// fall below zero and becomes 0.
TEST_F(WebButtonWriterTest, ShadesAtTheEdgesOfTheColourRange)
{
    const struct {
        const char* background;
        const char* hover;
        const char* pressed;
    } cases[] = {
        {"(0,0,0)", "202020", "000000"},       // black gets lighter, stays black when pressed
        {"(255,255,255)", "FFFFFF", "DFDFDF"}, // white stays white on hover
        {"(240,240,240)", "FFFFFF", "D0D0D0"}, // lightening stops at white
        {"(20,20,20)", "343434", "000000"},    // darkening by more than the average gives black
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.background);
        const PageParts parts = WriteOne(QString("TYPE=COLOR|FRAMETYPE=FRAME3D|BKCOLOR=%1|").arg(c.background));
        // Looks for the single rule instead of comparing the whole text, since only the two shades
        // matter here.
        EXPECT_NE(parts.rules.find(std::string(".butcolor1:hover{background-color:#") + c.hover + ";}"),
                  std::string::npos)
            << parts.rules;
        EXPECT_NE(parts.rules.find(std::string(".butcolor1:active{background-color:#") + c.pressed + ";}"),
                  std::string::npos)
            << parts.rules;
    }
}

// What counts as a family differs by style. TRANSPARENT and HALFTRANSPARENT share one counter, and
// so do the COLORGRADIENT buttons with different frames. COLOR counts apart for each of the two
// frames used here, so both of its buttons get number 1.
TEST_F(WebButtonWriterTest, FamiliesAreNumberedPerPageInArrayOrder)
{
    // The order of these calls is the order in the object array, and so decides which button gets
    // the lower number.
    Button("TYPE=TRANSPARENT|FRAMETYPE=FRAME3D|");
    Button("TYPE=HALFTRANSPARENT|FRAMETYPE=FRAME3D|");
    Button("TYPE=COLORGRADIENT|FRAMETYPE=FRAME3D|");
    Button("TYPE=COLORGRADIENT|FRAMETYPE=FRAMECOLOR|");
    Button("TYPE=COLOR|FRAMETYPE=FRAME3D|");
    Button("TYPE=COLOR|FRAMETYPE=FRAMECOLOR|");
    m_converter.WriteButtons(&m_objects, m_page);
    PageParts parts = Parts();
    // Holds a reference to parts, so after the second page is assigned to it the same lambda
    // searches the new rules.
    const auto at = [&parts](const char* text) { return parts.rules.find(text); };
    // The text after the class name tells the two types apart: TRANSPARENT goes straight on to the
    // colour, HALFTRANSPARENT has a background at rest.
    EXPECT_LT(at(".buttranspd1{width:118px;height:28px;color:"), at(".buttranspd2{width:118px;height:28px;background"));
    EXPECT_LT(at(".butcolorgrad1{"), at(".butcolorgrad2{"));
    EXPECT_NE(at(".butcolor1 {"), std::string::npos);
    EXPECT_NE(at(".butcolorfrcol1 {"), std::string::npos);
    // A counter shared by both COLOR frames would have made a butcolor2.
    EXPECT_EQ(at("butcolor2"), std::string::npos);
    EXPECT_TRUE(parts.kept);

    // The next page starts every family at 1 again.
    NewPage();
    m_converter.WriteButtons(&m_objects, m_page);
    parts = Parts();
    // The same two buttons are written again and get 1 and 2. Without the restart they would have
    // been 3 and 4.
    EXPECT_NE(at(".buttranspd2{"), std::string::npos);
    EXPECT_EQ(at(".buttranspd3{"), std::string::npos);
}

TEST_F(WebButtonWriterTest, ButtonsThatCannotBeDrawnAreLeftOut)
{
    // Frame "NULL" for the four frame-dependent styles.
    for (const char* type : {"COLOR", "COLORGRADIENT", "TRANSPARENT", "HALFTRANSPARENT"})
        Button(QString("TYPE=%1|").arg(type))->m_FrameType.SetName("NULL");
    // The page is compared as a whole, so a button without a usable frame may not even leave an
    // opening element or a used class behind.
    const CString before = m_page;
    m_converter.WriteButtons(&m_objects, m_page);
    EXPECT_EQ(m_page, before);

    // A bitmap whose picture is gone by the time of the export gives its number to the next one.
    m_objects.DeleteAllObjects();
    Button("TYPE=BITMAP|IMAGEFILE=" + Picture("gone.png", 120, 91).toQString() + "|");
    Button("TYPE=BITMAP|IMAGEFILE=" + Picture("kept.png", 120, 91).toQString() + "|");
    // The picture has to vanish between creating the button and writing it, so that the button
    // itself is complete and only its export fails.
    ASSERT_TRUE(QFile::remove(Q("pics/gone.png")));
    m_converter.WriteButtons(&m_objects, m_page);
    const PageParts parts = Parts();
    EXPECT_EQ(parts.rules.find("gone"), std::string::npos);
    EXPECT_NE(parts.rules.find(".butbmp1 {width:120px;height:30px;background-image:URL(\"resource/kept.png\")"),
              std::string::npos);
    // The counter moves only for a bitmap button that is really written: two were in the array,
    // one was drawn, so it stands at 1.
    EXPECT_EQ(m_converter.m_nButBmp, 1);
}

} // namespace
