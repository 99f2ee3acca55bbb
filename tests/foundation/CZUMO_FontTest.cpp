/*
 * Checks a font object that is set up from a record, turned into CSS text, and used to measure
 * text of several lines. The helpers build the records, and expected sizes are measured directly
 * with the same record, so the tests do not depend on fixed pixel widths of the installed fonts.
 */
#include "foundation/CZUMO_Font.h"

#include "platform/ui/CClientDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CImageDC.h"
#include "platform/ui/CWnd.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Only the face, the height and the weight vary; the other numbers are fixed. "Tahoma", -13 and
// 400 give FONT=(Tahoma,-13,0,0,0,400,0,0,0,1,0,0,0,0) and the closing paragraph sign.
CString FontRecord(const char* face, int height, int weight)
{
    CString record;
    record.Format(CString("FONT=(%s,%d,0,0,0,%d,0,0,0,1,0,0,0,0)\u00B6"), CString(face), height, weight);
    return record;
}

CString Css(const char* face, int height, int weight)
{
    CZUMO_Font font;
    font.ReadRecord(FontRecord(face, height, weight));
    CString css;
    GetCssFontStyle(font, css);
    return css;
}

// The extent of a text in the font of a record, measured directly.
CSize Extent(CWnd& wnd, const CString& record, const CString& text)
{
    CZUMO_LogFont logFont;
    logFont.ReadRecord(record);
    CFont font;
    EXPECT_TRUE(font.CreateFontIndirect(&logFont.m_lf));
    CClientDC dc(&wnd);
    CFont* old = dc.SelectObject(&font);
    const CSize extent = dc.GetTextExtent(text);
    // A font must not be deleted while a device context has it selected, so the earlier one goes
    // back before the local font ends.
    dc.SelectObject(old);
    return extent;
}

} // namespace

TEST(CZUMO_Font, StartsWithTheDefaultFontAndCreatesItOnce)
{
    CZUMO_Font font;
    EXPECT_EQ(font.m_LogFont.GetFaceName(), CString("ARIAL"));
    EXPECT_EQ(font.m_LogFont.m_lf.lfHeight, -13);
    EXPECT_EQ(font.m_LogFont.m_lf.lfWeight, 400);
    EXPECT_EQ(font.m_LogFont.m_lf.lfCharSet, 1);
    // No font object exists until the first SelectFont.
    EXPECT_EQ(font.GetFont(), nullptr);

    QImage canvas(4, 4, QImage::Format_RGB32);
    CImageDC dc(canvas);
    CFont* before = dc.GetCurrentFont();
    font.SelectFont(&dc);
    ASSERT_NE(font.GetFont(), nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), font.GetFont());
    EXPECT_EQ(font.GetOldFont(), before);
    LOGFONTW selected;
    font.GetFont()->GetLogFont(&selected);
    EXPECT_EQ(selected.lfHeight, -13);

    // A later change of the logical font keeps the font object made first.
    CFont* created = font.GetFont();
    font.ReadRecord(FontRecord("Courier New", -20, 700));
    font.SelectFont(&dc);
    EXPECT_EQ(font.GetFont(), created);
    font.GetFont()->GetLogFont(&selected);
    EXPECT_EQ(selected.lfHeight, -13);
    // The canvas gets its first font back before the created one can go away with its owner.
    dc.SelectObject(before);
    // A null device context must be accepted; getting past this call is the whole check.
    font.SelectFont(nullptr);
}

TEST(CZUMO_Font, CssFontStyleAddsTheGenericFamily)
{
    // The negative height is written as positive pixels, and the face keeps its own spelling. Case
    // does not matter for the family, as "ARIAL" and "georgia" show. "MyArial" gets no family, so
    // a known name inside a longer one is not enough.
    EXPECT_EQ(Css("Verdana", -12, 700), CString("font:12px Verdana,sans-serif;font-weight:700;"));
    EXPECT_EQ(Css("Tahoma", -13, 400), CString("font:13px Tahoma;font-weight:400;"));
    EXPECT_EQ(Css("ARIAL", -13, 400), CString("font:13px ARIAL,sans-serif;font-weight:400;"));
    EXPECT_EQ(Css("Arial Black", -16, 900), CString("font:16px Arial Black,sans-serif;font-weight:900;"));
    EXPECT_EQ(Css("Helvetica", -9, 400), CString("font:9px Helvetica,sans-serif;font-weight:400;"));
    EXPECT_EQ(Css("Times New Roman", -14, 400), CString("font:14px Times New Roman,serif;font-weight:400;"));
    EXPECT_EQ(Css("georgia", -10, 300), CString("font:10px georgia,serif;font-weight:300;"));
    EXPECT_EQ(Css("Monospace", -11, 400), CString("font:11px Monospace,monospace;font-weight:400;"));
    EXPECT_EQ(Css("Courier New", -11, 400), CString("font:11px Courier New;font-weight:400;"));
    EXPECT_EQ(Css("MyArial", -11, 400), CString("font:11px MyArial;font-weight:400;"));
}

TEST(CZUMO_Font, MeasuresTextOfSeveralLines)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(CString(), CString(), WS_OVERLAPPED, CRect(0, 0, 300, 200), nullptr, 0));
    const CString record = FontRecord("ARIAL", -20, 400);
    const int lineHeight = Extent(wnd, record, CString("x")).cy;
    // With a height of 0 the checks on multiples of it below would prove nothing.
    ASSERT_GT(lineHeight, 0);

    CString one("A single line of text");
    // Starting at -1 shows that the call really sets both values.
    CSize size(-1, -1);
    MeasureMultilineText(&wnd, one, size, record, 0);
    EXPECT_EQ(size, Extent(wnd, record, one));

    // The text is changed in place: each line break becomes <BR>. The width is that of the widest
    // line and the height is three lines.
    CString three("ab\r\nthe widest line\r\nc");
    MeasureMultilineText(&wnd, three, size, record, 0);
    EXPECT_EQ(three, CString("ab<BR>the widest line<BR>c"));
    EXPECT_EQ(size, CSize(Extent(wnd, record, CString("the widest line")).cx, 3 * lineHeight));

    // After two lines the rest counts as one more line, measured whole.
    CString four("a<BR>b<BR>c<BR>d");
    // With a limit of 2, "a" and "b" are split off and "c<BR>d" is measured with its tag as plain
    // text, which makes it the widest of three lines.
    MeasureMultilineText(&wnd, four, size, record, 2);
    EXPECT_EQ(size, CSize(Extent(wnd, record, CString("c<BR>d")).cx, 3 * lineHeight));
    // A limit of 4 covers all four lines, so no tag is measured and the width is that of a single
    // letter.
    MeasureMultilineText(&wnd, four, size, record, 4);
    EXPECT_EQ(size, CSize(Extent(wnd, record, CString("a")).cx, 4 * lineHeight));

    // A bigger font of the record measures bigger; no record gives the default font.
    CString text("Text");
    CSize small;
    MeasureMultilineText(&wnd, text, small, CString(), 0);
    EXPECT_EQ(small, Extent(wnd, FontRecord("ARIAL", -13, 400), text));
    EXPECT_LT(small.cx, Extent(wnd, record, text).cx);

    CString none("x");
    // The size still holds the last result, so (0, 0) shows that it is reset when the window is
    // null or has not been created.
    MeasureMultilineText(nullptr, none, size, record, 0);
    EXPECT_EQ(size, CSize(0, 0));
    CWnd notCreated;
    MeasureMultilineText(&notCreated, none, size, record, 0);
    EXPECT_EQ(size, CSize(0, 0));
    wnd.DestroyWindow();
}
