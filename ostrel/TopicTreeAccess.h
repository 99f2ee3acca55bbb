// TopicTreeAccess: a ZUMO_TreeCtrl seen through HelpTree, as the view and the search use it.
#pragma once

#include "HelpTree.h"
#include "ZUMO_TreeCtrl.h"

// Calls go straight to the tree and nothing is cached here, so changes made directly on the tree
// show at once.
class TopicTreeAccess : public HelpTree {
public:
    explicit TopicTreeAccess(ZUMO_TreeCtrl& tree) : m_tree(tree) {}

    void LoadFromList(CTextList& list) override { m_tree.LoadFromList(list); }
    void ExportPageList(CTextList& list) override { m_tree.ExportPageList(list); }
    void AddFavorite(const CString& title, const CString& page) override { m_tree.AddFavorite(title, page); }
    CString GetSelectedPage() override { return m_tree.GetSelectedPage(); }
    CString GetSelectedItemPage() override;
    bool SelectItemByPage(const CString& page) override;
    bool GetNavigationFlag() override { return m_tree.m_navigationFlag != 0; }
    // Setting stores exactly 1 or 0 in the tree's int, while reading takes any nonzero value as
    // set.
    void SetNavigationFlag(bool set) override { m_tree.m_navigationFlag = set ? 1 : 0; }

private:
    // Not owned: the tree must outlive this object.
    ZUMO_TreeCtrl& m_tree;
};
