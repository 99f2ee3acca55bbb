/*
 * Places items in a fixed column and looks them up by point or command. Slots below m_nCount are
 * filled without gaps, which lets the searches dereference them unchecked.
 */
#include "velmora/app/CResBarButtons.h"

namespace {

constexpr int kLeft = 2;
constexpr int kRight = 162;
constexpr int kTop = 10;
constexpr int kHeight = 30;
constexpr int kPitch = 35;

} // namespace

void CResBarButtons::Add(int pictureId, int commandId)
{
    if (m_nCount >= kMaxItems)
        return;
    // The third item, index 2, spans 80 to 110. The 5 pixels before the next one belong to no
    // item, so HitTest returns -1 there.
    const int top = kPitch * m_nCount + kTop;
    m_Items[m_nCount] = std::make_unique<CResBarButton>(CRect(kLeft, top, kRight, top + kHeight), pictureId, commandId);
    ++m_nCount;
}

void CResBarButtons::Clear()
{
    for (auto& item : m_Items)
        item.reset();
    m_nCount = 0;
    m_nPressed = -1;
}

int CResBarButtons::HitTest(int x, int y) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_Items[i]->Contains(CPoint(x, y)))
            return i;
    return -1;
}

CString CResBarButtons::NameOfCommand(int commandId) const
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_Items[i]->m_nCommandId == commandId)
            return m_Items[i]->m_strKindName;
    return CString(u"Unknown");
}
