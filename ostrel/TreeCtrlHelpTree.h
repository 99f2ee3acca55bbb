// TreeCtrlHelpTree: a topic tree control (ZUMO_TreeCtrl) as the help view and the full-text search
// see it (HelpTree.h). It holds a reference only: the tree must outlive it.
#pragma once

#include "HelpTree.h"

class ZUMO_TreeCtrl;

class TreeCtrlHelpTree : public HelpTree {
public:
    explicit TreeCtrlHelpTree(ZUMO_TreeCtrl& tree) : m_tree(tree) {}

    void LoadFromList(CTextList& list) override;
    void ExportPageList(CTextList& list) override;
    void AddFavorite(const CString& title, const CString& page) override;
    CString GetSelectedPage() override;
    CString GetSelectedItemPage() override;
    bool SelectItemByPage(const CString& page) override;
    bool GetNavigationFlag() override;
    void SetNavigationFlag(bool set) override;

private:
    ZUMO_TreeCtrl& m_tree;
};
