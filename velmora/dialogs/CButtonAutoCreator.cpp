#include "CButtonAutoCreator.h"

#include "velmora/model/CLink.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"

#include "foundation/Record.h"

#include <algorithm>

void CButtonAutoCreator::Init(int pageWidth, int pageHeight, const RECT& first, int count)
{
    m_nPageWidth = pageWidth;
    m_nPageHeight = pageHeight;
    m_nGap = 10;
    m_nVertical = 1;
    m_rectFirst = first;
    m_rectFirst.right = std::max<int>(m_rectFirst.right, m_rectFirst.left + CUIButton::MIN_SIZE);
    m_rectFirst.bottom = std::max<int>(m_rectFirst.bottom, m_rectFirst.top + CUIButton::MIN_SIZE);
    if (count == FIT_COUNT)
        count = (pageHeight - m_rectFirst.top - m_nGap) / (m_rectFirst.Height() + m_nGap);
    m_nCount = std::min(count, MAX_COUNT);
}

std::vector<CRect> CButtonAutoCreator::Layout() const
{
    std::vector<CRect> rects;
    CRect rect = m_rectFirst;
    const int width = rect.Width();
    const int height = rect.Height();
    for (int i = 1; i <= m_nCount; ++i) {
        rects.push_back(rect);
        rect.top = rect.bottom + m_nGap;
        rect.bottom = rect.top + height;
        if (rect.bottom > m_nPageHeight - m_nGap) {
            rect.left = rect.right + m_nGap;
            rect.right = rect.left + width;
            rect.top = m_rectFirst.top;
            rect.bottom = m_rectFirst.bottom;
            if (rect.right > m_nPageWidth - m_nGap)
                break;
        }
    }
    return rects;
}

CString CButtonAutoCreator::ButtonRecord(int number, const RECT& rect)
{
    CString record;
    CUIButton().WriteRecord(record);
    CString name;
    name.Format("Button-%d", number);
    SetRecordRect(record, "POSITION", rect);
    CLink link;
    link.Reset();
    link.SetTextAndTooltip(name, name + ": Tooltip");
    link.SetFunction(LINK_UNDEF);
    link.UpdateRecord(record);
    return record;
}

void CButtonAutoCreator::CreateButton(CObjManager& objects) const
{
    int number = 0;
    for (const CRect& rect : Layout())
        if (!objects.CreateButton(ButtonRecord(++number, rect)))
            return;
}
