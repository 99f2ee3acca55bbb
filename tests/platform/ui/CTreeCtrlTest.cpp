#include "StandardControlsFixture.h"

#include "platform/ui/CTreeCtrl.h"

namespace {

using CTreeCtrlTest = StandardControlsTest;

TEST_F(CTreeCtrlTest, ItemsInsertAtTheirPlaceAndWalkAsATree)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &host, 10));
    HTREEITEM root = tree.InsertItem("Root");
    HTREEITEM last = tree.InsertItem("zeta", root);
    tree.InsertItem("beta", root, TVI_SORT);
    tree.InsertItem("Alpha", root, TVI_SORT);
    tree.InsertItem("first", root, TVI_FIRST);
    tree.InsertItem("after zeta", root, last);
    std::vector<CString> names;
    for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item))
        names.push_back(tree.GetItemText(item));
    EXPECT_EQ(names, (std::vector<CString>{"first", "Alpha", "beta", "zeta", "after zeta"}));
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_EQ(tree.GetParentItem(last), root);
    EXPECT_EQ(tree.GetParentItem(root), nullptr);
    EXPECT_EQ(tree.GetPrevSiblingItem(tree.GetChildItem(root)), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_FALSE(tree.ItemHasChildren(last));
    tree.SetItemData(last, 77);
    EXPECT_EQ(tree.GetItemData(last), 77u);
    EXPECT_TRUE(tree.SelectItem(last));
    EXPECT_EQ(tree.GetSelectedItem(), last);
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
}

} // namespace
