// A contents tree in a window that records the commands the tree sends it.
#pragma once

#include "ostrel/CTextList.h"
#include "ostrel/ZUMO_TreeCtrl.h"

#include "platform/ui/CWnd.h"

#include "support/LineListReading.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace contentstest {

// Stands in for the tree's parent window, since a tree sends its selection command to its parent.
class CommandHost : public CWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// Empties the list first, so a reused list ends up with just the given lines.
inline void Fill(CTextList& list, std::initializer_list<const char16_t*> lines)
{
    list.RemoveAll();
    for (const char16_t* line : lines)
        list.AddLine(line);
}

using zumo::test::Lines;

// The tree is a child of the host window, so TearDown only destroys the host. The host is declared
// first and therefore outlives the tree object.
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.Create(CString(), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 400), nullptr, 0));
        ASSERT_TRUE(
            tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 400), &host, 4));
    }
    void TearDown() override { host.DestroyWindow(); }

    // The lines pass through a text list, the same way in as the lines of a file.
    void Load(std::initializer_list<const char16_t*> lines)
    {
        CTextList list;
        Fill(list, lines);
        tree.LoadFromList(list);
    }
    std::vector<CString> Saved()
    {
        CTextList list;
        tree.SaveToList(list);
        return Lines(list);
    }
    // The children of an item (the top level for TVI_ROOT) by their text.
    std::vector<CString> Children(HTREEITEM parent)
    {
        std::vector<CString> texts;
        // TVI_ROOT is a marker and not an item, so the top level has to start from the first root
        // item.
        for (HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); item;
             item = tree.GetNextSiblingItem(item))
            texts.push_back(tree.GetItemText(item));
        return texts;
    }
    struct Info {
        CString text;
        CString page;
        bool folder = false;
        // Lets a test compare text, page and folder mark in one expectation.
        bool operator==(const Info&) const = default;
    };
    Info InfoOf(HTREEITEM item)
    {
        Info info;
        tree.GetItemInfo(item, info.text, info.page, info.folder);
        return info;
    }

    CommandHost host;
    ZUMO_TreeCtrl tree;
};

} // namespace contentstest
