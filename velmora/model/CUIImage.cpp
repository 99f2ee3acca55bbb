/*
 * Shows a picture file in the object's rectangle and remembers which file name was last loaded, so
 * that edits to other keys do not load it again. The rectangle comes from the caller and not from
 * ReadRecord, although WriteRecord stores it.
 */
#include "CUIImage.h"

#include "CMenuDoc.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"

IMPLEMENT_DYNAMIC(CUIImage, CUIBasisObj)

CUIImage::CUIImage()
{
    SetTypeName("IMAGE");
    m_rect.SetRect(0, 0, 100, 100);
}

void CUIImage::Create(const CString& record, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect)
{
    ReadRecord(record);
    CUIBasisObj::Create("IMAGE", bounds, pWnd, id, rect);
    // Skipping an empty name is enough for a new object: the loaded name is empty too, so
    // ApplyRecord sees no difference.
    if (!m_strImageFile.IsEmpty())
        LoadPicture();
}

void CUIImage::ApplyRecord(const CString& record, const RECT& rect)
{
    ReadRecord(record);
    UpdateText(record);
    if (m_strImageFile != m_strLoadedFile)
        LoadPicture();
    if (m_rect != rect)
        SetPosition(rect.left, rect.top, rect.right, rect.bottom, true);
}

void CUIImage::LoadPicture()
{
    // The name is noted before the load and whatever its result, so ApplyRecord tries a file again
    // only after IMAGEFILE has changed.
    m_strLoadedFile = m_strImageFile;
    // An emptied IMAGEFILE takes the old picture away too.
    if (m_strImageFile.IsEmpty())
        m_Picture.Release();
    else
        LoadPagePicture(m_strImageFile, m_Picture);
}

void CUIImage::ReadRecord(const CString& record)
{
    m_strImageFile = GetRecordString(record, "IMAGEFILE", CString());
    m_crFrame = GetRecordColor(record, "FRCOLOR", RGB(0, 0, 128));
    m_bFrame = GetRecordBool(record, "BFRAME", false);
    CUIBasisObj::ReadRecord(record);
}

void CUIImage::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    CUIBasisObj::Draw(pDC);
    const int saved = pDC->SaveDC();
    CRect r(m_rect);
    if (m_bFrame) {
        CBrush frame(m_crFrame);
        pDC->FrameRect(&r, &frame);
        // The picture must stay inside the frame or it would paint over it: 0,0,100,100 becomes
        // 1,1,99,99.
        r.DeflateRect(1, 1);
    }
    if (m_Picture.HasPicture())
        m_Picture.Draw(r, pDC);
    pDC->RestoreDC(saved);
}

void CUIImage::WriteRecord(CString& record) const
{
    record.Truncate(0); // keeps the room reserved by the caller
    RecordWriter writer(record);
    namespace entry = zumo::record;
    writer.Write(entry::Rect(u"POSITION", m_rect), entry::String(u"IMAGEFILE", m_strImageFile),
                 entry::Bool(u"BFRAME", m_bFrame), entry::Color(u"FRCOLOR", m_crFrame));
    WriteBasisEntries(writer);
}

void CUIImage::GetKeyList(CString& keyList)
{
    for (const char* key : {"POSITION", "IMAGEFILE", "BFRAME", "FRCOLOR", "TEXT", "OBJECT", "OPTION", "POSLOCK"})
        AddRecordKey(keyList, key);
}
