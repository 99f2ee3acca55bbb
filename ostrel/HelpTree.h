// HelpTree: what the help view and the full-text search use of a contents, favourites or results
// tree (ZUMO_TreeCtrl). The main frame hands its trees to them through this interface; each call is
// the tree operation of the same name. User-interface thread only.
#pragma once

#include "CTextList.h"

#include "platform/core/CString.h"

class HelpTree {
public:
    virtual ~HelpTree() = default;

    // Resets the tree and builds it from the topic list.
    virtual void LoadFromList(CTextList& list) = 0;
    // Empties the list, then appends "text?page" for every record with a real page.
    virtual void ExportPageList(CTextList& list) = 0;
    // Adds a page item below the root unless a record has this page already.
    virtual void AddFavorite(const CString& title, const CString& page) = 0;
    // GetSelectedPage: the page of the selected item, empty when none is selected.
    virtual CString GetSelectedPage() = 0;
    // The page that GetItemInfo gives for the selected item, empty when none is selected.
    virtual CString GetSelectedItemPage() = 0;
    // FindItemByPage; when a record has the page its item becomes the selected item. True then.
    virtual bool SelectItemByPage(const CString& page) = 0;
    // The navigation flag that the next-page and previous-page selection set.
    virtual bool GetNavigationFlag() = 0;
    virtual void SetNavigationFlag(bool set) = 0;
};
