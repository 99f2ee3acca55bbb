/*
 * Loads each picture into a separate object and swaps it in only on success, so painting has a
 * picture object at hand, and an invalid one gives a grey area.
 */
#include "foundation/CImageStatic.h"

#include "foundation/DrawingHelpers.h"
#include "foundation/FileHelpers.h"
#include "platform/ui/CPaintDC.h"

CImageStatic::CImageStatic() : m_pPicture(std::make_unique<CPicture>()) {}

CImageStatic::~CImageStatic() = default;

bool CImageStatic::LoadImage(const CString& path)
{
    if (!FileExists(path))
        return false;
    auto picture = std::make_unique<CPicture>();
    if (!picture->Load(path))
        return false;
    m_pPicture = std::move(picture);
    if (GetSafeHwnd()) {
        Invalidate();
        UpdateWindow();
    }
    return true;
}

void CImageStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_pPicture->IsValid()) {
        // Makes room for the one-pixel shift of FitRectKeepAspect: with a client width of 100 the
        // box runs from 1 to 99 and the widest picture lands on 2 to 100.
        client.DeflateRect(1, 1);
        m_pPicture->DrawFitted(&dc, client.left, client.top, client.right, client.bottom);
    } else {
        dc.FillSolidRect(&client, SHARED_LIGHTGREY);
    }
}
