/*
 * Draws a framed area under a title bar and keeps the two rectangles in step. m_rectBox is the
 * whole area, m_rectBar its top strip, and m_rect follows the bar so that the base class works on
 * the bar alone. Reading a record goes from box to bar, while a mouse release goes from m_rect to
 * the bar and then to the box. That second path needs the box saved at button down.
 */
#include "CUIGroupBox.h"

#include "CGrid.h"
#include "IPageWindow.h"
#include "ObjectPosition.h"
#include "foundation/ColorShades.h"
#include "foundation/DrawingHelpers.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CUIGroupBox, CUIBasisObj)

namespace {

const RECT kDefaultBox = {0, 0, 100, 100};
constexpr int kBarShade = 32;
// A bar cut at the page bottom keeps the least height of a selection frame.
constexpr int kMinBarHeight = 10;

} // namespace

CUIGroupBox::CUIGroupBox() : m_pFont(std::make_unique<CZUMO_Font>())
{
    SetTypeName("GROUPBOX");
    m_BarStyle.Parse("SOLID,WIN8,GRADIENT,|SOLID");
    m_rect = m_rectBar;
}

// The record is read first because the base class is given the bar that ReadRecord works out.
void CUIGroupBox::Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds)
{
    ReadRecord(record);
    CUIBasisObj::Create("GROUPBOX", bounds, pWnd, id, m_rectBar);
}

void CUIGroupBox::ReadRecord(const CString& record)
{
    m_rectBox = ReadObjectPosition(record, kDefaultBox);
    // Snapping comes before the bar is derived, so that box and bar share the snapped corner.
    if (m_pGrid)
        m_pGrid->SnapTopLeft(m_rectBox);
    m_nBarHeight = GetRecordInt(record, "BARHEIGHT", 20);
    const CString style = GetRecordString(record, "BARSTYLE", CString());
    m_BarStyle.SetName(style.IsEmpty() ? CString("SOLID") : style);
    m_rectBar.SetRect(m_rectBox.left, m_rectBox.top, m_rectBox.right, m_rectBox.top + m_nBarHeight);
    CUIBasisObj::ReadRecord(record);
    m_crText = GetRecordColor(record, "TEXTCOLOR", RGB(0, 0, 0));
    m_crFrame = GetRecordColor(record, "FRCOLOR", RGB(0, 0, 128));
    m_crBar = GetRecordColor(record, "BARCOLOR", RGB(0, 0, 128));
    m_crBk = GetRecordColor(record, "BKCOLOR", RGB(255, 255, 255));
    m_bBkTransparent = GetRecordBool(record, "BKTRANSPARENT", true);
    m_bAlignCenter = GetRecordBool(record, "ALIGNCENTER", true);
    // A font once created stays with its object, so a changed FONT needs a new one.
    m_pFont = std::make_unique<CZUMO_Font>();
    m_pFont->ReadRecord(record);
}

void CUIGroupBox::UpdateText(const CString& record)
{
    // The old area has to be invalidated before ReadRecord overwrites m_rectBox; the call at the
    // end covers the new one.
    InvalidateArea(m_rectBox);
    const CRect before(m_rectBox);
    ReadRecord(record);
    CUIBasisObj::UpdateText(record);
    m_rect = m_rectBar;
    if (m_rectBox != before)
        SetPosition(m_rectBar.left, m_rectBar.top, m_rectBar.right, m_rectBar.bottom, true);
    InvalidateArea(m_rectBox);
}

void CUIGroupBox::OnLButtonDown(UINT flags, int x, int y)
{
    // OnLButtonUp takes the body height from this copy and repaints the place the box has left.
    m_rectBoxAtPress = m_rectBox;
    CUIBasisObj::OnLButtonDown(flags, x, y);
}

void CUIGroupBox::OnLButtonUp(UINT flags, int x, int y)
{
    CUIBasisObj::OnLButtonUp(flags, x, y);
    if (!m_pWnd || !m_bEditMode || !m_bSelected)
        return;
    if (m_pGrid)
        m_pGrid->SnapTopLeft(m_rect);

    // The old height is needed for the body: a box from 10 to 200 with a bar of 25 has a body of
    // 165. Moving the bar to 60..85 gives the bottom 200 + 85 - 10 - 25 = 250, again 165 below the
    // bar.
    const int oldBarHeight = m_nBarHeight;
    m_rectBar = m_rect;
    m_nBarHeight = m_rectBar.Height();
    // The body below the bar keeps its height.
    m_rectBox.SetRect(m_rectBar.left, m_rectBar.top, m_rectBar.right,
                      m_rectBoxAtPress.bottom + m_rectBar.bottom - m_rectBoxAtPress.top - oldBarHeight);
    // The body gives up height first; the bar is cut only when it passes the limit. With a page
    // bottom of 600 the limit is 560: a bar at 540..565 ends at 560, but one at 570..595 ends at
    // 580, its top plus kMinBarHeight.
    if (m_rectBox.bottom > m_rectBounds.bottom) {
        m_rectBox.bottom = m_rectBounds.bottom;
        const int limit = m_rectBounds.bottom - BOTTOM_ROOM;
        if (m_rectBar.bottom > limit) {
            // The cut never turns the bar over or makes it too thin to be picked again.
            m_rectBar.bottom = std::max(limit, m_rectBar.top + kMinBarHeight);
            m_nBarHeight = m_rectBar.Height();
            m_rect = m_rectBar;
        }
    }
    // The frame follows the bar, also a cut one, so that the next release keeps it.
    CRect frame(m_rect);
    frame.InflateRect(FRAME_MARGIN, FRAME_MARGIN);
    m_SelectFrame.SetFrame(frame);

    CRect area(m_rectBox);
    area.InflateRect(10, 10);
    m_pWnd->InvalidatePageRect(area, true);
    area = m_rectBoxAtPress;
    area.InflateRect(10, 10);
    m_pWnd->InvalidatePageRect(area, true);
}

void CUIGroupBox::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    CUIBasisObj::Draw(pDC);
    const int saved = pDC->SaveDC();
    m_pFont->SelectFont(pDC);
    if (!m_bBkTransparent)
        pDC->FillSolidRect(&m_rectBox, m_crBk);

    CBrush frame(m_crFrame);
    pDC->FrameRect(&m_rectBox, &frame);
    const bool win8 = m_BarStyle.IsName("WIN8");
    // The body's top edge lies on the bar's last row, so both share one line. WIN8 starts it one
    // row lower and insets the bar by two pixels, which leaves a gap around the bar.
    CRect body(m_rectBox.left, m_rectBox.top + m_nBarHeight - (win8 ? 0 : 1), m_rectBox.right, m_rectBox.bottom);
    pDC->FrameRect(&body, &frame);

    pDC->SetTextColor(m_crText);
    CRect bar(m_rectBar);
    bar.DeflateRect(win8 ? 2 : 1, win8 ? 2 : 1);
    if (m_BarStyle.IsName("GRADIENT"))
        DrawVerticalGradient(LightenColor(m_crBar, kBarShade), bar, pDC, DarkenColor(m_crBar, kBarShade));
    else
        pDC->FillSolidRect(&bar, m_crBar);

    pDC->SetBkMode(TRANSPARENT);
    CRect title(m_rectBar);
    title.DeflateRect(2, 2);
    if (m_bAlignCenter) {
        // DT_VCENTER works only together with DT_SINGLELINE, so a centred title stays on one line,
        // while the other branch wraps from the top.
        pDC->DrawText(m_strText, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        title.left += 2;
        pDC->DrawText(m_strText, &title, DT_WORDBREAK);
    }
    pDC->RestoreDC(saved); // the font it replaced comes back too
}

void CUIGroupBox::WriteRecord(CString& record) const
{
    record.Truncate(0); // keeps the room reserved by the caller
    RecordWriter writer(record);
    WriteBasisEntries(writer);
    namespace entry = zumo::record;
    // The bar itself is not stored, since ReadRecord rebuilds it from POSITION and BARHEIGHT;
    // writing m_rect here would shrink the box to its bar.
    writer.Write(entry::Rect(u"POSITION", m_rectBox), entry::Int(u"BARHEIGHT", m_nBarHeight),
                 entry::String(u"BARSTYLE", m_BarStyle.GetCurrentName()), entry::Color(u"TEXTCOLOR", m_crText),
                 entry::Color(u"FRCOLOR", m_crFrame), entry::Color(u"BARCOLOR", m_crBar),
                 entry::Color(u"BKCOLOR", m_crBk), entry::Bool(u"BKTRANSPARENT", m_bBkTransparent),
                 entry::Bool(u"ALIGNCENTER", m_bAlignCenter));
    m_pFont->m_LogFont.WriteRecord(writer);
}

void CUIGroupBox::GetKeyList(CString& keyList)
{
    for (const char* key : {"TEXT", "OBJECT", "OPTION", "POSLOCK", "POSITION", "BARHEIGHT", "BARSTYLE", "TEXTCOLOR",
                            "FRCOLOR", "BARCOLOR", "BKCOLOR", "BKTRANSPARENT", "ALIGNCENTER", "FONT"})
        AddRecordKey(keyList, key);
}
