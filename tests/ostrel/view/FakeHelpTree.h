// A tree for the view and search tests: items of text and page in insertion order, one selected.
#pragma once

#include "ostrel/HelpTree.h"

#include <utility>
#include <vector>

namespace zumo::test {

// Stands in for the help tree with a flat vector of items and an index for the selection. Loading
// replaces the items and drops the selection, export turns the items with a page back into
// "text?page" lines, and both page getters share one lookup. Tests may also change the public
// fields directly.
class FakeHelpTree : public HelpTree {
public:
    struct Item {
        CString text;
        CString page;
    };

    // Each line "text?page" (split at its last "?") becomes an item; a line without "?" a folder.
    void LoadFromList(CTextList& list) override
    {
        items.clear();
        selected = -1;
        list.Rewind();
        CString line;
        while (list.GetNextLine(line)) {
            // "What? C?c.htm" gives the text "What? C" and the page "c.htm"; "Help\*?" gives an
            // empty page, so it counts as a folder.
            const int mark = line.ReverseFind(u'?');
            items.push_back(mark < 0 ? Item{line, CString()} : Item{line.Left(mark), line.Mid(mark + 1)});
        }
        ++loads;
    }
    void ExportPageList(CTextList& list) override
    {
        list.RemoveAll();
        for (const Item& item : items)
            if (!item.page.IsEmpty() && item.page[0] != u'*')
                list.AddLine(item.text + "?" + item.page);
    }
    // A page already present is dropped, whatever its title. New items go to the end, so the
    // selected index stays right.
    void AddFavorite(const CString& title, const CString& page) override
    {
        for (const Item& item : items)
            if (item.page == page)
                return;
        items.push_back({title, page});
    }
    CString GetSelectedPage() override { return SelectedPage(); }
    CString GetSelectedItemPage() override { return SelectedPage(); }
    // The first item with the page wins; an unknown page leaves the selection alone.
    bool SelectItemByPage(const CString& page) override
    {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].page == page) {
                selected = static_cast<int>(i);
                return true;
            }
        return false;
    }
    bool GetNavigationFlag() override { return navigation; }
    void SetNavigationFlag(bool set) override { navigation = set; }

    CString SelectedPage() const
    {
        // Guards against an index left over after a test has shortened the items.
        if (selected < 0 || selected >= static_cast<int>(items.size()))
            return CString();
        const CString& page = items[static_cast<std::size_t>(selected)].page;
        return page.IsEmpty() || page[0] == u'*' ? CString() : page;
    }

    std::vector<Item> items;
    int selected = -1;
    bool navigation = false;
    int loads = 0;
};

} // namespace zumo::test
