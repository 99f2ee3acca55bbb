/*
 * Turns a record into a text block's colours, flags and font, paints the block from them and
 * writes them back. Create reads the record before the base class creates the object; ApplyRecord
 * reads it again for an existing object, then updates the text and moves the block if needed. The
 * rectangle comes from the caller in both cases, as ReadRecord takes no POSITION here. Draw uses
 * the font object, which exists from the constructor on.
 */
#include "CUIStatic.h"

#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"

IMPLEMENT_DYNAMIC(CUIStatic, CUIBasisObj)

CUIStatic::CUIStatic() : m_pFont(std::make_unique<CZUMO_Font>())
{
    SetTypeName("STATIC");
    m_rect.SetRect(0, 0, 100, 20);
}

void CUIStatic::Create(const CString& record, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect)
{
    ReadRecord(record);
    CUIBasisObj::Create("STATIC", bounds, pWnd, id, rect);
}

void CUIStatic::ApplyRecord(const CString& record, const RECT& rect)
{
    ReadRecord(record);
    UpdateText(record);
    if (m_rect != rect)
        SetPosition(rect.left, rect.top, rect.right, rect.bottom, true);
}

void CUIStatic::ReadRecord(const CString& record)
{
    m_crText = GetRecordColor(record, "TEXTCOLOR", RGB(0, 0, 0));
    m_crBk = GetRecordColor(record, "BKCOLOR", RGB(255, 255, 255));
    m_crFrame = GetRecordColor(record, "FRCOLOR", RGB(0, 0, 128));
    m_bFrame = GetRecordBool(record, "BFRAME", false);
    m_bBkTransparent = GetRecordBool(record, "BKTRANSPARENT", true);
    // A font once created stays with its object, so a changed FONT needs a new one.
    m_pFont = std::make_unique<CZUMO_Font>();
    m_pFont->ReadRecord(record);
    CUIBasisObj::ReadRecord(record);
}

void CUIStatic::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    CUIBasisObj::Draw(pDC);
    // Saved after the base class has drawn, so RestoreDC undoes only the font, background mode and
    // colour set below.
    const int saved = pDC->SaveDC();
    m_pFont->SelectFont(pDC);
    if (m_bBkTransparent)
        pDC->SetBkMode(TRANSPARENT);
    else
        pDC->FillSolidRect(&m_rect, m_crBk);
    // Drawn after the fill, which covers the whole rectangle and would otherwise hide the frame.
    if (m_bFrame) {
        CBrush frame(m_crFrame);
        pDC->FrameRect(&m_rect, &frame);
    }
    pDC->SetTextColor(m_crText);
    CRect textRect(m_rect);
    // Keeps the text clear of the frame: the default 100 x 20 block leaves 96 x 16, from (2, 2) to
    // (98, 18).
    textRect.DeflateRect(2, 2);
    pDC->DrawText(m_strText, &textRect, DT_WORDBREAK);
    pDC->RestoreDC(saved); // the font it replaced comes back too
}

void CUIStatic::WriteRecord(CString& record) const
{
    RecordWriter writer(record);
    namespace entry = zumo::record;
    writer.Write(entry::Rect(u"POSITION", m_rect), entry::Color(u"TEXTCOLOR", m_crText),
                 entry::Bool(u"BKTRANSPARENT", m_bBkTransparent), entry::Color(u"BKCOLOR", m_crBk),
                 entry::Bool(u"BFRAME", m_bFrame), entry::Color(u"FRCOLOR", m_crFrame));
    m_pFont->m_LogFont.WriteRecord(writer);
    WriteBasisEntries(writer);
}

void CUIStatic::GetKeyList(CString& keyList)
{
    // A new entry has to be added in ReadRecord, WriteRecord and this list alike.
    for (const char* key : {"POSITION", "TEXTCOLOR", "BKTRANSPARENT", "BKCOLOR", "BFRAME", "FRCOLOR", "TEXT", "OBJECT",
                            "OPTION", "POSLOCK", "FONT"})
        AddRecordKey(keyList, key);
}
