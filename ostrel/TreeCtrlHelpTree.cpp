/*
 * Turns HelpTree calls into calls on one tree control. Loading, exporting and favourites pass
 * straight through, while selecting by page first asks the tree's records for the item. The
 * navigation flag lives in the tree itself, so no state here can differ from it.
 */
#include "TreeCtrlHelpTree.h"

#include "ZUMO_TreeCtrl.h"

void TreeCtrlHelpTree::LoadFromList(CTextList& list)
{
    m_tree.LoadFromList(list);
}

void TreeCtrlHelpTree::ExportPageList(CTextList& list)
{
    m_tree.ExportPageList(list);
}

void TreeCtrlHelpTree::AddFavorite(const CString& title, const CString& page)
{
    m_tree.AddFavorite(title, page);
}

CString TreeCtrlHelpTree::GetSelectedPage()
{
    return m_tree.GetSelectedPage();
}

CString TreeCtrlHelpTree::GetSelectedItemPage()
{
    CString text;
    CString page;
    bool folder = false;
    if (HTREEITEM item = m_tree.GetSelectedItem())
        m_tree.GetItemInfo(item, text, page, folder);
    return page;
}

bool TreeCtrlHelpTree::SelectItemByPage(const CString& page)
{
    HTREEITEM item = m_tree.GetRecords().FindItemByPage(page);
    // False when no record has the page or the control refuses the selection. The null test
    // matters because selecting a null item would clear the current selection.
    return item && m_tree.SelectItem(item);
}

bool TreeCtrlHelpTree::GetNavigationFlag()
{
    return m_tree.m_navigationFlag != 0;
}

void TreeCtrlHelpTree::SetNavigationFlag(bool set)
{
    m_tree.m_navigationFlag = set ? 1 : 0;
}
