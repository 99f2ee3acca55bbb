// CScrollView: a view larger than its window, with scroll bars. SetScrollSizes gives the total size
// (logical units, MM_TEXT: pixels), the page and the line steps; the bars show only where the total
// size exceeds the window. Painting is offset by the scroll position (OnPrepareDC moves the viewport
// origin), so OnDraw draws in document coordinates. Mouse messages come in window coordinates: add
// GetScrollPosition (or use DeviceToDocument) to get the document point under the mouse.
#pragma once

#include "CView.h"
#include "GdiTypes.h"

#include "platform/core/CPoint.h"
#include "platform/core/CSize.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();
    ~CScrollView() override;

    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = CSize(0, 0), const SIZE& line = CSize(0, 0));
    CSize GetTotalSize() const { return m_total; }
    CPoint GetScrollPosition() const;
    // Scrolls so the document point is at the top left (as far as the total size allows).
    void ScrollToPosition(POINT position);
    CPoint DeviceToDocument(POINT client) const;

    void OnPrepareDC(CDC* dc) override;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    void UpdateBars();

    int m_mapMode = 0;
    CSize m_total;
    CSize m_page;
    CSize m_line;
};
