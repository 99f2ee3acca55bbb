// CListCtrl: the list control in report view: rows of texts under column headings, selected as
// whole rows (one row with LVS_SINGLESEL, else several).
// Notifications (WM_NOTIFY): LVN_ITEMCHANGED for every row whose selection changes, by the user or the
// program (NMLISTVIEW: the row, LVIS_SELECTED in the new and old state); NM_CLICK and NM_DBLCLK with
// the row under the pointer (NMITEMACTIVATE, -1 below the last row); LVN_COLUMNCLICK for a click on a
// column heading (NMLISTVIEW: iItem -1, iSubItem the column) unless LVS_NOSORTHEADER.
#pragma once

#include "CommonControls.h"

class CImageList;

// List control styles.
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_NOSORTHEADER = 0x8000;
// Extended styles.
constexpr DWORD LVS_EX_GRIDLINES = 0x0001;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x0020;
// Column formats.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
// Item states and GetNextItem flags.
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_SELECTED = 0x0002;
// Notification codes.
constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
constexpr UINT LVN_COLUMNCLICK = static_cast<UINT>(-108);

// The order of two rows by their item data: negative when the first comes first.
using PFNLVCOMPARE = int (*)(LPARAM first, LPARAM second, LPARAM sortParameter);

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;

struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction{};
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

class CListCtrl : public CWnd {
public:
    CListCtrl() = default;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    DWORD SetExtendedStyle(DWORD exStyle); // gives the previous extended style
    DWORD GetExtendedStyle() const { return m_extendedStyle; }

    // Column widths in pixels; gives the new column's index, -1 on failure.
    int InsertColumn(int column, const CString& heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    // Gives the new row's index (the end when past it), -1 on failure.
    int InsertItem(int item, const CString& text);
    // A row showing the picture of the small image list's index beside its text.
    int InsertItem(int item, const CString& text, int image);
    // The list whose pictures the rows show (LVSIL_SMALL, CImageList.h); the caller keeps it. Gives
    // the previous one.
    CImageList* SetImageList(CImageList* imageList, int kind);
    BOOL SetItemText(int item, int subItem, const CString& text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;

    // LVIS_SELECTED and LVIS_FOCUSED, changed where the mask says.
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    UINT GetSelectedCount() const;
    // The selected rows in ascending order.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    // The next row after `start` (-1: from the first) with the flags' state, -1 when none.
    int GetNextItem(int start, UINT flags) const;
    BOOL EnsureVisible(int item, BOOL partialOK);
    // Orders the rows by the comparison of their item data; rows that compare equal keep their order,
    // and selected rows stay selected.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR sortParameter);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    DWORD m_extendedStyle = 0;
    CImageList* m_pSmallImages = nullptr;
    zumo::detail::SignalContext m_signals;
};
