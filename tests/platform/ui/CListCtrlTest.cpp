/*
 * Checks the report view of CListCtrl: texts that stay with their columns, row data, and selection
 * with and without LVS_SINGLESEL. Each test creates its own list on the fixture's host and adds
 * columns before rows. Selection is set through item states and read back by position, by count
 * and by GetNextItem.
 */
#include "StandardControlsFixture.h"

#include "platform/ui/CListCtrl.h"

#include <vector>

namespace {

using CListCtrlTest = StandardControlsTest;

TEST_F(CListCtrlTest, ColumnsInsertedBetweenOthersMoveTheirTexts)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &host, 10));
    list.InsertColumn(0, "No", LVCFMT_RIGHT, 30);
    list.InsertColumn(1, "Text", LVCFMT_LEFT, 100);
    ASSERT_EQ(list.InsertItem(0, "1"), 0);
    list.SetItemText(0, 1, "hello");
    // "Text" moves from index 1 to 2 and takes its cell "hello" and its width of 100 along; the
    // new column starts empty.
    EXPECT_EQ(list.InsertColumn(1, "Type", LVCFMT_LEFT, 70), 1);
    EXPECT_EQ(list.GetColumnCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), CString("1"));
    EXPECT_EQ(list.GetItemText(0, 1), CString());
    EXPECT_EQ(list.GetItemText(0, 2), CString("hello"));
    EXPECT_EQ(list.GetColumnWidth(2), 100);
    EXPECT_EQ(list.InsertItem(7, "2"), 1); // past the end: appended
    EXPECT_FALSE(list.SetItemText(5, 0, "x"));
    // Removing "No" shifts the rest down by one, so "hello" goes from 2 back to 1.
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetItemText(0, 1), CString("hello"));
}

TEST_F(CListCtrlTest, SelectedRowsComeInOrderSoTheLastIsTheLastSelected)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &host, 10));
    list.InsertColumn(0, "ID");
    for (int i = 0; i < 5; ++i) {
        list.InsertItem(i, CString::Formatted("%d", 5000 + i));
        list.SetItemData(i, static_cast<DWORD_PTR>(i * 10));
    }
    // Row 3 is selected before row 1, so the expected {1, 3} proves row order and not the order of
    // selecting.
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    std::vector<int> rows;
    int last = -1;
    // GetNextSelectedItem moves pos on and leaves it null after the last selected row, which ends
    // the loop.
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
        rows.push_back(last = list.GetNextSelectedItem(pos));
    EXPECT_EQ(rows, (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetItemText(last, 0), CString("5003"));
    EXPECT_EQ(list.GetSelectedCount(), 2u);
    // The search starts after the given row, so row 1 itself is not found again; -1 starts at the
    // top.
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.GetItemData(4), 40u);
    // Index -1 addresses all rows; state 0 under the mask LVIS_SELECTED clears just that bit.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
}

TEST_F(CListCtrlTest, SingleSelectionKeepsOneRow)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT | LVS_SINGLESEL, CRect(0, 0, 300, 200), &host, 10));
    list.InsertColumn(0, "ID");
    list.InsertItem(0, "a");
    list.InsertItem(1, "b");
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
}

} // namespace
