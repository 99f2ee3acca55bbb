/*
 * Fills a QStatusBar with one label per indicator id and keeps ids and labels together in m_panes,
 * whose order gives the pane indexes. Create needs a parent frame that already has its main
 * window; SetIndicators then builds the panes, and the other methods reach them by index.
 */
#include "CMFCStatusBar.h"

#include "CFrameWnd.h"
#include "StringTable.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

CMFCStatusBar::CMFCStatusBar() = default;

CMFCStatusBar::~CMFCStatusBar() = default;

QWidget* CMFCStatusBar::CreateWidget(QWidget* parent)
{
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    return bar;
}

BOOL CMFCStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    if (!frame || !frame->MainWindow())
        return FALSE;
    // Clears bits 12 to 15 of the style, which include the 0x8000 of the default style.
    if (!CWnd::Create(CString(), CString(), (style | WS_CHILD) & ~0xF000u, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // The main window owns the bar's widget from here on.
    frame->MainWindow()->setStatusBar(qobject_cast<QStatusBar*>(GetWidget()));
    return TRUE;
}

BOOL CMFCStatusBar::SetIndicators(const UINT* ids, int count)
{
    auto* bar = qobject_cast<QStatusBar*>(GetWidget());
    // Checked before anything is removed, so a refused call keeps the old panes.
    if (!bar || (count > 0 && !ids))
        return FALSE;
    // removeWidget only takes the label off the bar and hides it, so it is deleted as well.
    for (const Pane& pane : m_panes) {
        bar->removeWidget(pane.label);
        delete pane.label;
    }
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        CString text;
        // An id of 0 has no string and leaves the pane empty.
        if (ids[i] != 0)
            LoadString(ids[i], text);
        label->setText(text.toQString());
        // Only the first pane stretches; the others are permanent widgets, placed at the right,
        // which temporary messages do not cover.
        if (i == 0)
            bar->addWidget(label, 1);
        else
            bar->addPermanentWidget(label);
        m_panes.push_back({ids[i], label});
    }
    return TRUE;
}

// With a repeated id the first pane is found.
int CMFCStatusBar::CommandToIndex(UINT id) const
{
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CMFCStatusBar::GetItemID(int index) const
{
    // 0 is given for an index out of range, but also for a pane whose id is 0.
    return index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].id : 0;
}

void CMFCStatusBar::SetPaneWidth(int index, int width)
{
    // A width of 0 or less is ignored and the pane keeps its present size.
    if (index >= 0 && index < GetCount() && width > 0)
        m_panes[static_cast<std::size_t>(index)].label->setFixedWidth(width);
}

int CMFCStatusBar::GetPaneWidth(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[static_cast<std::size_t>(index)].label->width() : 0;
}

BOOL CMFCStatusBar::SetPaneText(int index, const CString& text, BOOL)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_panes[static_cast<std::size_t>(index)].label->setText(text.toQString());
    return TRUE;
}

CString CMFCStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= GetCount())
        return CString();
    return CString(m_panes[static_cast<std::size_t>(index)].label->text());
}
