/*
 * Sends one object through WriteRecord, a page file section and ReadRecord. The two separator
 * characters are dropped from the text and the typed <BR> returns as a line break, so A, B, C and
 * D reload as ABC and D on two lines.
 */
#include "velmora/model/CUIBasisObj.h"

#include "RecordLiteral.h"
#include "foundation/CProfile.h"

#include "foundation/Record.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CUIBasisObjTest, ATextWithSeparatorsReloadsWholeFromThePageFile)
{
    CUIBasisObj obj;
    obj.SetText(u"A\u00B6B\u00A6C<BR>D");
    obj.m_strOption = "URLLINK";
    obj.m_bPosLock = true;
    CString record;
    obj.WriteRecord(record);

    const CString path = CString(zumo::test::MakeTempFolder()) + "/START.MENU";
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(path, "START"));
    ASSERT_TRUE(profile.WriteSection("TEXT-000", record));

    // A second profile opens the path anew, so the values checked below come from the file.
    CProfile reopened;
    ASSERT_TRUE(reopened.Open(path));
    CString read;
    reopened.ReadSection("TEXT-000", Rec(u"TEXT|OBJECT|OPTION|POSLOCK|"), read);
    CUIBasisObj loaded;
    loaded.ReadRecord(read);
    EXPECT_EQ(loaded.m_strText, CString("ABC\r\nD"));
    EXPECT_EQ(loaded.m_strOption, CString("URLLINK"));
    EXPECT_TRUE(loaded.m_bPosLock);
}

} // namespace
