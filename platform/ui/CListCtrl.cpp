/*
 * Runs a report-style list on a flat QTreeWidget: top-level items are the rows, and the widget
 * holds their texts, selection and item data. Methods look the row up by index each time, so an
 * index is good only until rows are inserted, deleted or sorted. CreateWidget turns Qt's
 * selection, click and header signals into notifications to the parent, and selection changes made
 * by the program take that path too. Columns should be in place before rows get their further
 * texts, since SetItemText refuses a column that does not exist.
 */
#include "CListCtrl.h"

#include "CImageList.h"

#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>
#include <set>
#include <vector>

namespace {

QTreeWidget* ViewOf(const CWnd* wnd)
{
    return qobject_cast<QTreeWidget*>(wnd->GetWidget());
}

// Gives null for a missing widget or an index outside the rows, so callers need a single check for
// both; a -1 from a failed InsertItem is caught here too.
QTreeWidgetItem* RowOf(const CWnd* wnd, int item)
{
    QTreeWidget* view = ViewOf(wnd);
    return view && item >= 0 && item < view->topLevelItemCount() ? view->topLevelItem(item) : nullptr;
}

// Only the low two bits choose the side; other bits of the format are ignored, and a value that is
// neither right nor centre counts as left.
Qt::Alignment AlignmentOf(int format)
{
    return ((format & 3) == LVCFMT_RIGHT    ? Qt::AlignRight
            : (format & 3) == LVCFMT_CENTER ? Qt::AlignHCenter
                                            : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(CString("SysListView32"), CString(), style, rect, parent, id))
        return FALSE;
    QTreeWidget* view = ViewOf(this);
    // Set after CWnd::Create, because the widget does not exist before it.
    view->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    view->header()->setSectionsClickable(!(style & LVS_NOSORTHEADER));
    return TRUE;
}

QWidget* CListCtrl::CreateWidget(QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A QTreeWidget starts with one column; InsertColumn counts on starting from none.
    view->setColumnCount(0);
    // Otherwise Qt would stretch the last column over the free space and override the width set
    // for it.
    view->header()->setStretchLastSection(false);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, m_signals.get(),
                     [this, view](const QItemSelection& selected, const QItemSelection& deselected) {
                         // Qt reports cells, not rows: selecting one row of three columns brings
                         // three indexes. The sets reduce them to one notification for each row.
                         std::set<int> on;
                         std::set<int> off;
                         for (const QModelIndex& index : selected.indexes())
                             on.insert(index.row());
                         for (const QModelIndex& index : deselected.indexes())
                             off.insert(index.row());
                         auto notify = [this](int row, UINT newState, UINT oldState) {
                             NMLISTVIEW info;
                             info.iItem = row;
                             info.uNewState = newState;
                             info.uOldState = oldState;
                             info.uChanged = LVIF_STATE;
                             zumo::detail::NotifyParent(this, &info.hdr, LVN_ITEMCHANGED);
                         };
                         // Deselected rows are reported before selected ones, and a row in both
                         // sets has not changed on the whole and is left out. Moving the selection
                         // from row 1 to row 4 sends row 1 with LVIS_SELECTED as the old state,
                         // then row 4 with it as the new state.
                         for (int row : off)
                             if (!on.count(row))
                                 notify(row, 0, LVIS_SELECTED);
                         for (int row : on)
                             if (!off.count(row) && row < view->topLevelItemCount())
                                 notify(row, LVIS_SELECTED, 0);
                     });
    auto activate = [this, view](const QModelIndex& index, UINT code) {
        NMITEMACTIVATE info;
        info.iItem = index.isValid() ? index.row() : -1;
        info.iSubItem = index.isValid() ? index.column() : 0;
        // The signal carries no position, so the cursor's place is read when the handler runs and
        // converted to coordinates of the row area, below the header.
        const QPoint at = view->viewport()->mapFromGlobal(QCursor::pos());
        info.ptAction = POINT{at.x(), at.y()};
        zumo::detail::NotifyParent(this, &info.hdr, code);
    };
    QObject::connect(view->header(), &QHeaderView::sectionClicked, m_signals.get(), [this](int column) {
        NMLISTVIEW info;
        info.iSubItem = column;
        zumo::detail::NotifyParent(this, &info.hdr, LVN_COLUMNCLICK);
    });
    QObject::connect(view, &QAbstractItemView::clicked, m_signals.get(),
                     [activate](const QModelIndex& index) { activate(index, NM_CLICK); });
    QObject::connect(view, &QAbstractItemView::doubleClicked, m_signals.get(),
                     [activate](const QModelIndex& index) { activate(index, NM_DBLCLK); });
    return view;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle)
{
    // The new value replaces the old one whole, so a caller adding a flag must pass the earlier
    // flags as well.
    const DWORD previous = m_extendedStyle;
    m_extendedStyle = exStyle;
    if (QTreeWidget* view = ViewOf(this)) {
        // Rows are always selected whole; grid lines as a stylesheet of the view.
        view->setStyleSheet((exStyle & LVS_EX_GRIDLINES)
                                ? QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; "
                                                 "border-bottom: 1px solid #d0d0d0; }")
                                : QString());
    }
    return previous;
}

int CListCtrl::InsertColumn(int column, const CString& heading, int format, int width, int /*subItem*/)
{
    QTreeWidget* view = ViewOf(this);
    if (!view || column < 0)
        return -1;
    const int count = view->columnCount();
    if (column > count)
        column = count;
    QTreeWidgetItem* header = view->headerItem();
    // Columns after the new one move one place right, with their texts.
    view->setColumnCount(count + 1);
    // Works from the right, so that each column is read before it is overwritten. Inserting at 1
    // into three columns copies 2 to 3, then 1 to 2, and leaves column 1 free for the new heading.
    // The column count is raised first to make room for the last one. Item data stays in column 0
    // whatever moves, so GetItemData still finds it.
    for (int c = count; c > column; --c) {
        header->setText(c, header->text(c - 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c - 1)));
        view->setColumnWidth(c, view->columnWidth(c - 1));
        for (int row = 0; row < view->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = view->topLevelItem(row);
            item->setText(c, item->text(c - 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c - 1)));
        }
    }
    header->setText(column, heading.toQString());
    header->setTextAlignment(column, AlignmentOf(format));
    // Column 1 in the example still holds the text that was copied to column 2, so existing rows
    // are emptied there and take the new alignment.
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        view->topLevelItem(row)->setText(column, QString());
        view->topLevelItem(row)->setTextAlignment(column, AlignmentOf(format));
    }
    // A negative width leaves the width as it is.
    if (width >= 0)
        view->setColumnWidth(column, width);
    return column;
}

BOOL CListCtrl::DeleteColumn(int column)
{
    QTreeWidget* view = ViewOf(this);
    if (!view || column < 0 || column >= view->columnCount())
        return FALSE;
    const int count = view->columnCount();
    QTreeWidgetItem* header = view->headerItem();
    // The mirror of InsertColumn, working from the left: deleting column 1 of four copies 2 to 1
    // and 3 to 2, and the now duplicate last column is then cut off.
    for (int c = column; c + 1 < count; ++c) {
        header->setText(c, header->text(c + 1));
        header->setTextAlignment(c, Qt::Alignment(header->textAlignment(c + 1)));
        view->setColumnWidth(c, view->columnWidth(c + 1));
        for (int row = 0; row < view->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = view->topLevelItem(row);
            item->setText(c, item->text(c + 1));
            item->setTextAlignment(c, Qt::Alignment(item->textAlignment(c + 1)));
        }
    }
    view->setColumnCount(count - 1);
    return TRUE;
}

int CListCtrl::GetColumnCount() const
{
    const QTreeWidget* view = ViewOf(this);
    return view ? view->columnCount() : 0;
}

BOOL CListCtrl::SetColumnWidth(int column, int width)
{
    QTreeWidget* view = ViewOf(this);
    if (!view || column < 0 || column >= view->columnCount())
        return FALSE;
    view->setColumnWidth(column, width);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const
{
    const QTreeWidget* view = ViewOf(this);
    return view && column >= 0 && column < view->columnCount() ? view->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int item, const CString& text)
{
    QTreeWidget* view = ViewOf(this);
    if (!view || item < 0)
        return -1;
    // An index past the end appends, so the returned index can be smaller than the one asked for;
    // later calls must use the returned one.
    if (item > view->topLevelItemCount())
        item = view->topLevelItemCount();
    auto* row = new QTreeWidgetItem();
    // Leaving out the editable flag keeps the user from changing texts in place.
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Alignment belongs to each cell in Qt, so a new row copies it from the header, where
    // InsertColumn stored it for the column.
    for (int c = 0; c < view->columnCount(); ++c)
        row->setTextAlignment(c, Qt::Alignment(view->headerItem()->textAlignment(c)));
    row->setText(0, text.toQString());
    // From here on the view owns the row.
    view->insertTopLevelItem(item, row);
    return item;
}

int CListCtrl::InsertItem(int item, const CString& text, int image)
{
    const int row = InsertItem(item, text);
    // A failed insertion, a missing image list or an image index outside the list leaves the row
    // without a picture, and the row's index is still returned. The icon is made from the picture
    // now, so later changes to the image list do not alter it.
    if (QTreeWidgetItem* inserted = RowOf(this, row); inserted && m_pSmallImages) {
        const QImage picture = m_pSmallImages->GetImage(image);
        if (!picture.isNull())
            inserted->setIcon(0, QIcon(QPixmap::fromImage(picture)));
    }
    return row;
}

CImageList* CListCtrl::SetImageList(CImageList* imageList, int kind)
{
    if (kind != LVSIL_SMALL)
        return nullptr;
    CImageList* previous = m_pSmallImages;
    // Only the pointer is kept, and InsertItem reads it later, so the image list must exist for as
    // long as rows with images are added. Rows already present get no icons from this call.
    m_pSmallImages = imageList;
    if (QTreeWidget* view = ViewOf(this); view && imageList)
        view->setIconSize(QSize(imageList->GetImageWidth(), imageList->GetImageHeight()));
    return previous;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const CString& text)
{
    QTreeWidgetItem* row = RowOf(this, item);
    // Column 0 is accepted even when the view has no columns yet, as InsertItem also puts its text
    // there.
    if (!row || subItem < 0 || subItem >= std::max(1, ViewOf(this)->columnCount()))
        return FALSE;
    row->setText(subItem, text.toQString());
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    const QTreeWidgetItem* row = RowOf(this, item);
    return row && subItem >= 0 ? CString(row->text(subItem)) : CString();
}

BOOL CListCtrl::DeleteItem(int item)
{
    QTreeWidgetItem* row = RowOf(this, item);
    if (!row)
        return FALSE;
    // Deleting a QTreeWidgetItem also takes it out of its view. The rows below move up by one, so
    // a caller deleting several by index should go from the last to the first.
    delete row;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* view = ViewOf(this);
    if (!view)
        return FALSE;
    view->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    const QTreeWidget* view = ViewOf(this);
    return view ? view->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    QTreeWidgetItem* row = RowOf(this, item);
    if (!row)
        return FALSE;
    // The value is kept on the row's own item, so it travels with the row when SortItems moves it.
    // A row that was never given one reads back as 0.
    row->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    const QTreeWidgetItem* row = RowOf(this, item);
    return row ? static_cast<DWORD_PTR>(row->data(0, Qt::UserRole).toULongLong()) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidget* view = ViewOf(this);
    if (!view)
        return FALSE;
    // Item -1 applies the state to every row.
    const int first = item < 0 ? 0 : item;
    const int last = item < 0 ? view->topLevelItemCount() - 1 : item;
    if (item >= view->topLevelItemCount())
        return FALSE;
    for (int i = first; i <= last; ++i) {
        QTreeWidgetItem* row = view->topLevelItem(i);
        if (mask & LVIS_SELECTED) {
            // In single selection the old row is cleared before the new one is selected, so item
            // -1 ends with only the last row selected.
            if ((state & LVIS_SELECTED) && view->selectionMode() == QAbstractItemView::SingleSelection)
                view->clearSelection();
            row->setSelected((state & LVIS_SELECTED) != 0);
        }
        // NoUpdate moves the focus without touching the selection. Focus can only be given: a mask
        // with LVIS_FOCUSED and a state without it changes nothing.
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            view->selectionModel()->setCurrentIndex(view->indexFromItem(row), QItemSelectionModel::NoUpdate);
    }
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    QTreeWidgetItem* row = RowOf(this, item);
    if (!row)
        return 0;
    UINT state = 0;
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (ViewOf(this)->currentItem() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

UINT CListCtrl::GetSelectedCount() const
{
    UINT count = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED))
            ++count;
    return count;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // The position is the row index plus one, because row 0 would otherwise be a null pointer and
    // look like the end.
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    if (!pos)
        return -1;
    const int item = static_cast<int>(reinterpret_cast<std::uintptr_t>(pos) - 1);
    // The following row is found before this one is returned, so the caller may deselect the
    // returned row without upsetting the walk; deleting it would shift the index already stored.
    // With rows 0 and 4 selected, the position goes 1, 5, null, and the calls give 0, then 4.
    const int next = GetNextItem(item, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next) + 1);
    return item;
}

int CListCtrl::GetNextItem(int start, UINT flags) const
{
    // The search begins after `start`, so passing the last result continues it, and -1 begins at
    // row 0. Without LVNI_SELECTED the next row is given whatever its state; other flags have no
    // effect.
    for (int i = start < 0 ? 0 : start + 1; i < GetItemCount(); ++i)
        if (!(flags & LVNI_SELECTED) || GetItemState(i, LVIS_SELECTED))
            return i;
    return -1;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL /*partialOK*/)
{
    QTreeWidgetItem* row = RowOf(this, item);
    if (!row)
        return FALSE;
    ViewOf(this)->scrollToItem(row);
    return TRUE;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortParameter)
{
    QTreeWidget* view = ViewOf(this);
    if (!view || !compare)
        return FALSE;
    std::vector<QTreeWidgetItem*> rows;
    std::set<QTreeWidgetItem*> selected;
    // Rows are taken out of the view, not copied, so texts, icons and item data stay with them;
    // until they are added again, this method owns them. The selection belongs to the view and is
    // lost on removal, so it is noted first.
    while (view->topLevelItemCount() > 0) {
        QTreeWidgetItem* row = view->topLevelItem(0);
        if (row->isSelected())
            selected.insert(row);
        rows.push_back(view->takeTopLevelItem(0));
    }
    const auto data = [](const QTreeWidgetItem* row) {
        return static_cast<LPARAM>(row->data(0, Qt::UserRole).toULongLong());
    };
    // The callback receives the item data of two rows, not their indexes, and the view is empty
    // while it runs, so it must decide from those values alone. A negative result puts the first
    // row ahead; rows that compare equal keep their earlier order.
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return compare(data(a), data(b), static_cast<LPARAM>(sortParameter)) < 0;
    });
    for (QTreeWidgetItem* row : rows)
        view->addTopLevelItem(row);
    // A row can be selected only once it is back in the view. This raises the selection signal
    // again, so the parent gets LVN_ITEMCHANGED for these rows during a sort.
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
    return TRUE;
}
