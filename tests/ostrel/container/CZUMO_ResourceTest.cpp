/*
 * Checks that a resource that cannot be loaded gives size 0, clears the caller's old text and
 * reports a German error naming the resource's type and name, for loading and for the size query
 * alike.
 */
#include "ostrel/CZUMO_Resource.h"

#include <gtest/gtest.h>

namespace {

TEST(CZUMO_Resource, AProgramWithoutTheHelpProjectReportsItAsNotOpened)
{
    const CZUMO_Resource resource;
    CString text("old");
    CString error;
    EXPECT_EQ(resource.LoadResourceText("ZUMO_SOURCEFILES", "COBRIN_INI", text, error), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(error, CString(u"Fehler:\n\nDie Resource kann nicht geöffnet werden:\nZUMO_SOURCEFILES - COBRIN_INI"));
    CString sizeError;
    EXPECT_EQ(resource.GetResourceSize("ZUMO_SOURCEFILES", "QBVF", sizeError), 0);
    EXPECT_FALSE(sizeError.IsEmpty());
}

} // namespace
