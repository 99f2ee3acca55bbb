/*
 * Loads a button picture, classifies it by its file name and draws it at its stored position. Load
 * sets path, flags and sizes anew, and Draw does nothing without a valid picture.
 */
#include "tools/tamblo/CUIButton.h"

#include "foundation/PathHelpers.h"
#include "platform/ui/CDC.h"

void CUIButton::Reset()
{
    m_picture.Release();
    m_bitmap.DeleteObject();
    m_bBitmapMade = false;
    m_strPath.Empty();
    m_bThumbnail = m_bThreeState = false;
    m_nWidth = m_nHeight = m_nFaceHeight = 0;
}

bool CUIButton::Load(const CString& path)
{
    Reset();
    m_strPath = path;
    CString name;
    GetFileNamePart(path, name);
    name.MakeLower();
    // Tested first, so "bt_3s_a_tn.gif" counts as a thumbnail and keeps its full height as face.
    if (name.Find(CString(u"_tn.")) > 0)
        m_bThumbnail = true;
    else if (name.Left(5) == "bt_3s")
        m_bThreeState = true;
    if (!m_picture.Load(path) || !m_picture.IsValid())
        return false;
    m_nWidth = m_picture.GetWidth();
    m_nHeight = m_picture.GetHeight();
    m_nFaceHeight = m_nHeight;
    // A strip of 61 pixels gives 60 / 3 = 20; one of 60 leaves 59 % 3 = 2 and gets 0.
    if (m_bThreeState)
        m_nFaceHeight = (m_nHeight - 1) % 3 == 0 ? (m_nHeight - 1) / 3 : 0;
    return true;
}

void CUIButton::Draw(CDC* dc)
{
    if (!dc || !m_picture.IsValid())
        return;
    if (!m_bBitmapMade)
        m_bBitmapMade = m_picture.RenderToBitmap(dc, &m_bitmap, m_nWidth, m_nHeight);
    DrawAt(m_picture, m_nLeft, m_nTop, dc);
}

void DrawAt(CPicture& picture, int x, int y, CDC* dc)
{
    picture.Draw(CRect(x, y, x + picture.GetWidth(), y + picture.GetHeight()), dc);
}
