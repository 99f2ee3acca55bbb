/*
 * Builds small trees through `CTreeCtrl` and checks their order, links, state reports and images.
 * Items are named by the handles that `InsertItem` returns, and these handles serve as parents and
 * as insertion places for later items. State changes are observed by a subclass that catches the
 * control's own notifications. Images are checked on the Qt tree widget beneath, since only the
 * drawn icons show whether the image list reached the items.
 */
#include "StandardControlsFixture.h"

#include "platform/ui/CBitmap.h"
#include "platform/ui/CImageList.h"
#include "platform/ui/CTreeCtrl.h"

#include <QIcon>
#include <QPixmap>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace {

using CTreeCtrlTest = StandardControlsTest;

TEST_F(CTreeCtrlTest, ItemsInsertAtTheirPlaceAndWalkAsATree)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &host, 10));
    HTREEITEM root = tree.InsertItem("Root");
    HTREEITEM last = tree.InsertItem("zeta", root);
    // Sorted insertion compares with the siblings present at that moment: "beta" goes before
    // "zeta", then "Alpha" before "beta". The two unsorted insertions come afterwards, so they
    // cannot disturb the sorting.
    tree.InsertItem("beta", root, TVI_SORT);
    tree.InsertItem("Alpha", root, TVI_SORT);
    tree.InsertItem("first", root, TVI_FIRST);
    // A handle as the third argument puts the new item directly behind that sibling.
    tree.InsertItem("after zeta", root, last);
    std::vector<CString> names;
    // The walk covers one level only and ends when the last sibling answers null.
    for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item))
        names.push_back(tree.GetItemText(item));
    EXPECT_EQ(names, (std::vector<CString>{"first", "Alpha", "beta", "zeta", "after zeta"}));
    // The root and its five children.
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_EQ(tree.GetParentItem(last), root);
    EXPECT_EQ(tree.GetParentItem(root), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(tree.GetChildItem(root)), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetPrevSiblingItem(last)), CString("beta"));
    EXPECT_EQ(tree.GetNextSiblingItem(root), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_FALSE(tree.ItemHasChildren(last));
    tree.SetItemData(last, 77);
    EXPECT_EQ(tree.GetItemData(last), 77u);
    EXPECT_TRUE(tree.SelectItem(last));
    EXPECT_EQ(tree.GetSelectedItem(), last);
    // Deleting the root takes its children along, so the count falls from 6 to 0 and `last` is no
    // longer a valid handle.
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

} // namespace

namespace {

// Records the state changes the tree reports, keeping them from the parent.
class StateRecordingTree : public CTreeCtrl {
public:
    struct Change {
        HTREEITEM item;
        UINT oldState;
        UINT newState;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;

protected:
    BOOL ReflectNotify(NMHDR* header, LRESULT*) override
    {
        // Other notifications return FALSE and continue on their usual way.
        if (header->code != TVN_ITEMCHANGED)
            return FALSE;
        const auto* change = reinterpret_cast<const NMTVITEMCHANGE*>(header);
        changes.push_back({change->hItem, change->uStateOld, change->uStateNew});
        return TRUE;
    }
};

TEST_F(CTreeCtrlTest, SelectionAndExpansionReportTheItemsOldAndNewState)
{
    StateRecordingTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 11));
    HTREEITEM root = tree.InsertItem("Root");
    HTREEITEM leaf = tree.InsertItem("Leaf", root);
    // The first expansion sets both bits; a later collapse clears only `TVIS_EXPANDED`.
    constexpr UINT opened = TVIS_EXPANDED | TVIS_EXPANDEDONCE;

    // The refused call must also report nothing, so the expected list starts with the root's
    // expansion.
    EXPECT_FALSE(tree.Expand(leaf, TVE_EXPAND)); // nothing to expand
    ASSERT_TRUE(tree.Expand(root, TVE_EXPAND));
    tree.SelectItem(leaf);
    tree.SelectItem(root);
    tree.Expand(root, TVE_COLLAPSE);
    tree.Expand(root, TVE_EXPAND);

    using Change = StateRecordingTree::Change;
    // Moving the selection from leaf to root gives two reports, the loss before the gain. The
    // collapse leaves `TVIS_EXPANDEDONCE` set, which is why the last expansion changes a single
    // bit.
    EXPECT_EQ(tree.changes, (std::vector<Change>{{root, 0, opened},
                                                 {leaf, 0, TVIS_SELECTED},
                                                 {leaf, TVIS_SELECTED, 0},
                                                 {root, opened, opened | TVIS_SELECTED},
                                                 {root, opened | TVIS_SELECTED, TVIS_EXPANDEDONCE | TVIS_SELECTED},
                                                 {root, TVIS_EXPANDEDONCE | TVIS_SELECTED, opened | TVIS_SELECTED}}));
    EXPECT_EQ(tree.GetItemState(root, 0xFF), opened | TVIS_SELECTED);
    EXPECT_EQ(tree.GetItemState(leaf, 0xFF), 0u);
}

TEST_F(CTreeCtrlTest, ItemsShowTheImagesOfTheListAttachedBeforeOrAfterInsertion)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 12));
    // Image 1 and selected image 0 are stored while no list is attached yet; they must take effect
    // once one is.
    HTREEITEM early = tree.InsertItem("early", 1, 0);
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24, 2, 0));
    // Red becomes image 0 and blue image 1.
    for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255)}) {
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        CBitmap bitmap;
        bitmap.CreateFromImage(picture);
        images.Add(&bitmap, CLR_NONE);
    }
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    HTREEITEM late = tree.InsertItem("late", 0, 1, early);
    auto* widget = qobject_cast<QTreeWidget*>(tree.GetWidget());
    // Index 0 is the early item, any other index its first child. The pixel at (8, 8) lies in the
    // middle of the picture, away from its edges.
    const auto colourOf = [&](int index, QIcon::Mode mode) {
        QTreeWidgetItem* item = index == 0 ? widget->topLevelItem(0) : widget->topLevelItem(0)->child(0);
        return item->icon(0).pixmap(16, 16, mode).toImage().pixelColor(8, 8);
    };
    // The early item names image 1 for its normal state, so it is blue; the late one names 0 and
    // is red until selected.
    EXPECT_EQ(colourOf(0, QIcon::Normal), QColor(0, 0, 255));
    EXPECT_EQ(colourOf(1, QIcon::Normal), QColor(255, 0, 0));
    EXPECT_EQ(colourOf(1, QIcon::Selected), QColor(0, 0, 255));
    // No image has index -1, so the values below prove that the call wrote both.
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(tree.GetItemImage(late, image, selected));
    EXPECT_EQ(std::pair(image, selected), std::pair(0, 1));
}

} // namespace
