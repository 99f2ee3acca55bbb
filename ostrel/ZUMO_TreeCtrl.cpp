/*
 * Builds the tree from topic lines, keeps a record of each item's page and writes both back as
 * lines. Loading splits a line, makes its folders and adds its page item, and every insertion ends
 * in InsertItemOfKind, which ties the control's item to its record through the item data.
 * GetItemInfo decodes that number again for selection and saving. Items and records must be
 * cleared together, since the data holds record indexes.
 */
#include "ZUMO_TreeCtrl.h"

#include <utility>
#include <vector>

ZUMO_TreeCtrl::ZUMO_TreeCtrl()
{
    Reset();
}

void ZUMO_TreeCtrl::Reset()
{
    m_navigationFlag = 0;
    m_records.RemoveAll();
    // The constructor calls this before a window exists, so the control is touched only when there
    // is a handle.
    if (GetSafeHwnd())
        DeleteAllItems();
}

void ZUMO_TreeCtrl::SetImageList(CImageList* imageList)
{
    m_folderImage = kFolderImage;
    m_pageImage = kPageImage;
    CTreeCtrl::SetImageList(imageList, TVSIL_NORMAL);
}

bool ZUMO_TreeCtrl::IsCommentLine(const CString& line)
{
    if (line.IsEmpty())
        return false;
    const WCHAR first = line[0];
    if (first == u'#' || first == u' ')
        return true;
    // Keeps line[1] in range; a lone "<" or "/" is therefore an item line.
    if (line.GetLength() < 2)
        return false;
    const WCHAR second = line[1];
    return (first == u'<' && second == u'!') || (first == u'/' && (second == u'/' || second == u'*'));
}

void ZUMO_TreeCtrl::SplitTopicLine(const CString& line, CString& folderPath, CString& name, CString& page)
{
    // "Guide\Setup\Install?a.htm?x=1" gives folder path "Guide\Setup", name "Install" and page
    // "a.htm?x=1": only the first "?" divides.
    const int question = line.Find(u'?');
    const CString path = question < 0 ? line : line.Left(question);
    page = question < 0 ? CString() : line.Mid(question + 1);
    const int separator = path.ReverseFind(u'\\');
    if (separator <= 0) {
        folderPath.Empty();
        name = path;
    } else {
        folderPath = path.Left(separator);
        name = path.Mid(separator + 1);
    }
}

bool ZUMO_TreeCtrl::IsSelectionState(UINT state)
{
    // The states are compared whole, not bit by bit. A collapsed folder that was open before keeps
    // TVIS_EXPANDEDONCE without TVIS_EXPANDED and so matches none of the three.
    return state == TVIS_SELECTED || state == (TVIS_SELECTED | TVIS_EXPANDED | TVIS_EXPANDEDONCE) ||
           state == (TVIS_SELECTED | TVIS_EXPANDED | TVIS_EXPANDEDONCE | TVIS_BOLD);
}

void ZUMO_TreeCtrl::LoadFromList(CTextList& list)
{
    Reset();
    bool first = true;
    CString line;
    CString folderPath;
    CString name;
    CString page;
    list.Rewind();
    while (list.GetNextLine(line)) {
        if (IsCommentLine(line))
            continue;
        // The root's turn is used up before the length test. An overlong first line thus leaves no
        // root, and later insertions fail on their null parent.
        const bool root = std::exchange(first, false);
        if (line.GetLength() > kMaxLineLength)
            continue;
        SplitTopicLine(line, folderPath, name, page);
        if (root) {
            InsertFolderItem(folderPath, page, TVI_ROOT);
            continue;
        }
        HTREEITEM parent = GetRootItem();
        // A path that is too deep gives a null parent, which InsertItemOfKind refuses, so the
        // line's page item is dropped too instead of landing under the root.
        if (!folderPath.IsEmpty())
            parent = AddFolderPath(parent, folderPath, page);
        // A name of "*" marks a folder's own line: "A\*?a.htm" makes folder A with page a.htm and
        // adds no page item.
        if (!page.IsEmpty() && !name.IsEmpty() && name[0] != u'*')
            InsertPageItem(name, page, parent);
    }
}

HTREEITEM ZUMO_TreeCtrl::AddFolderPath(HTREEITEM parent, const CString& folderPath, const CString& page)
{
    // 99 separators, which make 100 levels, are the most accepted.
    if (folderPath.IsEmpty() || folderPath.toQString().count(u'\\') >= kMaxFolderLevels)
        return nullptr;
    CString rest = folderPath;
    HTREEITEM folder = parent;
    while (folder) {
        const int separator = rest.Find(u'\\');
        CString head = rest;
        // A separator at position 0 is not split off: in "A\\B" the second level is "\B", taken
        // whole as the last one.
        if (separator > 0) {
            head = rest.Left(separator);
            rest = rest.Mid(separator + 1);
        } else {
            rest.Empty();
        }
        // The match is by text alone, so an existing item of either kind is reused and keeps its
        // own page; the line's page goes only to folders created here.
        HTREEITEM child = FindChildItem(head, folder);
        if (!child)
            child = InsertFolderItem(head, page, folder);
        if (rest.IsEmpty())
            return child;
        // A failed insertion makes this null, which ends the loop with a null result.
        folder = child;
    }
    return nullptr;
}

HTREEITEM ZUMO_TreeCtrl::FindChildItem(const CString& text, HTREEITEM parent) const
{
    if (!parent)
        return nullptr;
    // TVI_ROOT is a marker and not a real item, so a top-level search starts at the first root
    // item.
    HTREEITEM child = parent == TVI_ROOT ? GetRootItem() : GetChildItem(parent);
    for (; child; child = GetNextSiblingItem(child))
        if (GetItemText(child) == text)
            return child;
    return nullptr;
}

HTREEITEM ZUMO_TreeCtrl::InsertFolderItem(const CString& text, const CString& page, HTREEITEM parent)
{
    return InsertItemOfKind(m_folderImage, text, page.IsEmpty() ? u"*" + text : page, parent);
}

HTREEITEM ZUMO_TreeCtrl::InsertPageItem(const CString& text, const CString& page, HTREEITEM parent)
{
    return InsertItemOfKind(m_pageImage, text, page, parent);
}

HTREEITEM ZUMO_TreeCtrl::InsertItemOfKind(int kind, const CString& text, const CString& page, HTREEITEM parent)
{
    // The record count must stay below the factor, or an index would spill into the kind part of
    // the item data.
    if (kind < 0 || !parent || text.IsEmpty() || m_records.GetCount() >= kItemDataFactor)
        return nullptr;
    HTREEITEM item = InsertItem(text, kind, kind, parent, TVI_LAST);
    if (!item)
        return nullptr;
    // Recorded only after the control has accepted the item, so a refused insertion leaves no
    // record behind.
    const int index = m_records.Add(item, page);
    // Kind 2 with index 37 is stored as 2000037; dividing by the factor gives back 2 and the
    // remainder gives 37.
    SetItemData(item, static_cast<DWORD_PTR>(kind) * kItemDataFactor + static_cast<DWORD_PTR>(index));
    // Done after the insertion, because a parent without children cannot be expanded.
    if (parent != TVI_ROOT)
        Expand(parent, TVE_EXPAND);
    return item;
}

bool ZUMO_TreeCtrl::IsFolder(HTREEITEM item) const
{
    return static_cast<long long>(GetItemData(item) / kItemDataFactor) == m_folderImage;
}

void ZUMO_TreeCtrl::GetItemInfo(HTREEITEM item, CString& text, CString& page, bool& folder) const
{
    text.Empty();
    page.Empty();
    folder = false;
    if (!item)
        return;
    const auto index = static_cast<int>(GetItemData(item) % kItemDataFactor);
    HTREEITEM recorded = nullptr;
    if (m_records.GetItem(index, recorded, page) && !CHtmlTreeItems::IsRealPage(page))
        page.Empty();
    folder = IsFolder(item);
    text = GetItemText(item);
    // The trailing "\" lets SaveToList form a child's prefix by simply joining texts.
    if (folder)
        text += u"\\";
}

CString ZUMO_TreeCtrl::GetSelectedPage() const
{
    CString text;
    CString page;
    bool folder = false;
    GetItemInfo(GetSelectedItem(), text, page, folder);
    return page;
}

void ZUMO_TreeCtrl::AddFavorite(const CString& title, const CString& page)
{
    CString trimmedTitle = title;
    CString trimmedPage = page;
    trimmedTitle.Trim();
    trimmedPage.Trim();
    HTREEITEM root = GetRootItem();
    // Compared after trimming, so a page that differs only in outer blanks counts as already
    // present.
    if (!root || m_records.ContainsPage(trimmedPage))
        return;
    InsertPageItem(trimmedTitle, trimmedPage, root);
}

void ZUMO_TreeCtrl::SaveToList(CTextList& list)
{
    HTREEITEM root = GetRootItem();
    if (!root) {
        list.AddLine(u"*?");
        return;
    }
    CString text;
    CString page;
    bool folder = false;
    GetItemInfo(root, text, page, folder);
    // A root folder "Help" with page a.htm is written as "Help\*?a.htm", which loading splits back
    // into folder path "Help" and that page.
    list.AddLine(text + u"*?" + page);
    // Depth first, each item before its children, without recursion: the stack holds the items still
    // to write with their prefixes, the next one on top.
    std::vector<std::pair<HTREEITEM, CString>> pending;
    const auto pushChildren = [&](HTREEITEM parent, const CString& prefix) {
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
            children.push_back(child);
        // Pushed last to first, so the first child ends on top and siblings are written in tree
        // order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.emplace_back(*it, prefix);
    };
    // The prefix starts empty, without the root's text, because loading puts later lines below the
    // root anyway.
    pushChildren(root, CString());
    while (!pending.empty()) {
        // Taken as a copy, since pop_back destroys the stack entry.
        const auto [item, prefix] = pending.back();
        pending.pop_back();
        GetItemInfo(item, text, page, folder);
        if (folder) {
            // The folder's line must precede its children's: on loading, the first line to name a
            // folder creates it and gives it its page.
            list.AddLine(prefix + text + u"*" + (page.IsEmpty() ? CString() : u"?" + page));
            pushChildren(item, prefix + text);
        } else {
            list.AddLine(prefix + text + u"?" + page);
        }
    }
}

void ZUMO_TreeCtrl::ExportPageList(CTextList& list)
{
    list.RemoveAll();
    HTREEITEM item = nullptr;
    CString page;
    // Goes by record index and not by position in the tree, so the lines follow the order of the
    // records.
    for (int i = 0; i < m_records.GetCount(); ++i) {
        if (!m_records.GetItem(i, item, page) || !item)
            continue;
        page.Trim();
        if (page.IsEmpty() || !CHtmlTreeItems::IsRealPage(page))
            continue;
        CString text = GetItemText(item);
        text.Trim();
        if (!text.IsEmpty())
            list.AddLine(text + u"?" + page);
    }
}

BOOL ZUMO_TreeCtrl::ReflectNotify(NMHDR* header, LRESULT* result)
{
    // The code is tested before the cast below, because the header is an NMTVITEMCHANGE only for
    // this notification.
    if (header->code != TVN_ITEMCHANGED || m_selectionCommand == 0)
        return FALSE;
    const auto* change = reinterpret_cast<const NMTVITEMCHANGE*>(header);
    if (!IsSelectionState(change->uStateNew))
        return FALSE;
    // SendMessage returns only after the parent has handled the command, so its handler may call
    // back into the tree during this notification.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, m_selectionCommand, 0);
    *result = 0;
    return TRUE;
}
