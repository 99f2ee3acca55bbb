// CTreeCtrl: the tree view: items with texts and data under a root, expanded and collapsed by the user
// or the program. HTREEITEM names an item until it is deleted.
// Notifications (WM_NOTIFY): TVN_SELCHANGED after the selection changed, by the user or the program
// (NMTREEVIEW: old and new item with their data, the action TVC_UNKNOWN); TVN_ITEMCHANGED after an
// item's state changed (NMTVITEMCHANGE: its old and new TVIS_ state; selection and expansion, sent for
// the item that loses the selection before the one that gains it); NM_CLICK and NM_DBLCLK.
// A derived control sees each notification first (ReflectNotify) and may keep it from the parent.
// Item state: TVIS_EXPANDED and TVIS_EXPANDEDONCE only while the item has children: expanding an item
// without children fails and changes nothing.
#pragma once

#include "CommonControls.h"

class CImageList;

struct TreeItemHandle;
using HTREEITEM = TreeItemHandle*;

// Insertion places.
inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));
inline const HTREEITEM TVI_SORT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFD));

// Tree styles.
constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;

// Item states.
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_EXPANDEDONCE = 0x0040;

// Image list kinds of SetImageList.
constexpr int TVSIL_NORMAL = 0;

// Expand actions.
constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

// Selection causes.
constexpr UINT TVC_UNKNOWN = 0x0000;
constexpr UINT TVC_BYMOUSE = 0x0001;
constexpr UINT TVC_BYKEYBOARD = 0x0002;

// Notification codes.
constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-451);
constexpr UINT TVN_ITEMCHANGED = static_cast<UINT>(-419);

struct TVITEM {
    UINT mask = 0;
    HTREEITEM hItem = nullptr;
    UINT state = 0;
    UINT stateMask = 0;
    LPARAM lParam = 0;
};

struct NMTREEVIEW {
    NMHDR hdr;
    UINT action = TVC_UNKNOWN;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag{};
};
using LPNMTREEVIEW = NMTREEVIEW*;

constexpr UINT TVIF_STATE = 0x0008;

struct NMTVITEMCHANGE {
    NMHDR hdr;
    UINT uChanged = TVIF_STATE;
    HTREEITEM hItem = nullptr;
    UINT uStateNew = 0;
    UINT uStateOld = 0;
    LPARAM lParam = 0;
};

class CTreeCtrl : public CWnd {
public:
    CTreeCtrl() = default;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // After `after` among the parent's children (TVI_FIRST, TVI_LAST, TVI_SORT: at the place of the text
    // without regard to case); null on failure.
    HTREEITEM InsertItem(const CString& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    // The same, the item showing the image list's picture `image` (`selectedImage` while selected).
    HTREEITEM InsertItem(const CString& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    // The list whose pictures the items show (TVSIL_NORMAL); the caller keeps it. Gives the previous one.
    CImageList* SetImageList(CImageList* imageList, int kind);
    CImageList* GetImageList(int kind) const { return kind == TVSIL_NORMAL ? m_images : nullptr; }
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    // The item's TVIS_ state bits within the mask.
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    BOOL ItemHasChildren(HTREEITEM item) const;

    HTREEITEM GetSelectedItem() const;
    BOOL SelectItem(HTREEITEM item); // null clears the selection
    BOOL Expand(HTREEITEM item, UINT code);
    BOOL EnsureVisible(HTREEITEM item);

    CString GetItemText(HTREEITEM item) const;
    BOOL SetItemText(HTREEITEM item, const CString& text);
    BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
    DWORD_PTR GetItemData(HTREEITEM item) const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(QWidget* parent) override;
    // A notification of this control before its parent gets it (hwndFrom and idFrom filled in): true
    // when the control handled it, which keeps it from the parent, with the answer in *result.
    virtual BOOL ReflectNotify(NMHDR* header, LRESULT* result);

private:
    void Notify(NMHDR* header, UINT code);
    void ShowImages();

    DWORD m_createStyle = 0;
    CImageList* m_images = nullptr;
    zumo::detail::SignalContext m_signals;
};
