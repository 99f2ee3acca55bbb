/*
 * Drives a QTreeWidget through item handles that are the item pointers themselves. Nothing about
 * an item is stored beside the widget: user data, picture numbers and the expanded-once mark live
 * in item data roles, and StateOf computes the state bits when asked. Program calls change the
 * widget, and the widget's signals, connected in CreateWidget, produce the selection and state
 * notifications, so user and program changes take the same path. Notify offers those to
 * ReflectNotify before the parent.
 */
#include "CTreeCtrl.h"

#include "CImageList.h"

#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

namespace {

// Qt::UserRole itself holds the caller's item data, so these private values start one above it.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
constexpr int kExpandedOnceRole = Qt::UserRole + 3;

QTreeWidget* TreeOf(const CWnd* wnd)
{
    return qobject_cast<QTreeWidget*>(wnd->GetWidget());
}

// A plain cast without a lookup: the handle must name a living item. Rule out null and the TVI_
// places before using the result.
QTreeWidgetItem* ItemOf(HTREEITEM handle)
{
    return reinterpret_cast<QTreeWidgetItem*>(handle);
}

HTREEITEM HandleOf(QTreeWidgetItem* item)
{
    return reinterpret_cast<HTREEITEM>(item);
}

// The places are small negative numbers cast to handles, not addresses. Dereferencing one as an
// item would crash, which is why the methods test for them.
bool IsPlace(HTREEITEM handle)
{
    return handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST || handle == TVI_SORT;
}

// The item `step` places after (a negative step: before) the handle's item under the same parent;
// null past either end, and for no item or a place.
HTREEITEM SiblingOf(QTreeWidget* tree, HTREEITEM handle, int step)
{
    if (!tree || !handle || IsPlace(handle))
        return nullptr;
    QTreeWidgetItem* item = ItemOf(handle);
    // A top-level item has no parent() in Qt; its siblings are the children of the invisible root.
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    const int at = parent->indexOfChild(item);
    if (at < 0)
        return nullptr;
    // From the last of three children, step 1 gives 2 + 1 = 3, which is outside 0 to 2, so the
    // result is null.
    const int sibling = at + step;
    return sibling >= 0 && sibling < parent->childCount() ? HandleOf(parent->child(sibling)) : nullptr;
}

TVITEM ItemInfo(QTreeWidgetItem* item)
{
    TVITEM info;
    info.hItem = HandleOf(item);
    // A selection change can lack an old or a new item; it is then reported with a null handle and
    // data 0.
    info.lParam = item ? static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong()) : 0;
    return info;
}

UINT StateOf(const QTreeWidgetItem* item)
{
    // A selected item that is open for the first time gives 0x02 | 0x20 | 0x40 = 0x62. The
    // expansion bits disappear when the last child is removed, even if the stored mark remains.
    UINT state = 0;
    if (item->isSelected())
        state |= TVIS_SELECTED;
    if (item->childCount() > 0) {
        if (item->isExpanded())
            state |= TVIS_EXPANDED;
        if (item->data(0, kExpandedOnceRole).toBool())
            state |= TVIS_EXPANDEDONCE;
    }
    if (item->font(0).bold())
        state |= TVIS_BOLD;
    return state;
}

QIcon IconOf(const CImageList* images, int image, int selectedImage)
{
    if (!images)
        return QIcon();
    QIcon icon;
    const QImage normal = images->GetImage(image);
    // A number without a picture leaves that mode of the icon unset instead of adding an empty
    // pixmap.
    if (!normal.isNull())
        icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    const QImage selected = images->GetImage(selectedImage);
    if (!selected.isNull())
        icon.addPixmap(QPixmap::fromImage(selected), QIcon::Selected);
    return icon;
}

} // namespace

void CTreeCtrl::Notify(NMHDR* header, UINT code)
{
    header->hwndFrom = GetSafeHwnd();
    header->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header->code = code;
    LRESULT result = 0;
    // A true answer ends the notification here. The header is filled in before this call, so a
    // derived class sees the same sender fields as the parent.
    if (ReflectNotify(header, &result))
        return;
    zumo::detail::NotifyParent(this, header, code);
}

BOOL CTreeCtrl::ReflectNotify(NMHDR*, LRESULT*)
{
    return FALSE;
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(CString("SysTreeView32"), CString(), style, rect, parent, id);
}

BOOL CTreeCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // CreateWidget receives no style, so it is kept here for it; this has to run before the widget
    // is made.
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
    const auto stateChanged = [this](QTreeWidgetItem* item, UINT oldState) {
        NMTVITEMCHANGE change;
        change.hItem = HandleOf(item);
        change.uStateNew = StateOf(item);
        change.uStateOld = oldState;
        change.lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
        // Equal states send nothing. That drops, for example, the collapse signal of an item
        // without children.
        if (change.uStateNew != change.uStateOld)
            Notify(&change.hdr, TVN_ITEMCHANGED);
    };
    // The lambdas capture this, so the connections are bound to m_signals as context object and
    // end with it.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, m_signals.get(),
                     [this, stateChanged](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         // The selection has already moved when this signal comes, so the old
                         // states are rebuilt: the previous item had the selected bit, the current
                         // one lacked it. An unselected plain item goes from 0x02 to 0. Both item
                         // changes are sent before TVN_SELCHANGED.
                         if (previous)
                             stateChanged(previous, StateOf(previous) | TVIS_SELECTED);
                         if (current)
                             stateChanged(current, StateOf(current) & ~TVIS_SELECTED);
                         NMTREEVIEW info;
                         info.action = TVC_UNKNOWN;
                         info.itemOld = ItemInfo(previous);
                         info.itemNew = ItemInfo(current);
                         Notify(&info.hdr, TVN_SELCHANGED);
                     });
    QObject::connect(tree, &QTreeWidget::itemExpanded, m_signals.get(), [stateChanged](QTreeWidgetItem* item) {
        if (item->childCount() == 0)
            return;
        // The item is already open here, so its earlier state is the present one without the
        // expansion bits, plus the once bit if the mark was set. The first expansion reports 0 to
        // 0x60, a later one 0x40 to 0x60.
        const UINT before = StateOf(item) & ~(TVIS_EXPANDED | TVIS_EXPANDEDONCE);
        const UINT once = item->data(0, kExpandedOnceRole).toBool() ? TVIS_EXPANDEDONCE : 0;
        // Set after the old mark was read and before stateChanged computes the new state; another
        // order would lose the once bit from one of the two.
        item->setData(0, kExpandedOnceRole, true);
        stateChanged(item, before | once);
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, m_signals.get(), [stateChanged](QTreeWidgetItem* item) {
        // The item is already closed, so the expanded bit is put back to form the old state.
        stateChanged(item, StateOf(item) | (item->childCount() > 0 ? TVIS_EXPANDED : 0));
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
    // The end is the default place; it also serves TVI_LAST and a null `after`.
    int index = parentItem->childCount();
    if (after == TVI_FIRST) {
        index = 0;
    } else if (after == TVI_SORT) {
        index = 0;
        // Stops at the first greater text, so the siblings must already be in order. With "apple"
        // and "Cherry" present, "banana" gets index 1. An equal text goes behind the existing
        // ones.
        while (index < parentItem->childCount() &&
               QString::compare(parentItem->child(index)->text(0), text.toQString(), Qt::CaseInsensitive) <= 0)
            ++index;
    } else if (after && !IsPlace(after)) {
        // An `after` that is not a child of this parent gives -1, and the item stays at the end.
        const int at = parentItem->indexOfChild(ItemOf(after));
        if (at >= 0)
            index = at + 1;
    }
    // From here the tree owns the item.
    parentItem->insertChild(index, item);
    return HandleOf(item);
}

HTREEITEM CTreeCtrl::InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    HTREEITEM handle = InsertItem(text, parent, after);
    if (!handle)
        return nullptr;
    QTreeWidgetItem* item = ItemOf(handle);
    // The numbers are kept as well as the icon, so that ShowImages can rebuild the icon when the
    // image list changes.
    item->setData(0, kImageRole, image);
    item->setData(0, kSelectedImageRole, selectedImage);
    item->setIcon(0, IconOf(m_images, image, selectedImage));
    return handle;
}

CImageList* CTreeCtrl::SetImageList(CImageList* imageList, int kind)
{
    if (kind != TVSIL_NORMAL)
        return nullptr;
    // Only the pointer is stored, so the list has to outlive its use here or be replaced first.
    // With a null list, ShowImages clears the icons of the items that have picture numbers.
    CImageList* previous = m_images;
    m_images = imageList;
    ShowImages();
    return previous;
}

void CTreeCtrl::ShowImages()
{
    QTreeWidget* tree = TreeOf(this);
    if (!tree)
        return;
    if (m_images && m_images->IsCreated())
        tree->setIconSize(QSize(m_images->GetImageWidth(), m_images->GetImageHeight()));
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QVariant image = (*it)->data(0, kImageRole);
        // Items inserted without a picture have no value in this role and are left alone.
        if (image.isValid())
            (*it)->setIcon(0, IconOf(m_images, image.toInt(), (*it)->data(0, kSelectedImageRole).toInt()));
    }
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM handle, int& image, int& selectedImage) const
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return FALSE;
    const QTreeWidgetItem* item = ItemOf(handle);
    // An item inserted without pictures reports 0 for both numbers and still returns TRUE.
    image = item->data(0, kImageRole).toInt();
    selectedImage = item->data(0, kSelectedImageRole).toInt();
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM handle, UINT mask) const
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return 0;
    return StateOf(ItemOf(handle)) & mask;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM handle)
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return handle == TVI_ROOT ? DeleteAllItems() : FALSE;
    // Qt takes the item out of its tree and deletes its descendants too, so all their handles
    // become invalid.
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
    // The iterator walks all levels, including items under collapsed parents. It takes only a
    // non-const tree, hence the cast.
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
    return SiblingOf(TreeOf(this), handle, 1);
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM handle) const
{
    return SiblingOf(TreeOf(this), handle, -1);
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM handle) const
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return nullptr;
    // A top-level item has a null parent(), which becomes a null handle, not TVI_ROOT.
    return HandleOf(ItemOf(handle)->parent());
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM handle) const
{
    return GetChildItem(handle) != nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    const QTreeWidget* tree = TreeOf(this);
    // Qt's current item can exist without being selected; only one that is both counts.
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
        // The selection goes first, so that the item is already unselected when the change of the
        // current item is reported.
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
    if (item->childCount() == 0)
        return FALSE;
    // Only the low two bits choose the action: 0x8002 & 3 is 2 and expands. A code with neither
    // bit fails.
    switch (code & 3) {
    case TVE_COLLAPSE:
        item->setExpanded(false);
        break;
    case TVE_EXPAND:
        // The expansion signal does the rest: it sets the once mark and sends the notification.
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
    // The 64-bit integer holds a pointer-sized value. ItemInfo reads the same role, so the value
    // also travels in notifications as lParam.
    ItemOf(handle)->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data)));
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM handle) const
{
    if (!TreeOf(this) || !handle || IsPlace(handle))
        return 0;
    // An item whose data was never set gives 0.
    return static_cast<DWORD_PTR>(ItemOf(handle)->data(0, Qt::UserRole).toLongLong());
}
