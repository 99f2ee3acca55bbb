// ZUMO_TreeCtrl: the help viewer's tree of topics (contents, favourites, search results), built from a
// topic list and written back as one.
//
// Topic list: one entry per line.
// - A line beginning with "<!", "//", "/*", "#" or a blank is a comment and is skipped.
// - Every other line (an empty one too) is an item line: folder path "\" name "?" page. The text
//   before the first "?" is the path, the text after it the page (empty without "?"). The path splits
//   at its last "\" into folder path and name; without "\", or with "\" only as its first character,
//   the folder path is empty and the whole path is the name. Folder levels are separated by "\".
// - The first item line is the root: its folder path is the root's text and its page the root's page
//   (written back as title "\*?" page). An empty folder path leaves the whole tree empty.
// - A later line makes sure its folders exist below the root (a new folder takes the line's page, or
//   "*" + its text without one) and adds a page item when the page is not empty and the name is not
//   empty and does not begin with "*".
// Lines longer than kMaxLineLength and folder paths deeper than kMaxFolderLevels are skipped, and a
// tree holds fewer than kItemDataFactor items: outside input cannot exhaust the stack or the item data.
//
// Every item carries as its data kind * kItemDataFactor + record index (CHtmlTreeItems.h), kind being
// the image index it was inserted with; the item is a folder when the kind is the folder image index.
//
// Selection: when an item's state becomes exactly selected (alone, or with expanded and expanded once,
// or with those and bold) and the selection command is not 0, the tree sends WM_COMMAND with the
// selection command and 0 to its parent window. Moving between items, expanding the selected folder
// again sends it again; collapsing the selected folder does not.
#pragma once

#include "CHtmlTreeItems.h"
#include "CTextList.h"

#include "platform/core/CString.h"
#include "platform/ui/CTreeCtrl.h"

class CImageList;

class ZUMO_TreeCtrl : public CTreeCtrl {
public:
    static constexpr int kItemDataFactor = 1000000;
    static constexpr int kMaxLineLength = 65536;
    static constexpr int kMaxFolderLevels = 100;
    static constexpr int kFolderImage = 0;
    static constexpr int kPageImage = 2;

    ZUMO_TreeCtrl();

    // Clears the navigation flag and the records and, with a window, deletes every item.
    void Reset();
    // Folder image 0, page image 2; the list becomes the tree's normal image list.
    void SetImageList(CImageList* imageList);

    // Resets the tree and builds it from the list (see the format above).
    void LoadFromList(CTextList& list);
    // Appends the tree's lines to the list, the root line first: the lines reload into the same tree.
    // An empty tree writes the single line "*?".
    void SaveToList(CTextList& list);
    // Empties the list, then appends text "?" page (both trimmed) for every record with a real page
    // whose item exists and has a text.
    void ExportPageList(CTextList& list);

    // The new item as the parent's last child, or null (negative image index of the kind, no parent,
    // empty text, a full tree). A folder without a page gets "*" + text; the parent is expanded.
    HTREEITEM InsertFolderItem(const CString& text, const CString& page, HTREEITEM parent);
    HTREEITEM InsertPageItem(const CString& text, const CString& page, HTREEITEM parent);
    // The first child of the parent whose text equals the text exactly; null when none or no parent.
    HTREEITEM FindChildItem(const CString& text, HTREEITEM parent) const;
    // The item of the deepest level of the folder path below the parent, made where missing; null for
    // an empty path or one that cannot be made.
    HTREEITEM AddFolderPath(HTREEITEM parent, const CString& folderPath, const CString& page);

    // The item's page (empty when it begins with "*" or its record cannot be read), its text with "\"
    // appended for a folder, and whether it is a folder. Everything empty for no item.
    void GetItemInfo(HTREEITEM item, CString& text, CString& page, bool& folder) const;
    // The page (as GetItemInfo gives it) of the selected item; empty without a selection.
    CString GetSelectedPage() const;
    // Adds a page item with the trimmed title and page as the root's last child, unless a record
    // already has that page or the tree has no root.
    void AddFavorite(const CString& title, const CString& page);

    CHtmlTreeItems& GetRecords() { return m_records; }
    const CHtmlTreeItems& GetRecords() const { return m_records; }
    void SetSelectionCommand(UINT command) { m_selectionCommand = command; }
    UINT GetSelectionCommand() const { return m_selectionCommand; }
    // Set by the panes' next and previous page selection, tested and cleared by the view.
    int m_navigationFlag = 0;
    int GetFolderImage() const { return m_folderImage; }
    int GetPageImage() const { return m_pageImage; }

    // The topic list's line rules.
    static bool IsCommentLine(const CString& line);
    static void SplitTopicLine(const CString& line, CString& folderPath, CString& name, CString& page);
    // Whether an item state makes the tree send its selection command.
    static bool IsSelectionState(UINT state);

protected:
    BOOL ReflectNotify(NMHDR* header, LRESULT* result) override;

private:
    HTREEITEM InsertItemOfKind(int kind, const CString& text, const CString& page, HTREEITEM parent);
    bool IsFolder(HTREEITEM item) const;

    UINT m_selectionCommand = 0;
    CHtmlTreeItems m_records;
    int m_folderImage = kFolderImage;
    int m_pageImage = kPageImage;
};
