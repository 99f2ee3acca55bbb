#include "CTreeCtrl.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

QTreeWidget* TreeOf(const CWnd* wnd)
{
    return qobject_cast<QTreeWidget*>(wnd->GetWidget());
}

QTreeWidgetItem* ItemOf(HTREEITEM handle)
{
    return reinterpret_cast<QTreeWidgetItem*>(handle);
}

HTREEITEM HandleOf(QTreeWidgetItem* item)
{
    return reinterpret_cast<HTREEITEM>(item);
}

bool IsPlace(HTREEITEM handle)
{
    return handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST || handle == TVI_SORT;
}

TVITEM ItemInfo(QTreeWidgetItem* item)
{
    TVITEM info;
    info.hItem = HandleOf(item);
    info.lParam = item ? static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong()) : 0;
    return info;
}

} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(CString("SysTreeView32"), CString(), style, rect, parent, id);
}

BOOL CTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    m_createStyle = cs.style;
    return CWnd::PreCreateWindow(cs);
}

QWidget* CTreeCtrl::CreateWidget(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated((m_createStyle & TVS_LINESATROOT) != 0);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(tree, &QTreeWidget::currentItemChanged, m_signals.get(),
                     [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         NMTREEVIEW info;
                         info.action = TVC_UNKNOWN;
                         info.itemOld = ItemInfo(previous);
                         info.itemNew = ItemInfo(current);
                         zumo::detail::NotifyParent(this, &info.hdr, TVN_SELCHANGED);
                     });
    QObject::connect(tree, &QTreeWidget::itemClicked, m_signals.get(), [this] {
        NMHDR header;
        zumo::detail::NotifyParent(this, &header, NM_CLICK);
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, m_signals.get(), [this] {
        NMHDR header;
        zumo::detail::NotifyParent(this, &header, NM_DBLCLK);
    });
    return tree;
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, HTREEITEM parent, HTREEITEM after)
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree)
        return nullptr;
    QTreeWidgetItem* parentItem = (!parent || parent == TVI_ROOT) ? tree->invisibleRootItem() : ItemOf(parent);
    auto* item = new QTreeWidgetItem();
    item->setText(0, text.toQString());
    int index = parentItem->childCount();
    if (after == TVI_FIRST) {
        index = 0;
    } else if (after == TVI_SORT) {
        index = 0;
        while (index < parentItem->childCount() &&
               QString::compare(parentItem->child(index)->text(0), text.toQString(), Qt::CaseInsensitive) <= 0)
            ++index;
    } else if (after && !IsPlace(after)) {
        const int at = parentItem->indexOfChild(ItemOf(after));
        if (at >= 0)
            index = at + 1;
    }
    parentItem->insertChild(index, item);
    return HandleOf(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM handle)
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return handle == TVI_ROOT ? DeleteAllItems() : FALSE;
    delete ItemOf(handle);
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree)
        return FALSE;
    tree->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    const QTreeWidget* tree = TreeOf(this);
    if (!tree)
        return 0;
    UINT count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        ++count;
    return count;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    const QTreeWidget* tree = TreeOf(this);
    return tree && tree->topLevelItemCount() > 0 ? HandleOf(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM handle) const
{
    const QTreeWidget* tree = TreeOf(this);
    if (!tree)
        return nullptr;
    if (!handle || handle == TVI_ROOT)
        return GetRootItem();
    QTreeWidgetItem* item = ItemOf(handle);
    return item->childCount() > 0 ? HandleOf(item->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM handle) const
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree || !handle || IsPlace(handle))
        return nullptr;
    QTreeWidgetItem* item = ItemOf(handle);
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    const int at = parent->indexOfChild(item);
    return at >= 0 && at + 1 < parent->childCount() ? HandleOf(parent->child(at + 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM handle) const
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree || !handle || IsPlace(handle))
        return nullptr;
    QTreeWidgetItem* item = ItemOf(handle);
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    const int at = parent->indexOfChild(item);
    return at > 0 ? HandleOf(parent->child(at - 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM handle) const
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return nullptr;
    return HandleOf(ItemOf(handle)->parent());
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM handle) const
{
    return GetChildItem(handle) != nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    const QTreeWidget* tree = TreeOf(this);
    if (!tree || !tree->currentItem() || !tree->currentItem()->isSelected())
        return nullptr;
    return HandleOf(tree->currentItem());
}

BOOL CTreeCtrl::SelectItem(HTREEITEM handle)
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree || (handle && IsPlace(handle)))
        return FALSE;
    if (!handle) {
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
        return TRUE;
    }
    tree->setCurrentItem(ItemOf(handle));
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM handle, UINT code)
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return FALSE;
    QTreeWidgetItem* item = ItemOf(handle);
    switch (code & 3) {
    case TVE_COLLAPSE:
        item->setExpanded(false);
        break;
    case TVE_EXPAND:
        item->setExpanded(true);
        break;
    case TVE_TOGGLE:
        item->setExpanded(!item->isExpanded());
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM handle)
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree || !handle || IsPlace(handle))
        return FALSE;
    tree->scrollToItem(ItemOf(handle));
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM handle) const
{
    return TreeOf(this) && handle && !IsPlace(handle) ? CString(ItemOf(handle)->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM handle, const CString& text)
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return FALSE;
    ItemOf(handle)->setText(0, text.toQString());
    return TRUE;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM handle, DWORD_PTR data)
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return FALSE;
    ItemOf(handle)->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data)));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM handle) const
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return 0;
    return static_cast<DWORD_PTR>(ItemOf(handle)->data(0, Qt::UserRole).toLongLong());
}
