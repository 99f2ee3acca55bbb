/*
 * Shows a text area whose content can be replaced for a while. The record supplies the own text,
 * SetShownText puts another in its place, and an empty text brings the own one back. Two
 * rectangles run side by side: m_rect is the one drawn, m_rectArea the one read from and written
 * to the record. UpdateText and the mouse handlers bring them back in step. ReadRecord must run
 * before the base class's Create, which receives m_rectArea.
 */
#include "CUITooltip.h"

#include "CGrid.h"
#include "IPageWindow.h"
#include "ObjectPosition.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "platform/ui/CDC.h"

IMPLEMENT_DYNAMIC(CUITooltip, CUIBasisObj)

namespace {

const RECT kDefaultArea = {0, 0, 100, 100};

} // namespace

CUITooltip::CUITooltip() : m_pFont(std::make_unique<CZUMO_Font>())
{
    SetTypeName("TOOLTIP");
}

void CUITooltip::Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds)
{
    ReadRecord(record);
    CUIBasisObj::Create("TOOLTIP", bounds, pWnd, id, m_rectArea);
    // Left empty so that the next Draw falls back to the own text just read.
    m_strShownText.Empty();
}

void CUITooltip::ReadRecord(const CString& record)
{
    m_rectArea = ReadObjectPosition(record, kDefaultArea);
    // Snapping happens on reading, so with a grid WriteRecord may give a different POSITION from
    // the one read.
    if (m_pGrid)
        m_pGrid->SnapTopLeft(m_rectArea);
    CUIBasisObj::ReadRecord(record);
    // Copied only after the base class has read its entries, so that the own text is the record's
    // new one.
    m_strOwnText = m_strText;
    m_bTooltipEnabled = GetRecordBool(record, "TOOLTIPEN", false);
    m_crText = GetRecordColor(record, "TEXTCOLOR", RGB(0, 0, 0));
    m_crBk = GetRecordColor(record, "BKCOLOR", RGB(255, 255, 255));
    m_bTransparent = GetRecordBool(record, "TRANSPARENT", true);
    // A font once created stays with its object, so a changed FONT needs a new one.
    m_pFont = std::make_unique<CZUMO_Font>();
    m_pFont->ReadRecord(record);
}

void CUITooltip::UpdateText(const CString& record)
{
    // Comes before the record is read, while m_rect still holds the old place; the last call marks
    // the new one.
    InvalidateArea();
    m_strShownText.Empty();
    // Kept for the comparison below, because m_rect is overwritten before it.
    const CRect before(m_rect);
    ReadRecord(record);
    CUIBasisObj::UpdateText(record);
    m_rect = m_rectArea;
    if (m_rect != before)
        SetPosition(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom, true);
    InvalidateArea(m_rectArea);
}

void CUITooltip::SetShownText(CDC* pDC, const CString& text)
{
    const CString shown = text.IsEmpty() ? m_strOwnText : text;
    // Showing the same text again marks nothing for repainting, though a given context is still
    // drawn into.
    if (shown != m_strShownText)
        InvalidateArea();
    m_strShownText = shown;
    if (pDC)
        Draw(pDC);
}

void CUITooltip::Draw(CDC* pDC)
{
    if (!pDC || !m_bTooltipEnabled)
        return;
    if (m_strShownText.IsEmpty())
        m_strShownText = m_strOwnText;
    CUIBasisObj::Draw(pDC);
    const int saved = pDC->SaveDC();
    m_pFont->SelectFont(pDC);
    // Set in both cases: m_bTransparent decides only whether the rectangle is filled first.
    pDC->SetBkMode(TRANSPARENT);
    if (!m_bTransparent)
        pDC->FillSolidRect(&m_rect, m_crBk);
    pDC->SetTextColor(m_crText);
    CRect textRect(m_rect);
    textRect.DeflateRect(2, 2);
    pDC->DrawText(m_strShownText, &textRect, DT_WORDBREAK);
    pDC->RestoreDC(saved); // the font it replaced comes back too
}

void CUITooltip::OnLButtonDown(UINT flags, int x, int y)
{
    CUIBasisObj::OnLButtonDown(flags, x, y);
    // The base class may have changed m_rect during the mouse action; without this copy
    // WriteRecord would store the old place.
    m_rectArea = m_rect;
}

void CUITooltip::OnLButtonUp(UINT flags, int x, int y)
{
    CUIBasisObj::OnLButtonUp(flags, x, y);
    m_rectArea = m_rect;
}

void CUITooltip::WriteRecord(CString& record) const
{
    record.Truncate(0); // keeps the room reserved by the caller
    RecordWriter writer(record);
    WriteBasisEntries(writer);
    writer.Bool(u"TOOLTIPEN", m_bTooltipEnabled);
    writer.Rect(u"POSITION", m_rectArea);
    writer.Bool(u"TRANSPARENT", m_bTransparent);
    writer.Color(u"BKCOLOR", m_crBk);
    writer.Color(u"TEXTCOLOR", m_crText);
    m_pFont->m_LogFont.WriteRecord(writer);
}

void CUITooltip::GetKeyList(CString& keyList)
{
    for (const char* key : {"TEXT", "OBJECT", "OPTION", "POSLOCK", "TOOLTIPEN", "POSITION", "TRANSPARENT", "BKCOLOR",
                            "TEXTCOLOR", "TEXT", "FONT"})
        AddRecordKey(keyList, key);
}
