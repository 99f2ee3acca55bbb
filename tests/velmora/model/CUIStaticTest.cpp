/*
 * Tests a text label: its defaults, its record, how a new record is applied, how it is painted,
 * and a full trip through a page file. Most tests create the label from a record and a rectangle,
 * then check fields, the record written back, or pixels. DrawStatic paints a temporary label on a
 * fresh canvas for the drawing tests. The font object is made when the label is painted, so the
 * test of a font change has to paint once beforehand.
 */
#include "velmora/model/CUIStatic.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "foundation/CProfile.h"
#include "platform/ui/CImageDC.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kPage = RGB(30, 160, 90);
const CRect kBounds(0, 0, 640, 465);

TEST(CUIStaticTest, ConstructionAndReadDefaults)
{
    const CUIStatic fresh;
    EXPECT_EQ(fresh.GetTypeName(), CString("STATIC"));
    EXPECT_EQ(fresh.m_rect, CRect(0, 0, 100, 20));
    EXPECT_EQ(fresh.m_crText, RGB(0, 0, 0));
    EXPECT_EQ(fresh.m_crBk, RGB(255, 255, 255));
    EXPECT_TRUE(fresh.m_bBkTransparent);
    EXPECT_FALSE(fresh.m_bFrame);
    EXPECT_EQ(fresh.m_crFrame, RGB(0, 0, 128));
    EXPECT_EQ(fresh.GetFont().m_LogFont.GetFaceName(), CString("ARIAL"));
    EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CUIStatic");

    struct Case {
        const char* what;
        const char16_t* record;
        COLORREF text, bk, frameColor;
        bool transparent, frame;
    };
    // Colours and flags fail differently. A malformed colour falls back to its default, but a flag
    // with text in it is read as a value: \"no\" gives false although the default of BKTRANSPARENT
    // is true, and 2 counts as true.
    const Case cases[] = {
        {"empty record", u"", RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 128), true, false},
        {"present but empty", u"TEXTCOLOR=|BKCOLOR=|FRCOLOR=|BKTRANSPARENT=|BFRAME=|", RGB(0, 0, 0), RGB(255, 255, 255),
         RGB(0, 0, 128), true, false},
        {"malformed", u"TEXTCOLOR=(1,2)|BKCOLOR=red|BKTRANSPARENT=no|BFRAME=2|", RGB(0, 0, 0), RGB(255, 255, 255),
         RGB(0, 0, 128), false, true},
        {"all keys", u"TEXTCOLOR=(1,2,3)|BKCOLOR=(4,5,6)|FRCOLOR=(7,8,9)|BKTRANSPARENT=0|BFRAME=1|", RGB(1, 2, 3),
         RGB(4, 5, 6), RGB(7, 8, 9), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CUIStatic text;
        // Both flags start opposite to the expected result, so a key that ReadRecord skipped would
        // show up as a failure.
        text.m_bBkTransparent = !c.transparent;
        text.m_bFrame = !c.frame;
        text.ReadRecord(Rec(c.record));
        EXPECT_EQ(text.m_crText, c.text);
        EXPECT_EQ(text.m_crBk, c.bk);
        EXPECT_EQ(text.m_crFrame, c.frameColor);
        EXPECT_EQ(text.m_bBkTransparent, c.transparent);
        EXPECT_EQ(text.m_bFrame, c.frame);
    }
}

TEST(CUIStaticTest, RecordAppendsItsKeysBeforeTheBase)
{
    CUIStatic text;
    text.Create(Rec(u"TEXT=Line 1<BR>Line 2|OPTION=X|TEXTCOLOR=(1,2,3)|BKTRANSPARENT=0|BKCOLOR=(4,5,6)|BFRAME=1|"
                    u"FRCOLOR=(7,8,9)|FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|"),
                kBounds, nullptr, 5100, CRect(10, 20, 110, 40));
    // The entry already in the string must survive, because this object appends to the record it
    // is given. The rectangle passed to Create is written as POSITION though the input record had
    // none.
    CString record = Rec(u"KEEP=1|");
    text.WriteRecord(record);
    EXPECT_EQ(record, Rec(u"KEEP=1|POSITION=(10,20,110,40)|TEXTCOLOR=(1,2,3)|BKTRANSPARENT=0|BKCOLOR=(4,5,6)|"
                          u"BFRAME=1|FRCOLOR=(7,8,9)|FONT=(Verdana,-12,0,0,0,700,0,0,0,1,0,0,0,0)|"
                          u"TEXT=Line 1<BR>Line 2|OBJECT=STATIC|OPTION=X|POSLOCK=0|"));
    CString keys;
    CUIStatic::GetKeyList(keys);
    // FONT comes last in the key list, while in the written record it stands before TEXT. The two
    // orders are separate and are both checked.
    EXPECT_EQ(keys, Rec(u"POSITION|TEXTCOLOR|BKTRANSPARENT|BKCOLOR|BFRAME|FRCOLOR|TEXT|OBJECT|OPTION|POSLOCK|FONT|"));
}

TEST(CUIStaticTest, ApplyRecordTakesTextFontAndPlace)
{
    FakePageWindow window;
    CUIStatic text;
    text.Create(Rec(u"TEXT=Old|"), kBounds, &window, 5100, CRect(10, 20, 110, 40));
    QImage image = MakeCanvas(200, 100, kPage);
    {
        // Painting once makes the font, without which the later check for a null font would prove
        // nothing.
        CImageDC dc(image);
        text.Draw(&dc);
    }
    ASSERT_NE(text.GetFont().GetFont(), nullptr);

    text.ApplyRecord(Rec(u"FONT=(Verdana,-20,0,0,0,700,0,0,0,1,0,0,0,0)|"), CRect(10, 20, 110, 40));
    EXPECT_EQ(text.m_strText, CString("-")) << "no TEXT in the record";
    EXPECT_EQ(text.GetFont().GetFont(), nullptr) << "a changed font is made anew at the next paint";
    EXPECT_EQ(text.GetFont().m_LogFont.GetFaceName(), CString("Verdana"));
    EXPECT_EQ(window.updates, 0) << "same place, no move";

    // The new rectangle counts as one move and so as one update, unlike the call above, which
    // passed the old place.
    text.ApplyRecord(Rec(u"TEXT=New|"), CRect(50, 60, 150, 80));
    EXPECT_EQ(text.m_rect, CRect(50, 60, 150, 80));
    EXPECT_EQ(text.m_strText, CString("New"));
    EXPECT_EQ(window.updates, 1);
}

QImage DrawStatic(const CString& record, const CRect& rect)
{
    CUIStatic text;
    // The font is added as plain record text, so the record passed in has to end with its
    // separator.
    text.Create(record + CString(CrispFont()), kBounds, nullptr, 5100, rect);
    QImage image = MakeCanvas(200, 120, kPage);
    CImageDC dc(image);
    text.Draw(&dc);
    return image;
}

TEST(CUIStaticTest, DrawsBackgroundFrameAndTextAtTheTopLeft)
{
    const CRect rect(20, 20, 180, 100);
    QImage image = DrawStatic(Rec(u"TEXT=Mm|TEXTCOLOR=(0,0,200)|"), rect);
    EXPECT_EQ(PixelAt(image, 170, 90), kPage) << "transparent by default";
    // Exactly one colour is expected besides the page, which holds only while the glyphs are drawn
    // without blended edges.
    EXPECT_EQ(ColoursBesides(image, rect, {kPage}), std::set<COLORREF>{RGB(0, 0, 200)});
    const CRect ink = InkBounds(image, rect, kPage);
    // The area starts at (20, 20) and the text at least 2 pixels further in. The upper limits
    // leave room for the space a font keeps beside and above its glyphs.
    EXPECT_GE(ink.left, 22);
    EXPECT_LT(ink.left, 28);
    EXPECT_GE(ink.top, 22);
    EXPECT_LT(ink.top, 32);

    // The frame is one pixel wide: columns 20 and 179 carry it, column 21 is background again, and
    // column 180 is outside the rectangle.
    image = DrawStatic(Rec(u"TEXT=Mm|BKTRANSPARENT=0|BFRAME=1|"), rect);
    EXPECT_EQ(PixelAt(image, 170, 90), RGB(255, 255, 255)) << "opaque with the default white";
    EXPECT_EQ(PixelAt(image, 20, 60), RGB(0, 0, 128)) << "the frame on the rectangle";
    EXPECT_EQ(PixelAt(image, 179, 99), RGB(0, 0, 128));
    EXPECT_EQ(PixelAt(image, 21, 60), RGB(255, 255, 255));
    EXPECT_EQ(PixelAt(image, 180, 60), kPage);

    image = DrawStatic(Rec(u"TEXT=Mm|BKTRANSPARENT=0|BKCOLOR=(250,250,200)|"), rect);
    // Without a frame the background reaches the corner pixel itself.
    EXPECT_EQ(PixelAt(image, 20, 20), RGB(250, 250, 200));
}

TEST(CUIStaticTest, LongTextsWrapAndLineBreaksBreak)
{
    const CRect rect(10, 10, 190, 110);
    // Each line of text leaves one band of inked rows, so three breaks-separated words give 3. The
    // wrapped text is checked for at least 2, since the exact number depends on glyph widths.
    EXPECT_EQ(InkBands(DrawStatic(Rec(u"TEXT=One<BR>Two<BR>Three|"), rect), rect, kPage), 3);
    EXPECT_GE(
        InkBands(DrawStatic(Rec(u"TEXT=Many words that do not fit on one line of this width|"), rect), rect, kPage), 2);
}

TEST(CUIStaticTest, ATextWithSeparatorsReloadsWholeFromThePageFile)
{
    CUIStatic text;
    text.Create(Rec(u"TEXTCOLOR=(1,2,3)|"), kBounds, nullptr, 5100, CRect(10, 20, 110, 40));
    // Both special characters are dropped and their neighbours kept: the two spaces around U+00B6
    // remain, and nothing is put in place of U+00A6.
    text.SetText(u"Price \u00B6 5\u00A6 now<BR>more");
    CString record;
    text.WriteRecord(record);

    const CString path = CString(zumo::test::MakeTempFolder()) + "/START.MENU";
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(path, "START"));
    ASSERT_TRUE(profile.WriteSection("TEXT-000", record));
    CProfile reopened;
    ASSERT_TRUE(reopened.Open(path));
    CString keys, read;
    // ReadSection takes the list of keys to fetch, so a key missing from GetKeyList would be lost
    // on this path even though WriteRecord had saved it.
    CUIStatic::GetKeyList(keys);
    reopened.ReadSection("TEXT-000", keys, read);

    CUIStatic loaded;
    loaded.Create(read, kBounds, nullptr, 5100, CRect(10, 20, 110, 40));
    // In memory a line break is a carriage return and line feed; in the record it is <BR>.
    EXPECT_EQ(loaded.m_strText, CString("Price  5 now\r\nmore"));
    EXPECT_EQ(loaded.m_crText, RGB(1, 2, 3));
    CString again;
    loaded.WriteRecord(again);
    // An equal second record shows that saving is stable: whatever was dropped is already gone
    // from the first one, so repeated saves change nothing more.
    EXPECT_EQ(again, record);
}

} // namespace
