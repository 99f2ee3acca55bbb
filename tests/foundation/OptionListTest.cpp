/*
 * Checks a list of option names with a current choice and a default, read from one text such as
 * "A,B,C,|B". Parse fills the list, and names and indexes are then looked up in both directions.
 * The tests fix what comes back for unknown names and for indexes outside the list.
 */
#include "foundation/OptionList.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionList, ParseSetsNamesDefaultAndIndexes)
{
    OptionList list;
    EXPECT_EQ(list.GetMaxIndex(), 0);
    // Each name ends with a comma, the last one too, and the default follows the bar. Parsing also
    // makes the default the current choice.
    list.Parse("UNDEF,MAINPAGE,SUBPAGE,|SUBPAGE");
    EXPECT_EQ(list.GetNameList(), CString("UNDEF,MAINPAGE,SUBPAGE,"));
    EXPECT_EQ(list.GetDefaultName(), CString("SUBPAGE"));
    EXPECT_EQ(list.GetIndex(), 2);
    EXPECT_EQ(list.GetDefaultIndex(), 2);
    EXPECT_EQ(list.GetMaxIndex(), 2);
    EXPECT_EQ(list.GetName(), CString("SUBPAGE"));

    list.Parse("NO,SEPARATOR|X"); // no ",|": unchanged
    EXPECT_EQ(list.GetNameList(), CString("UNDEF,MAINPAGE,SUBPAGE,"));
}

TEST(OptionList, LookupsFallBackToIndexZeroAndTheDefaultName)
{
    OptionList list;
    list.Parse("A,B,C,|B");
    struct {
        // An empty name finds the default's index 1, an unknown one index 0. Case counts, so "b"
        // is unknown.
        const char* name;
        int index;
    } indexes[] = {{"A", 0}, {"B", 1}, {"C", 2}, {"", 1}, {"X", 0}, {"b", 0}};
    for (const auto& c : indexes)
        EXPECT_EQ(list.IndexOf(c.name), c.index) << c.name;
    struct {
        int index;
        const char* name;
    } names[] = {{0, "A"}, {2, "C"}, {3, "B"}, {7, "B"}, {-1, "B"}};
    for (const auto& c : names)
        EXPECT_EQ(list.GetNameAt(c.index), CString(c.name)) << c.index;
}

TEST(OptionList, SetNameKeepsAnUnknownNameButPointsAtIndexZero)
{
    OptionList list;
    list.Parse("A,B,C,|B");
    list.SetName("X");
    EXPECT_EQ(list.GetIndex(), 0);
    EXPECT_EQ(list.GetName(), CString("A"));
    // The unknown name itself is kept and compared, while GetName goes by the index.
    EXPECT_TRUE(list.IsName("X"));
    EXPECT_FALSE(list.IsName("A"));

    list.SetIndex(2);
    EXPECT_EQ(list.GetCurrentName(), CString("C"));
    EXPECT_TRUE(list.IsName("C"));
    list.SetIndex(9);
    EXPECT_EQ(list.GetCurrentName(), CString("B"));
}

TEST(OptionList, EmptyListHasMaxIndexMinusOne)
{
    OptionList list;
    list.Parse(",|");
    EXPECT_EQ(list.GetMaxIndex(), 0); // one empty name
    OptionList none;
    // Before this call a fresh list reports 0, as the first test shows.
    none.UpdateMaxIndex();
    EXPECT_EQ(none.GetMaxIndex(), -1);
}

} // namespace
