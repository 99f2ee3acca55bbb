/*
 * Checks how a list of tree handles and page names is searched, without creating a tree control. A
 * helper fills five records with made-up handles, and the root page is the part that varies
 * between tests. A page that starts with "*" marks an item without a real page, and the lookups by
 * number and by next or previous page have to step over it. The order in which records are added
 * is the order in which they are counted and walked.
 */
#include "ostrel/CHtmlTreeItems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

HTREEITEM Handle(std::uintptr_t n)
{
    // The handle points at nothing and serves for comparison only; following it would be
    // undefined.
    return reinterpret_cast<HTREEITEM>(n);
}

// Records 0..4 with handles 10..14: the given root page, "*Folder", "a.htm", "*Empty", " b.htm ".
CHtmlTreeItems Records(const CString& rootPage)
{
    CHtmlTreeItems records;
    records.Add(Handle(10), rootPage);
    records.Add(Handle(11), u"*Folder");
    records.Add(Handle(12), u"a.htm");
    records.Add(Handle(13), u"*Empty");
    records.Add(Handle(14), u" b.htm ");
    return records;
}

TEST(CHtmlTreeItems, RecordsKeepTheirHandleAndPage)
{
    CHtmlTreeItems records = Records(u"start.htm");
    HTREEITEM item = nullptr;
    CString page;
    ASSERT_TRUE(records.GetItem(4, item, page));
    EXPECT_EQ(item, Handle(14));
    EXPECT_EQ(page, u" b.htm ");
    // Index 5 is one past the last record. The failed call must also wipe the item and page left
    // by the call before it.
    EXPECT_FALSE(records.GetItem(5, item, page));
    EXPECT_EQ(item, nullptr);
    EXPECT_TRUE(page.IsEmpty());
    EXPECT_FALSE(records.GetItem(-1, item, page));
    EXPECT_EQ(records.FindIndex(Handle(13)), 3);
    EXPECT_EQ(records.FindIndex(Handle(99)), -1);
}

TEST(CHtmlTreeItems, PagesAreFoundTrimmedButContainedOnlyExactly)
{
    CHtmlTreeItems records = Records(u"start.htm");
    EXPECT_EQ(records.FindItemByPage(u"b.htm"), Handle(14));
    EXPECT_EQ(records.FindItemByPage(u"  a.htm"), Handle(12));
    EXPECT_EQ(records.FindItemByPage(u"A.htm"), nullptr);
    EXPECT_FALSE(records.ContainsPage(u"b.htm"));
    EXPECT_TRUE(records.ContainsPage(u" b.htm "));
}

TEST(CHtmlTreeItems, TheNthPageCountsOnlyRealPages)
{
    struct Case {
        const char16_t* rootPage;
        int number;
        bool found;
        const char16_t* page;
    };
    const Case cases[] = {
        {u"start.htm", 1, true, u"start.htm"}, {u"start.htm", 2, true, u"a.htm"}, {u"start.htm", 3, true, u"b.htm"},
        {u"start.htm", 4, false, u""},         {u"start.htm", 0, false, u""},     {u"*Help", 0, true, u"*Help"},
        {u"*Help", 1, true, u"a.htm"},         {u"*Help", -1, false, u""},
    };
    // A root with a real page is number 1. Under "*Help" counting starts at "a.htm", and number 0
    // gives the root's own text. The preset "old" proves that a failed call empties the page.
    for (const Case& c : cases) {
        CString page = u"old";
        EXPECT_EQ(Records(c.rootPage).GetPageByNumber(c.number, page), c.found) << c.number;
        EXPECT_EQ(page, CString(c.page)) << c.number;
    }
}

TEST(CHtmlTreeItems, NextAndPreviousPagesPassOverFoldersWithoutPage)
{
    const std::pair<const char16_t*, std::uintptr_t> next[] = {{u"start.htm", 12}, {u"*Help", 12}};
    for (const auto& [rootPage, expected] : next) {
        CHtmlTreeItems records = Records(rootPage);
        // From 10 the walk steps over "*Folder" (11) to 12; from 12 it steps over "*Empty" (13) to
        // 14.
        EXPECT_EQ(records.GetNextPageItem(Handle(10)), Handle(expected));
        EXPECT_EQ(records.GetNextPageItem(Handle(12)), Handle(14));
        EXPECT_EQ(records.GetNextPageItem(Handle(14)), nullptr);
        EXPECT_EQ(records.GetNextPageItem(Handle(99)), nullptr);
        // Records 0 and 1 and unknown items lead back to the root, with a page or not.
        EXPECT_EQ(records.GetPreviousPageItem(Handle(10)), Handle(10));
        EXPECT_EQ(records.GetPreviousPageItem(Handle(11)), Handle(10));
        EXPECT_EQ(records.GetPreviousPageItem(Handle(99)), Handle(10));
        EXPECT_EQ(records.GetPreviousPageItem(Handle(14)), Handle(12));
    }
    // Going back from 12 passes folder 11 and reaches the root, which counts here only with a real
    // page.
    EXPECT_EQ(Records(u"start.htm").GetPreviousPageItem(Handle(12)), Handle(10));
    EXPECT_EQ(Records(u"*Help").GetPreviousPageItem(Handle(12)), nullptr);
}

} // namespace
