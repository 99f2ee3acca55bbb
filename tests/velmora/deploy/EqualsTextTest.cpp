/*
 * Checks that EqualsText compares exactly, against a literal or a string resource.
 */
#include "velmora/deploy/EqualsText.h"

#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

TEST(EqualsText, ComparesWithLiteralsAndStringResourcesCodeUnitByCodeUnit)
{
    // Both languages get the same text, so the current language does not matter; 64998 stays
    // undefined.
    zumo::StringTable::Add(LANG_ENGLISH, {{64999, "[..]"}});
    zumo::StringTable::Add(LANG_GERMAN, {{64999, "[..]"}});
    EXPECT_TRUE(EqualsText("[..]", CString("[..]")));
    EXPECT_FALSE(EqualsText("Abc", CString("abc")));
    EXPECT_TRUE(EqualsText("[..]", 64999u));
    EXPECT_FALSE(EqualsText("[..] ", 64999u));
    EXPECT_TRUE(EqualsText("", 64998u)) << "a missing resource is the empty text";
    EXPECT_FALSE(EqualsText("x", 64998u));
}
