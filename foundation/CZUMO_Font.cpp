/*
 * Turns a logical font into a device font on demand, into a CSS style text, or into the measured
 * size of a multi-line text. Measuring ties the parts together: it reads the font from a record,
 * selects it into a window's device context, adds up the lines and puts the previous font back.
 */
#include "foundation/CZUMO_Font.h"

#include "foundation/StringHelpers.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CWnd.h"

#include <algorithm>

CZUMO_Font::CZUMO_Font()
{
    m_LogFont.SetDefaults();
}

CZUMO_Font::~CZUMO_Font() = default;

void CZUMO_Font::SelectFont(CDC* dc)
{
    if (!dc)
        return;
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!m_pFont) {
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&m_LogFont.m_lf))
            return;
        m_pFont = std::move(font);
    }
    m_pOldFont = dc->SelectObject(m_pFont.get());
}

void CZUMO_Font::ReadRecord(const CString& record)
{
    m_LogFont.ReadRecord(record);
}

void GetCssFontStyle(const CZUMO_Font& font, CString& text)
{
    CString face = font.m_LogFont.GetFaceName();
    CString lower = face;
    lower.MakeLower();
    // Only the start of the lower-case copy is compared, so "Arial Narrow" also gets
    // ",sans-serif", while the face is written in its own case.
    auto startsWith = [&lower](const char* prefix) { return lower.Find(CString(prefix)) == 0; };
    if (startsWith("arial") || startsWith("verdana") || startsWith("helvetica"))
        face += ",sans-serif";
    else if (startsWith("times") || startsWith("georgia"))
        face += ",serif";
    else if (startsWith("monospace"))
        face += ",monospace";
    text.Format(CString("font:%dpx %s;font-weight:%d;"), -font.m_LogFont.m_lf.lfHeight, face,
                static_cast<int>(font.m_LogFont.m_lf.lfWeight));
}

void MeasureMultilineText(CWnd* wnd, CString& text, CSize& size, const CString& record, int maxLines)
{
    size = CSize(0, 0);
    if (!wnd || !wnd->GetSafeHwnd())
        return;
    CClientDC dc(wnd);
    CZUMO_Font font;
    font.ReadRecord(record);
    font.SelectFont(&dc);
    LineBreaksToBR(text);

    static const CString lineBreak("<BR>");
    int pieces = 0;
    int width = 0;
    int height = 0;
    CString rest = text;
    for (;;) {
        const int at = rest.Find(lineBreak);
        // With maxLines 2, "a<BR>b<BR>c<BR>d" is measured as "a", "b" and then "c<BR>d" whole,
        // marker included, which makes three lines.
        const bool last = at < 0 || (maxLines > 0 && pieces == maxLines);
        const CSize extent = dc.GetTextExtent(last ? rest : rest.Left(at));
        width = std::max<int>(width, extent.cx);
        height = extent.cy;
        ++pieces;
        if (last)
            break;
        rest = rest.Mid(at + lineBreak.GetLength());
    }
    size = CSize(width, height * pieces);
    // The local font is destroyed before the device context, so it must be deselected here first.
    if (font.GetOldFont())
        dc.SelectObject(font.GetOldFont());
}
