/*
 * Shows a part of a larger document by keeping the scroll position in the bars of a Qt scroll area
 * and shifting the drawing origin by it. SetScrollSizes stores the sizes, and UpdateBars turns
 * them into bar visibility, ranges and steps, again after each OnSize. A moved bar repaints the
 * viewport, and OnPrepareDC reads the new position. No second copy of the position exists, so the
 * bars are the one source for painting and mouse conversion.
 */
#include "CScrollView.h"

#include "CDC.h"
#include "GdiTypes.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// The scroll area of a view: scrolling repaints the window, which paints at the new offset.
class ScrollArea : public QAbstractScrollArea {
public:
    explicit ScrollArea(QWidget* parent) : QAbstractScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        // Qt does not clear the viewport before painting, so the view's painting has to cover the
        // background as well.
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void scrollContentsBy(int, int) override { viewport()->update(); }
};

} // namespace

IMPLEMENT_DYNAMIC(CScrollView, CView)

CScrollView::CScrollView() = default;

CScrollView::~CScrollView() = default;

QWidget* CScrollView::CreateWidget(QWidget* parent)
{
    return new ScrollArea(parent);
}

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    m_mapMode = mapMode;
    m_total = CSize(std::max(0, static_cast<int>(total.cx)), std::max(0, static_cast<int>(total.cy)));
    // The class library's defaults: a tenth of the size for a page, a tenth of the page for a line.
    m_page = CSize(page.cx > 0 ? page.cx : m_total.cx / 10, page.cy > 0 ? page.cy : m_total.cy / 10);
    // Without given steps, a total of 1000 yields a page of 100 and a line of 10; a total of 50
    // yields 5 and, raised from 0, 1.
    m_line = CSize(line.cx > 0 ? line.cx : std::max(1, static_cast<int>(m_page.cx / 10)),
                   line.cy > 0 ? line.cy : std::max(1, static_cast<int>(m_page.cy / 10)));
    UpdateBars();
    Invalidate(TRUE);
}

void CScrollView::UpdateBars()
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    if (!area)
        return;
    // This is the viewport's size as if no bars were shown, so the decision does not depend on the
    // bars now visible and cannot flip back and forth.
    const QSize window = area->maximumViewportSize();
    const bool horizontal = m_total.cx > window.width();
    const bool vertical = m_total.cy > window.height();
    area->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Read after the policies are set, because a bar that appears or goes changes the viewport.
    // With a total height of 500 and 283 shown, the range ends at 217, where the last row meets
    // the lower edge.
    const QSize shown = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    h->setRange(0, std::max(0, static_cast<int>(m_total.cx) - (horizontal ? shown.width() : window.width())));
    v->setRange(0, std::max(0, static_cast<int>(m_total.cy) - (vertical ? shown.height() : window.height())));
    h->setPageStep(std::max(1, static_cast<int>(m_page.cx)));
    v->setPageStep(std::max(1, static_cast<int>(m_page.cy)));
    h->setSingleStep(std::max(1, static_cast<int>(m_line.cx)));
    v->setSingleStep(std::max(1, static_cast<int>(m_line.cy)));
}

CPoint CScrollView::GetScrollPosition() const
{
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    if (!area)
        return CPoint(0, 0);
    return CPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void CScrollView::ScrollToPosition(POINT position)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget())) {
        // The bars clamp values to their range, so SetScrollSizes has to come before scrolling to
        // a position.
        area->horizontalScrollBar()->setValue(position.x);
        area->verticalScrollBar()->setValue(position.y);
    }
}

// The inverse of the shift in OnPrepareDC: scrolled down by 120, a click at (10, 5) is document
// point (10, 125).
CPoint CScrollView::DeviceToDocument(POINT client) const
{
    const CPoint offset = GetScrollPosition();
    return CPoint(client.x + offset.x, client.y + offset.y);
}

void CScrollView::OnPrepareDC(CDC* dc)
{
    CView::OnPrepareDC(dc);
    if (!dc)
        return;
    dc->SetMapMode(MM_TEXT);
    const CPoint offset = GetScrollPosition();
    // The origin moves by the negative offset: scrolled down by 120, document row 125 is drawn at
    // window row 5.
    dc->SetViewportOrg(-offset.x, -offset.y);
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    UpdateBars();
}
